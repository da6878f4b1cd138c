#pragma once
// The statement work the lookup dialogs share: the caller's SELECT wrapped between fixed lines with
// the markers "/* Clausula WHERE */" and "/* Clausula ORDER BY */", the search condition on one
// column, and the ordering by a clicked column.
//
// The search word never becomes statement text: the condition names the parameter
// :PALAVRA_PESQUISA and the word (with the operator's wildcards) is bound to it, so a quote or
// anything else typed only ever compares as a value.
#include "rtl/Variant.h"
#include "vcl/FormDescription.h"
#include <string>

class TQuery;
class TDataSet;
class TStrings;
class TComboBox;

// The parameter that carries the search word.
inline constexpr const char* kParametroPesquisa = "PALAVRA_PESQUISA";

// The right-hand side of a search condition and the value bound to its parameter.
struct TPredicado {
    std::string Sql;   // "LIKE :PALAVRA_PESQUISA " or "<operator> :PALAVRA_PESQUISA "
    std::string Valor; // the word trimmed, with "%" around it as "Contendo", "Iniciado", "Finalizado" ask
};
TPredicado Predicado(const std::string& operador, const std::string& valor);

// How the word and the column are compared: both upper-cased, both lower-cased, or as they are.
enum class TModoCaixa { Maiusculas, Minusculas, Identico };

// A column name as an SQL identifier: in double quotes, inner double quotes doubled.
std::string DoubleQuoted(const std::string& name);

// Replaces the search condition of the query: the lines from the last "/* Clausula WHERE */" up to
// the last "/* Clausula ORDER BY */" become that marker and "WHERE <column> <predicate>", and the
// word is bound. The query is closed; the ordering after its marker stays.
void SetSearchCondition(TQuery& query, const std::string& column, TModoCaixa modo,
                        const std::string& operador, const std::string& word);

// The title click of the wrapped statement: everything from the last "/* Clausula ORDER BY */" on
// is replaced by that marker and an ascending ordering by the field; the query is opened again.
void OrderByField(TQuery& query, const std::string& fieldName);

// True when the open dataset has exactly one row; it is left on its first row.
bool HasSingleRow(TDataSet& dataSet);

// The field names of the open dataset as the entries of a pick-only list.
void ListFieldNames(TDataSet& dataSet, TComboBox& list);

// The handlers the lookup dialogs share, methods their form files name: B_OKClick and
// B_CancelaClick close the dialog as confirmed or cancelled; Localizar1Click runs the search, then
// the result list takes the focus; Word_SearchChange enables B_Localiza exactly while Word_Search
// holds a word.
class TLookupDialogHandlers {
  public:
    void B_OKClick(TObject* sender);
    void B_CancelaClick(TObject* sender);
    void Localizar1Click(TObject* sender);
    void Word_SearchChange(TObject* sender);

  protected:
    // `search` runs the dialog's search; `list` names its result list.
    TLookupDialogHandlers(TCustomForm& dialog, TNotifyEvent search, std::string list)
        : dialog_(dialog), search_(std::move(search)), list_(std::move(list)) {}
    ~TLookupDialogHandlers() = default;

  private:
    TCustomForm& dialog_;
    TNotifyEvent search_;
    std::string list_;
};

// The value of column `resultField` (1-based) of the current row; null without a row.
Variant ColumnValue(TDataSet& dataSet, int resultField);
