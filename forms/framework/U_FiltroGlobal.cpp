/*
 * Composes a SELECT around a given statement from a typed criterion, a fixed extra condition and
 * an ordering list, and test-runs it before handing it out. The caller fills SQL_MAINTABLE,
 * CONDICAO_EXTRA, the criterion memo and the ordering list first, then calls Filtro. Filtro saves
 * the query's parameters, fills the column lists and goes through B_OKClick, either directly or by
 * way of the modal dialog. The operator buttons only append text to the memo, so the memo is the
 * single source of the criterion.
 */
#include "U_FiltroGlobal.h"
#include "CriterionCheck.h"
#include "db/Query.h"
#include "rtl/Conversions.h"
#include "rtl/Formatting.h"
#include "rtl/StrUtils.h"
#include "vcl/CheckBox.h"
#include "vcl/Dialogs.h"
#include "vcl/Label.h"
#include "vcl/ListBox.h"
#include "vcl/Memo.h"
#include "vcl/PageControl.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

namespace {
// Quotes a column name as an SQL identifier, doubling inner quotes: A"B becomes "A""B".
std::string DoubleQuote(const std::string& name) {
    return "\"" + StringReplace(name, "\"", "\"\"") + "\"";
}
} // namespace

TF_FiltroGlobal::TF_FiltroGlobal(TComponent* owner) : TForm(owner) {
    TF_FiltroGlobalComponents::BuildComponents(*this);
    // Slot 0 is null so that the index equals the button's number; loops over the array have to
    // start at 1.
    SpeedButton = {nullptr,       SpeedButton1,  SpeedButton2,  SpeedButton3,  SpeedButton4,  SpeedButton5,
                   SpeedButton6,  SpeedButton7,  SpeedButton8,  SpeedButton9,  SpeedButton10, SpeedButton11,
                   SpeedButton12, SpeedButton13, SpeedButton14, SpeedButton15, SpeedButton16};
}

// The operator buttons add their piece to the criterion.
void TF_FiltroGlobal::SpeedButton1Click(TObject*) {
    MemoWhere->Clear();
}
void TF_FiltroGlobal::SpeedButton2Click(TObject*) {
    // Brings back the criterion as it stood when Filtro was called.
    MemoWhere->SetText(StrWhere);
}
void TF_FiltroGlobal::SpeedButton3Click(TObject*) {
    // An abandoned or refused entry comes back as an empty string, which Append ignores.
    Append(Expressao("Valor igual a", "="));
}
void TF_FiltroGlobal::SpeedButton6Click(TObject*) {
    Append(Expressao("Diferente de", "<>"));
}
void TF_FiltroGlobal::SpeedButton14Click(TObject*) {
    Append(Expressao("Menor que", "<"));
}
void TF_FiltroGlobal::SpeedButton16Click(TObject*) {
    Append(Expressao("Maior que", ">"));
}
void TF_FiltroGlobal::SpeedButton13Click(TObject*) {
    Append(Expressao("Menor ou igual a", "<="));
}
void TF_FiltroGlobal::SpeedButton15Click(TObject*) {
    Append(Expressao("Maior ou igual a", ">="));
}
void TF_FiltroGlobal::SpeedButton7Click(TObject*) {
    // The argument picks the pattern: 1 starts with, 2 contains, 3 ends with.
    Append(ExpressaoLike(1));
}
void TF_FiltroGlobal::SpeedButton11Click(TObject*) {
    Append(ExpressaoLike(2));
}
void TF_FiltroGlobal::SpeedButton10Click(TObject*) {
    Append(ExpressaoLike(3));
}
void TF_FiltroGlobal::SpeedButton12Click(TObject*) {
    Periodo();
}
void TF_FiltroGlobal::SpeedButton9Click(TObject*) {
    Append(" AND ");
}
void TF_FiltroGlobal::SpeedButton8Click(TObject*) {
    Append(" OR ");
}
void TF_FiltroGlobal::SpeedButton4Click(TObject*) {
    Append(" ( ");
}
void TF_FiltroGlobal::SpeedButton5Click(TObject*) {
    Append(" ) ");
}

// Parameter values are saved here because both the test query and the caller's rebuilt statement
// need them again.
std::string TF_FiltroGlobal::Filtro(TQuery*& MainTable, bool Oculto) {
    MTable = MainTable;
    ParametersCount = MTable->ParamCount();
    ParametersValues = Variant();
    if (ParametersCount > 0) {
        // One row per parameter and three columns: two parameters give rows 0 to 1 and columns 0
        // to 2.
        VariantArray values({{0, ParametersCount - 1}, {0, 2}});
        for (int i = 0; i < ParametersCount; ++i) {
            const TParam& p = MTable->Params()[i];
            values(i, 0) = p.Value();
            values(i, 1) = p.Name;
            values(i, 2) = static_cast<int>(p.DataType);
        }
        ParametersValues = values;
    }
    ListFieldWhere->Items().Clear();
    ListFieldOrder->Items().Clear();
    const TStringList& ordering = ListFieldOrderSelect->Items();
    for (TField* f : MTable->Fields()) {
        ListFieldWhere->Items().Add(f->FieldName);
        // A column already in the ordering, plain or with " desc", is not offered a second time.
        if (ordering.IndexOf(f->FieldName) < 0 && ordering.IndexOf(f->FieldName + " desc") < 0)
            ListFieldOrder->Items().Add(f->FieldName);
    }
    StrWhere = MemoWhere->Text();
    if (Oculto) {
        // Pressing OK in code runs the same checks as the dialog. A failure leaves by exception,
        // so the return below is reached only with a tested statement.
        B_OKClick(this);
        return ResultCommand;
    }
    if (ShowModal() == mrOk) return ResultCommand;
    return MTable->SQL.Text();
}

// Comma text quotes an item containing a space as a whole, which SQL would take for one column
// name. In "VALOR desc" the match is at 6, so the quote at 11 is erased and one is inserted at 6,
// giving "VALOR" desc. Erasing comes first because inserting would shift the later position. Each
// pass removes one match, so the loop ends.
std::string FixDescendingOrder(std::string text) {
    for (;;) {
        std::string upper = text;
        // Only ASCII letters are raised, which keeps byte positions equal in both strings.
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const size_t at = upper.find(" DESC\"");
        if (at == std::string::npos) return text;
        text.erase(at + 5, 1);
        text.insert(at, "\"");
    }
}

void TF_FiltroGlobal::ReportFilterError(const std::string& detail) {
    MessageDlg(std::string("Erro no filtro!") + "\r" +
                   "Verifique se o CRITÉRIO DE SELEÇÃO não possui erros." + "\r" + detail,
               mtError, {mbOK});
    // Abort raises, so this method does not return. In the dialog the modal result stays unset and
    // the user can correct the criterion; hidden, the exception reaches the caller of Filtro.
    Abort();
}

void TF_FiltroGlobal::B_OKClick(TObject*) {
    const std::string m = MemoWhere->Text();
    const std::string e = CONDICAO_EXTRA;
    // Typed by the user, the criterion may only be a condition of this statement: nothing runs when
    // it would end the statement or add one.
    for (const std::string& condition : {m, e})
        if (const std::string problem = CriterionProblem(condition); !problem.empty())
            ReportFilterError(problem);

    // The parentheses keep an OR inside one part from bypassing the other: A=1 OR B=2 with the
    // extra condition C=3 becomes (A=1 OR B=2) AND (C=3). Blank parts are left out, and with both
    // blank there is no WHERE.
    const bool hasM = !Trim(m).empty(), hasE = !Trim(e).empty();
    std::string k;
    if (hasM && hasE)
        k = "(" + m + ") AND (" + e + ")";
    else if (hasM)
        k = "(" + m + ")";
    else if (hasE)
        k = "(" + e + ")";

    // The leading SQL comment is the marker at which a grid title click cuts off this ordering, so
    // its text must match the one searched for there.
    std::string ordering;
    if (ListFieldOrderSelect->Items().Count() > 0)
        ordering = std::string("/* Clausula ORDER BY */") + " order by " +
                   FixDescendingOrder(Trim(ListFieldOrderSelect->Items().CommaText()));

    const std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    const bool hasK = !Trim(k).empty();
    // The added 1 = 0 makes the database check the whole statement, ordering included, without
    // returning rows.
    const std::string test =
        base + (hasK ? " where " + Trim(k) + " and 1 = 0" : std::string(" where 1 = 0")) + ordering;
    ResultCommand = base + (hasK ? " where " + Trim(k) : std::string()) + ordering;

    Query1->Close();
    Query1->SQL.Clear();
    Query1->SQL.Add(test);
    try {
        // The test statement contains the initial one, so it needs the same parameters bound
        // before it can open.
        for (int i = 0; i < ParametersCount; ++i) {
            const VariantArray& values = ParametersValues.AsArray();
            TParam& p = Query1->ParamByName(values(i, 1).AsString());
            p.SetValue(values(i, 0));
            p.DataType = static_cast<TFieldType>(values(i, 2).AsInteger());
        }
        Query1->Open();
        Query1->Close();
    } catch (const Exception& error) {
        Query1->Close();
        ReportFilterError(error.Message());
    }
    // Reached only after the test has passed, so a modal OK means that ResultCommand can run.
    SetModalResult(mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(TObject*) {
    SetModalResult(mrCancel);
}

std::string TF_FiltroGlobal::SelectedField() const {
    const int i = ListFieldWhere->ItemIndex();
    return i < 0 ? std::string() : ListFieldWhere->Items()[i];
}

// Writes a typed value as an SQL literal according to the selected column's field class. Text is
// quoted with inner quotes doubled, so D'Oeste becomes 'D''Oeste'; a date becomes a TO_DATE call,
// and an unparsable one aborts the whole entry. Other types, or no matching field, return the
// value as typed.
std::string TF_FiltroGlobal::FormatValue(const std::string& value) const {
    TField* field = MTable ? MTable->FindField(SelectedField()) : nullptr;
    if (dynamic_cast<TStringField*>(field)) return "'" + StringReplace(value, "'", "''") + "'";
    if (dynamic_cast<TDateTimeField*>(field)) {
        TDateTime date;
        if (!TryStrToDate(value, date)) {
            MessageDlg(std::string("Data Inválida!") + "\n" + "\r" + "Estilo válido : DD/MM/AAAA", mtError,
                       {mbOK});
            Abort();
        }
        return "TO_DATE('" + FormatDateTime("dd/mm/yyyy", date) + "', 'DD-MM-YYYY')";
    }
    return value;
}

// Builds one comparison for the selected column: VALOR with ">" and 10 gives "VALOR" > 10, with a
// leading space to separate it from the text before. An empty input yields no fragment.
std::string TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
    const std::string value = InputBox(titulo, "", "");
    if (ListFieldWhere->ItemIndex() < 0) {
        MessageDlg("Selecione um campo disponível!", mtError, {mbOK});
        return "";
    }
    if (value.empty()) return "";
    return " " + DoubleQuote(SelectedField()) + " " + Trim(operador) + " " + FormatValue(value);
}

// opcao must be 1 to 3, as it indexes the captions after subtracting 1. For "sul" the patterns are
// 'sul%', '%sul%' and '%sul'.
std::string TF_FiltroGlobal::ExpressaoLike(int opcao) {
    if (ListFieldWhere->ItemIndex() < 0) throw Exception("Nenhum campo foi selecionado !");
    static const char* const captions[] = {"Iniciado por", "Contendo", "Finalizado por"};
    const std::string value = InputBox(captions[opcao - 1], "", "");
    if (value.empty()) return "";
    const std::string v = StringReplace(Trim(value), "'", "''");
    const std::string pattern = opcao == 1 ? "'" + v + "%'" : opcao == 2 ? "'%" + v + "%'" : "'%" + v + "'";
    return " " + DoubleQuote(SelectedField()) + " like " + pattern;
}

void TF_FiltroGlobal::Periodo() {
    if (ListFieldWhere->ItemIndex() < 0) {
        MessageDlg("Selecione um campo disponível!", mtError, {mbOK});
        return;
    }
    // An invalid date aborts inside FormatValue, so no half-finished BETWEEN reaches the
    // criterion.
    const std::string first = FormatValue(InputBox("Valor Inicial", "", ""));
    const std::string last = FormatValue(InputBox("Valor Final", "", ""));
    Append(" " + DoubleQuote(SelectedField()) + " BETWEEN " + first + " AND " + last);
}

void TF_FiltroGlobal::Append(const std::string& fragment) {
    if (!fragment.empty()) MemoWhere->SetText(MemoWhere->Text() + fragment);
}

void TF_FiltroGlobal::B_adicionaClick(TObject*) {
    const int i = ListFieldOrder->ItemIndex();
    if (i < 0) return;
    // The suffix must be exactly " desc", since Filtro and B_RemoveClick compare against that
    // spelling.
    ListFieldOrderSelect->Items().Add(ListFieldOrder->Items()[i] + (ckDesc->Checked() ? " desc" : ""));
    ListFieldOrder->Items().Delete(i);
}

void TF_FiltroGlobal::B_RemoveClick(TObject*) {
    const int i = ListFieldOrderSelect->ItemIndex();
    if (i < 0) return;
    std::string name = ListFieldOrderSelect->Items()[i];
    // Drops the five characters of " desc", so "VALOR desc" goes back to the available columns as
    // VALOR.
    if (name.size() >= 5 && name.ends_with(" desc")) name.resize(name.size() - 5);
    ListFieldOrder->Items().Add(name);
    ListFieldOrderSelect->Items().Delete(i);
}
