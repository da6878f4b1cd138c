#pragma once
// The filter builder of the browse screens: the user writes the selection criterion (helped by
// operator buttons for a chosen column) and the ordering; on OK the complete statement is composed
// around the screen's initial statement and test-run before it is returned. Hidden, it only
// recomposes the last criterion and ordering.
#include "U_FiltroGlobal.form.h"
#include "rtl/Variant.h"
#include "vcl/CustomForm.h"
#include "vcl/FormDescription.h"
#include <array>
#include <string>

class TSpeedButton;
class TPageControl;
class TTabSheet;
class TLabel;
class TListBox;
class TGroupBox;
class TMemo;
class TCheckBox;
class TQuery;

class TF_FiltroGlobal : public TForm, public TF_FiltroGlobalComponents {
  public:
    explicit TF_FiltroGlobal(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_FiltroGlobal"; }

    std::array<TSpeedButton*, 17> SpeedButton; // SpeedButton1 ... SpeedButton16 at their numbers

    std::string SQL_MAINTABLE;
    std::string CONDICAO_EXTRA;
    TQuery* MTable = nullptr;
    std::string StrWhere;
    std::string ResultCommand;
    int ParametersCount = 0;
    Variant ParametersValues; // [i, 0] value, [i, 1] name, [i, 2] data type of each parameter

    // The new statement, or the query's own text when the user cancels. Hidden, a criterion that
    // does not run is reported and the call ends with EAbort.
    std::string Filtro(TQuery*& MainTable, bool Oculto);
    std::string Expressao(const std::string& titulo, const std::string& operador);
    std::string ExpressaoLike(int opcao);

    virtual void B_OKClick(TObject* sender);
    virtual void B_CancelaClick(TObject* sender);
    virtual void B_adicionaClick(TObject* sender);
    virtual void B_RemoveClick(TObject* sender);
    void SpeedButton1Click(TObject* sender);
    void SpeedButton2Click(TObject* sender);
    void SpeedButton3Click(TObject* sender);
    void SpeedButton4Click(TObject* sender);
    void SpeedButton5Click(TObject* sender);
    void SpeedButton6Click(TObject* sender);
    void SpeedButton7Click(TObject* sender);
    void SpeedButton8Click(TObject* sender);
    void SpeedButton9Click(TObject* sender);
    void SpeedButton10Click(TObject* sender);
    void SpeedButton11Click(TObject* sender);
    void SpeedButton12Click(TObject* sender);
    void SpeedButton13Click(TObject* sender);
    void SpeedButton14Click(TObject* sender);
    void SpeedButton15Click(TObject* sender);
    void SpeedButton16Click(TObject* sender);

  private:
    std::string SelectedField() const;
    std::string FormatValue(const std::string& value) const;
    void Append(const std::string& fragment);
    void Periodo();
    void ReportFilterError(const std::string& detail);
};

// The ordering list's comma text with each descending item as the quoted name followed by desc.
std::string FixDescendingOrder(std::string commaText);
