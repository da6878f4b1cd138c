#include "TituloJSON.h"
#include "UDeDadosParaJSON.h"
#include "db/DataSet.h"
#include "db/Field.h"
#include "rtl/Exceptions.h"
#include <cmath>

nlohmann::ordered_json TituloParaJSON(const TDataSet& dataSet) {
    if (!ListaCamposTitulo) throw EInvalidOperation("the bank-slip mapping is not loaded");
    nlohmann::ordered_json titulo = nlohmann::ordered_json::object();
    for (int i = 0; i < ListaCamposTitulo->Count(); ++i) {
        const auto* m = static_cast<const TDeDadosParaJSON*>(ListaCamposTitulo->Objects(i));
        if (m->NomeColunaDataSet().empty()) continue;
        const TField* field = dataSet.FindField(m->NomeColunaDataSet());
        if (!field || field->IsNull()) continue;
        switch (m->TipoDoCampoJSON()) {
        case tpMoney:
            titulo[m->NomeColunaAPI()] = std::round(field->AsFloat() * 100.0) / 100.0;
            break;
        case tpInteger:
            titulo[m->NomeColunaAPI()] = field->AsInteger();
            break;
        case tpNumeric:
            titulo[m->NomeColunaAPI()] = field->AsFloat();
            break;
        case tpBoolean:
            titulo[m->NomeColunaAPI()] = field->AsInteger() != 0;
            break;
        default:
            titulo[m->NomeColunaAPI()] = field->AsString();
            break;
        }
    }
    return titulo;
}
