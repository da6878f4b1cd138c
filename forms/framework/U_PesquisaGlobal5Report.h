#pragma once
// The multi-select lookup: like the fifth lookup dialog it wraps the caller's statement and searches
// on any column, but shows the rows in a grid-pack view where the user may tick several rows, may
// restrict them to active or inactive ones through an "active" column, and returns the chosen values
// as a list of strings. The caller fills parametrosPesquisa and calls Open; the parameters go back
// to their reset values on every way out, so each call starts from them plus what the caller set.
//
// In multi-select mode the statement's first column is "SEL" (0 or 1, the tick); the active column,
// if any, is the last. Ticks live in the query's cache and are never written to the database.
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5Report.form.h"
#include "rtl/Strings.h"
#include "rtl/Variant.h"
#include <memory>

class TCheckBox;
class TUpdateSQL;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridColumn;
class TcxGridTableDataCellViewInfo;
class TcxCanvas;

struct TParametrosPesquisa {
    std::string Sql;
    Variant ResultField = 1;     // 1 = the first data column
    Variant DefaultField = 2;    // 1-based entry of the column list selected at start
    Variant DefaultOperator = 3; // 1-based entry of the operator list selected at start
    std::string nomeCampoAtivo;  // the column marking a row active (1) or inactive (0); empty: none
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
};

class TF_PesquisaGlobal5Report : public TForm,
                                 public TF_PesquisaGlobal5ReportComponents,
                                 public TLookupDialogHandlers {
  public:
    explicit TF_PesquisaGlobal5Report(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_PesquisaGlobal5Report"; }

    // The view's columns by position: [0] the tick, [1] ... [9] cxGrid1DBTableView1Column2 ... Column10.
    TcxGridColumn* DataColumns[10];

    TParametrosPesquisa parametrosPesquisa;

    // On OK one entry per chosen row (the text of the result column); on Cancel or failure none.
    std::unique_ptr<TStringList> Open();

    void FormShow(TObject* sender);
    void FormClose(TObject* sender, TCloseAction& action);
    void B_LocalizaClick(TObject* sender);
    void cxGrid1DBTableView1DblClick(TObject* sender);
    // "Selecionar Todos", "Desmarcar Todos", "Inverter Seleção".
    void SelecionarTodosClick(TObject* sender);
    void DesmarcarTodosClick(TObject* sender);
    void InverterSelecaoClick(TObject* sender);

  private:
    void Reset() { parametrosPesquisa = TParametrosPesquisa{}; }
    void BaseStatement();
    void BindColumns();
    std::unique_ptr<TStringList> Chosen();
    // Sets "SEL" of every row to what `tick` makes of its current value, posting each into the cache.
    void TickAll(int (*tick)(int current));
    void DrawCell(TcxGridTableDataCellViewInfo* cell, TcxCanvas* canvas) const;
    bool searchOffered_ = false;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
