#pragma once
// Field mapping of the bank-slip API: which column of the receivable-title data set feeds which
// field of the API's JSON messages, and what kind of JSON value each field is. Five lists, built
// when the library is loaded and freed when it is unloaded.
#include "rtl/Strings.h"
#include <string>

enum TJSONTipoCampo { tpString, tpNumeric, tpInteger, tpBoolean, tpDate, tpDateTime, tpMoney };

class TDeDadosParaJSON : public TObject {
  public:
    TDeDadosParaJSON(std::string nomeColunaDataSet, std::string nomeColunaAPI, TJSONTipoCampo tipoDoCampoJSON)
        : FNomeColunaDataSet(std::move(nomeColunaDataSet)), FNomeColunaAPI(std::move(nomeColunaAPI)),
          FTipoDoCampoJSON(tipoDoCampoJSON) {}
    std::string ClassName() const override { return "TDeDadosParaJSON"; }

    const std::string& NomeColunaDataSet() const { return FNomeColunaDataSet; }
    void SetNomeColunaDataSet(std::string v) { FNomeColunaDataSet = std::move(v); }
    const std::string& NomeColunaAPI() const { return FNomeColunaAPI; }
    void SetNomeColunaAPI(std::string v) { FNomeColunaAPI = std::move(v); }
    TJSONTipoCampo TipoDoCampoJSON() const { return FTipoDoCampoJSON; }
    void SetTipoDoCampoJSON(TJSONTipoCampo v) { FTipoDoCampoJSON = v; }

  private:
    std::string FNomeColunaDataSet;
    std::string FNomeColunaAPI;
    TJSONTipoCampo FTipoDoCampoJSON;
};

// Key: the data-set column (title and print lists) or the JSON field name (the other three).
extern TStringList* ListaCamposTitulo;
extern TStringList* ListaCamposImpressao;
extern TStringList* ListaCamposCedente;
extern TStringList* ListaCamposConta;
extern TStringList* ListaCamposConvenio;

// The unit's load and unload steps.
void UDeDadosParaJSON_Initialization();
void UDeDadosParaJSON_Finalization();
