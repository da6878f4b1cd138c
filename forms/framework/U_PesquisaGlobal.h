#pragma once
// The shared lookup dialogs: the user picks one row of a query and the caller gets the value of one
// of its columns (null when the user cancels). One instance of each lives from the library's load
// to its exit and is reused by every caller.
//
// - TF_PesquisaGlobal: the caller prepares Query (its search compares an upper-cased column with
//   LIKE :WordSearch), sets ResultField and WordSearch and calls Open; GetResults gives every column
//   of the chosen row.
// - TF_PesquisaGlobal2 and TF_PesquisaGlobal5: Open takes the SQL text, wraps it and lets the user
//   search on any column with an operator and a case mode; the fifth closes itself when a search
//   finds exactly one row and never shows a ROWID column.
//
// Kept from one call to the next: the radio buttons, the list selections that Open does not set
// and, for the fifth, the search text. The first empties its search text at every show.
#include "U_PesquisaGlobal.form.h"
#include "U_PesquisaGlobal2.form.h"
#include "U_PesquisaGlobal5.form.h"
#include "U_PesquisaGlobal_Sql.h"
#include "rtl/Variant.h"
#include "vcl/CustomForm.h"
#include "vcl/FormDescription.h"
#include <string>
#include <vector>

class TPanel;
class TSpeedButton;
class TRadioButton;
class TEdit;
class TComboBox;
class TDBGrid;
class TColumn;
class TDataSource;
class TQuery;
class TPopupMenu;
class TMenuItem;
enum class TModoCaixa;

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal : public TForm, public TF_PesquisaGlobalComponents, public TLookupDialogHandlers {
  public:
    explicit TF_PesquisaGlobal(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_PesquisaGlobal"; }

    int ResultField = 1; // 1-based
    bool WordSearch = false;

    // Shows the dialog over Query; the value of column ResultField of the chosen row, or null.
    Variant Open();
    // Column `index` (1-based) of the row chosen by the last confirmed Open.
    Variant GetResults(int index) const;

    void FormShow(TObject* sender);
    void B_PesquisaClick(TObject* sender);
    // Enter in the search word: the search, then the list.
    void Pesquisar2Click(TObject* sender) { Localizar1Click(sender); }
    void DBGrid1TitleClick(TColumn* column);

  private:
    std::vector<Variant> Results;
};

class TF_PesquisaGlobal2 : public TForm, public TF_PesquisaGlobal2Components, public TLookupDialogHandlers {
  public:
    explicit TF_PesquisaGlobal2(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_PesquisaGlobal2"; }

    // `SQL` wrapped and shown; ResultField, DefaultField and DefaultOperator are 1-based.
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                 pgStyle Style);

    void FormShow(TObject* sender);
    void B_PesquisaClick(TObject* sender);
    void DBGrid1TitleClick(TColumn* column);

  private:
};

class TF_PesquisaGlobal5 : public TForm, public TF_PesquisaGlobal5Components, public TLookupDialogHandlers {
  public:
    explicit TF_PesquisaGlobal5(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_PesquisaGlobal5"; }

    // As the second variant's, with an optional column to order by at first.
    Variant Open(const std::string& SQL, int ResultField, int DefaultField, int DefaultOperator,
                 pgStyle Style, const std::string& OrderField);

    void FormShow(TObject* sender);
    void B_LocalizaClick(TObject* sender);
    void DBGrid1TitleClick(TColumn* column);

    // ROWID is kept for the statement but never shown.
    void QueryAfterOpen(TDataSet*) { HideRowId(); }

  private:
    void HideRowId();
    bool searchOffered_ = false;
};

// The case mode of the checked radio button.
TModoCaixa ModoCaixa(const TRadioButton* maiuscula, const TRadioButton* minuscula);

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
