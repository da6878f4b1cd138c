/*
 * Rewrites a wrapped SELECT in place between its marker lines and holds the small dataset and
 * button tasks of the lookup dialogs. For a search, SetSearchCondition gets statement text and
 * bound value from Predicado and leaves opening the query to its caller, while OrderByField opens
 * it itself. Both look the markers up anew in query.SQL on each call, so each rewrite must put its
 * marker back.
 */
#include "U_PesquisaGlobal_Sql.h"
#include "HourGlass.h"
#include "db/Query.h"
#include "rtl/StrUtils.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"

namespace {
const char* const kWhereMarker = "/* Clausula WHERE */";
const char* const kOrderMarker = "/* Clausula ORDER BY */";

// Searches from the end, so the same text inside the caller's own SELECT further up is not taken
// for the marker.
int LastLineWith(const TStrings& lines, const std::string& text) {
    for (int i = lines.Count() - 1; i >= 0; --i)
        if (lines[i].find(text) != std::string::npos) return i;
    return -1;
}
} // namespace

TPredicado Predicado(const std::string& operador, const std::string& valor) {
    const std::string v = Trim(valor);
    const std::string parameter = std::string(":") + kParametroPesquisa + " ";
    if (operador == "Contendo") return {"LIKE " + parameter, "%" + v + "%"};
    if (operador == "Iniciado") return {"LIKE " + parameter, v + "%"};
    if (operador == "Finalizado") return {"LIKE " + parameter, "%" + v};
    // The operator becomes statement text, so it must be an SQL comparison: "<=" with " 10 " gives
    // "<= :PALAVRA_PESQUISA " and the value "10".
    return {operador + " " + parameter, v};
}

std::string DoubleQuoted(const std::string& name) {
    return "\"" + StringReplace(name, "\"", "\"\"") + "\"";
}

void SetSearchCondition(TQuery& query, const std::string& column, TModoCaixa modo,
                        const std::string& operador, const std::string& word) {
    TStringList& sql = query.SQL;
    const int where = LastLineWith(sql, kWhereMarker);
    const int order = LastLineWith(sql, kOrderMarker);
    if (where < 0) throw EInvalidOperation(query.Name() + ": the statement has no search marker");
    sql.BeginUpdate();
    // Each deletion moves the next line up, so the index stays put: with where 5 and order 8,
    // three lines go and the ordering marker lands on 5.
    for (int i = where; i < order; ++i)
        sql.Delete(where);
    std::string expression = DoubleQuoted(column);
    std::string w = word;
    if (modo == TModoCaixa::Maiusculas) {
        w = UpperCase(word);
        expression = "Upper(" + expression + ")";
    } else if (modo == TModoCaixa::Minusculas) {
        w = LowerCase(word);
        expression = "Lower(" + expression + ")";
    }
    const TPredicado predicado = Predicado(operador, w);
    sql.Insert(where, kWhereMarker);
    sql.Insert(where + 1, "WHERE " + expression + " " + predicado.Sql);
    sql.EndUpdate();
    // Bound after EndUpdate, because the changed statement is what gives the query its parameters.
    query.ParamByName(kParametroPesquisa).SetAsString(predicado.Valor);
}

void OrderByField(TQuery& query, const std::string& fieldName) {
    THourGlass hourGlass;
    TStringList& sql = query.SQL;
    const int order = LastLineWith(sql, kOrderMarker);
    sql.BeginUpdate();
    if (order >= 0)
        while (sql.Count() > order)
            sql.Delete(order);
    sql.Add(kOrderMarker);
    sql.Add("ORDER BY " + DoubleQuoted(fieldName));
    sql.EndUpdate();
    query.Open();
}

bool HasSingleRow(TDataSet& dataSet) {
    if (dataSet.IsEmpty()) return false;
    dataSet.First();
    // With one row this step runs off the end and sets Eof; with two it stops on the second.
    dataSet.Next();
    const bool single = dataSet.Eof();
    dataSet.First();
    return single;
}

void ListFieldNames(TDataSet& dataSet, TComboBox& list) {
    list.Items().Clear();
    for (TField* f : dataSet.Fields())
        list.Items().Add(f->FieldName);
}

void TLookupDialogHandlers::B_OKClick(TObject*) {
    dialog_.SetModalResult(mrOk);
}

void TLookupDialogHandlers::B_CancelaClick(TObject*) {
    dialog_.SetModalResult(mrCancel);
}

void TLookupDialogHandlers::Localizar1Click(TObject* sender) {
    search_(sender);
    DescribedComponent<TWinControl>(dialog_, list_)->SetFocus();
}

void TLookupDialogHandlers::Word_SearchChange(TObject*) {
    DescribedComponent<TControl>(dialog_, "B_Localiza")
        ->SetEnabled(!DescribedComponent<TEdit>(dialog_, "Word_Search")->Text().empty());
}

Variant ColumnValue(TDataSet& dataSet, int resultField) {
    // Checked before the index, so without a row even an index out of range gives null, not an
    // exception.
    if (!dataSet.Active() || dataSet.IsEmpty()) return Variant::Null();
    if (resultField < 1 || resultField > dataSet.Fields().Count())
        throw EListError("List index out of bounds (" + std::to_string(resultField) + ")");
    return dataSet.Fields()[resultField - 1]->Value();
}
