/*
 * Runs three modal lookup dialogs that show a query's rows and return one column's value from the
 * row the user stops on. The first works on a query prepared by its caller and searches by
 * changing a parameter; the other two wrap a statement passed to Open and search by changing the
 * wrapped text. In all three, the value has to be read after ShowModal reports OK and before the
 * query is closed. A failure while the dialog is shown closes the query too, then travels on to
 * the caller.
 */
#include "U_PesquisaGlobal.h"
#include "HourGlass.h"
#include "U_PesquisaGlobal_Sql.h"
#include "db/Query.h"
#include "rtl/StrUtils.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/DBGrid.h"
#include "vcl/Dialogs.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

namespace {
// The caller's statement between the fixed lines of the second and fifth variants.
void WrapStatement(TQuery& query, const std::string& sql, const std::string& orderField = {}) {
    query.Close();
    query.SQL.BeginUpdate();
    query.SQL.Clear();
    // Wrapping the statement lets later conditions and orderings name its result columns, whatever
    // clauses it has inside. For "SELECT ID, NAME FROM T" and the order field NAME, the lines are
    // the opening SELECT, the statement, the closing bracket, the two marker comments and an ORDER
    // BY on NAME.
    query.SQL.Add("SELECT * FROM (");
    query.SQL.Add(sql);
    query.SQL.Add(")");
    query.SQL.Add("/* Clausula WHERE */");
    query.SQL.Add("/* Clausula ORDER BY */");
    // Trimmed before it is quoted, since blanks inside the quotes would become part of the name.
    if (!orderField.empty()) query.SQL.Add("ORDER BY " + DoubleQuoted(Trim(orderField)));
    query.SQL.EndUpdate();
}

// The dialog shown modally; the chosen value or null. The query is closed on every way out.
Variant ShowAndChoose(TForm& form, TQuery& query, int resultField) {
    Variant result = Variant::Null();
    try {
        // Read here because the current row is gone once the query closes; any result but OK
        // leaves null.
        if (form.ShowModal() == mrOk) result = ColumnValue(query, resultField);
    } catch (...) {
        query.Close();
        throw;
    }
    query.Close();
    return result;
}

// The search of the second and fifth variants on the column and operator chosen.
void Search(TQuery& query, const TComboBox& column, const TComboBox& operador, const TEdit& word,
            TModoCaixa modo) {
    THourGlass hourGlass;
    SetSearchCondition(query, column.Text(), modo, operador.Text(), word.Text());
    query.Open();
}
} // namespace

TModoCaixa ModoCaixa(const TRadioButton* maiuscula, const TRadioButton* minuscula) {
    // With neither button checked, the letters are compared as they stand.
    if (maiuscula->Checked()) return TModoCaixa::Maiusculas;
    if (minuscula->Checked()) return TModoCaixa::Minusculas;
    return TModoCaixa::Identico;
}

// The first variant

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* owner)
    : TForm(owner), TLookupDialogHandlers(
                        *this, [this](TObject* s) { B_PesquisaClick(s); }, "DBGrid1") {
    TF_PesquisaGlobalComponents::BuildComponents(*this);
}

Variant TF_PesquisaGlobal::Open() {
    // Calling the lambda on the spot keeps the result const and still closes the query if the
    // dialog throws.
    const bool confirmed = [this] {
        try {
            return ShowModal() == mrOk;
        } catch (...) {
            Query->Close();
            throw;
        }
    }();
    Variant result = Variant::Null();
    if (confirmed) {
        result = ColumnValue(*Query, ResultField);
        // Replaced only on confirmation, so after a cancelled call GetResults still answers for
        // the row confirmed before. The values are copied out because the query is about to close.
        Results.clear();
        for (TField* f : Query->Fields())
            Results.push_back(Query->IsEmpty() ? Variant::Null() : f->Value());
    }
    Query->Close();
    return result;
}

Variant TF_PesquisaGlobal::GetResults(int index) const {
    // Before the first confirmed Open the list is empty, so every index raises the error.
    if (index < 1 || index > static_cast<int>(Results.size()))
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return Results[static_cast<size_t>(index - 1)];
}

void TF_PesquisaGlobal::FormShow(TObject*) {
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->Clear();
    Panel1->SetVisible(WordSearch);
    if (WordSearch) {
        SetActiveControl(Word_Search);
        B_PesquisaClick(this);
    }
    // Runs in both modes; without the word search it is the only opening done here. Closing first
    // makes Open fetch again even if the caller left the query open.
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_PesquisaClick(TObject*) {
    // Upper-cased to match the upper-cased column in the caller's statement. For " ana " the
    // pattern is "%ANA%" with the first button, "ANA%" with the second and "%ANA" with neither. An
    // empty word leaves only percent signs, which match any text.
    const std::string w = Trim(UpperCase(Word_Search->Text()));
    std::string pattern = "%" + w;
    if (RadioButton1->Checked())
        pattern = "%" + w + "%";
    else if (RadioButton2->Checked())
        pattern = w + "%";
    Query->ParamByName("WordSearch").SetAsString(pattern);
    Query->Close();
    Query->Open();
}

// Sorts by the clicked column: the statement is cut into head, condition and ordering, put
// together again with a new ordering and reopened. If that fails, the former text comes back.
void TF_PesquisaGlobal::DBGrid1TitleClick(TColumn* column) {
    auto* query = dynamic_cast<TQuery*>(DBGrid1->DataSet());
    if (!query || !column) return;
    THourGlass hourGlass;
    const std::string text = query->SQL.Text();
    TParams saved;
    // Replacing the SQL text rebuilds the parameter list, so the values are saved here and put
    // back by reopen.
    saved.Assign(query->Params());
    // 1-based positions, 0 when absent; the line break at the end is two characters.
    const std::string lower = LowerCase(text);
    const int where = Pos("where", lower);
    const int order = Pos("order by", lower);
    const int length = static_cast<int>(text.size());
    std::string head = text, condition, ordering;
    // For "select * from T where A = 1 order by B" plus the line break, where is 17, order is 29
    // and length is 40. The head is the first 16 characters, the condition starts at 23 and takes
    // 6, and the ordering starts at 38 and takes 1, giving "B".
    if (where > 0) {
        head = Copy(text, 1, where - 1);
        condition =
            order > 0 ? Copy(text, where + 6, order - where - 6) : Copy(text, where + 6, length - where - 7);
    } else if (order > 0) {
        head = Copy(text, 1, order - 1);
    }
    if (order > 0) ordering = Copy(text, order + 9, length - order - 10);
    std::string statement = head;
    if (!Trim(condition).empty()) statement += " where " + Trim(condition);
    const std::string quoted = DoubleQuoted(column->FieldName);
    // The comment after the direction marks an ordering written by this method. The first click on
    // a column sorts ascending, the second finds that mark and sorts descending, and the third
    // sorts ascending again.
    const std::string direction =
        text.find(" order by " + quoted + " ASC /* ORDER ASC */") != std::string::npos
            ? " DESC /* ORDER DESC */"
            : " ASC /* ORDER ASC */";
    if (ordering != quoted) statement += " order by " + quoted + direction;
    auto reopen = [&] {
        query->Params().AssignValues(saved);
        query->Close();
        query->Open();
    };
    query->SQL.BeginUpdate();
    query->SQL.Clear();
    query->SQL.Add(statement);
    query->SQL.EndUpdate();
    try {
        // EAbort is passed on without a message and without restoring the text. Its handler must
        // stand before the one for Exception, its base class, or it would never be reached.
        reopen();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception&) {
        MessageDlg("Erro no filtro!", mtError, {mbOK});
        query->SQL.SetText(text);
        reopen();
    }
}

// The second variant

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* owner)
    : TForm(owner), TLookupDialogHandlers(
                        *this, [this](TObject* s) { B_PesquisaClick(s); }, "DBGrid1") {
    TF_PesquisaGlobal2Components::BuildComponents(*this);
}

Variant TF_PesquisaGlobal2::Open(const std::string& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style) {
    WrapStatement(*Query, SQL);
    // Opened before the column list is filled, because the field names come from the open query.
    Query->Open();
    const bool search = Style == pgWordSearch;
    B_Pesquisa->SetVisible(search);
    Panel1->SetVisible(search);
    Pesquisar1->SetEnabled(search);
    if (search) {
        ListFieldNames(*Query, *ComboBox1);
        // From 1-based to the list's 0-based index: a DefaultField of 1 selects entry 0, and 0
        // gives -1, which selects nothing.
        ComboBox1->SetItemIndex(DefaultField - 1);
        ComboBox2->SetItemIndex(DefaultOperator - 1);
    }
    return ShowAndChoose(*this, *Query, ResultField);
}

void TF_PesquisaGlobal2::FormShow(TObject*) {
    // Without the search the word box may be hidden, and focusing a control that cannot take the
    // focus raises an error.
    if (Word_Search->CanFocus()) SetActiveControl(Word_Search);
}

void TF_PesquisaGlobal2::B_PesquisaClick(TObject*) {
    Search(*Query, *ComboBox1, *ComboBox2, *Word_Search, ModoCaixa(RadioMaiuscula, RadioMinuscula));
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(TColumn* column) {
    if (column) OrderByField(*Query, column->FieldName);
}

// The fifth variant

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* owner)
    : TForm(owner), TLookupDialogHandlers(
                        *this, [this](TObject* s) { B_LocalizaClick(s); }, "DBGrid1") {
    TF_PesquisaGlobal5Components::BuildComponents(*this);
    SetActiveControl(Word_Search);
}

Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                 int DefaultOperator, pgStyle Style, const std::string& OrderField) {
    WrapStatement(*Query, SQL, OrderField);
    Query->Open();
    // Remembered for the focus at show; a call without the search focuses the grid.
    searchOffered_ = Style == pgWordSearch;
    B_Localiza->SetVisible(searchOffered_);
    Panel1->SetVisible(searchOffered_);
    Pesquisar1->SetEnabled(searchOffered_);
    if (searchOffered_) {
        ListFieldNames(*Query, *ComboBox1);
        ComboBox1->SetItemIndex(DefaultField - 1);
        // The chosen entry stays chosen (none when it was ROWID).
        if (const int rowId = ComboBox1->Items().IndexOf("ROWID"); rowId >= 0) {
            // The text is remembered because deleting an entry shifts the indexes. With ROWID, ID,
            // NAME and a DefaultField of 3, NAME moves from index 2 to index 1.
            const std::string chosen = ComboBox1->Text();
            ComboBox1->Items().Delete(rowId);
            ComboBox1->SetItemIndex(ComboBox1->Items().IndexOf(chosen));
        }
        ComboBox2->SetItemIndex(DefaultOperator - 1);
    }
    return ShowAndChoose(*this, *Query, ResultField);
}

void TF_PesquisaGlobal5::FormShow(TObject*) {
    // Selecting the word kept from the last call lets the user type over it at once.
    if (searchOffered_) {
        SetActiveControl(Word_Search);
        Word_Search->SelectAll();
    } else {
        SetActiveControl(DBGrid1);
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(TObject*) {
    Search(*Query, *ComboBox1, *ComboBox2, *Word_Search, ModoCaixa(RadioMaiuscula, RadioMinuscula));
    // A single hit is taken as the answer and OK is pressed for the user; no hit or several leave
    // the dialog open for another search.
    if (HasSingleRow(*Query)) B_OK->Click();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(TColumn* column) {
    if (column) OrderByField(*Query, column->FieldName);
}

// Field and grid column carry separate visible flags, so both are cleared. The names are compared
// in upper case, so "RowId" is found too.
void TF_PesquisaGlobal5::HideRowId() {
    for (TField* f : Query->Fields())
        if (UpperCase(f->FieldName) == "ROWID") f->Visible = false;
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (UpperCase(DBGrid1->Columns()[i]->FieldName) == "ROWID") DBGrid1->Columns()[i]->Visible = false;
}
