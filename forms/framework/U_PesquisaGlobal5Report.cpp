/*
 * Runs a modal lookup over a grid-pack view and returns the chosen values as a list of strings.
 * Open wraps and opens the statement in parametrosPesquisa, assigns the query's fields to a fixed
 * set of view columns and shows the form, whose FormShow runs a first search straight away. Each
 * search that passes its check rebuilds the statement from the parameters before adding its
 * conditions. The parameters must therefore last until the dialog has ended and Chosen has read
 * the rows, and only then are they reset.
 */
#include "U_PesquisaGlobal5Report.h"
#include "HourGlass.h"
#include "U_PesquisaGlobal_Sql.h"
#include "db/Query.h"
#include "grid/cxGrid.h"
#include "rtl/StrUtils.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/Dialogs.h"
#include "vcl/Edit.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/ScreenDriver.h"
#include "vcl/SpeedButton.h"
#include <utility>

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
constexpr int kDataColumns = 9;
constexpr TColor kFocusedRow = 0x6A240A; // red 10, green 36, blue 106
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent* owner)
    : TForm(owner), TLookupDialogHandlers(
                        *this, [this](TObject* s) { B_LocalizaClick(s); }, "cxGrid1") {
    TF_PesquisaGlobal5ReportComponents::BuildComponents(*this);
    // The tick column takes slot 0, so that in multi-select mode a field's position is also its
    // slot.
    DataColumns[0] = grdColunSelecionado;
    for (int i = 1; i <= kDataColumns; ++i)
        DataColumns[i] =
            DescribedComponent<TcxGridColumn>(*this, "cxGrid1DBTableView1Column" + std::to_string(i + 1));
    // The grid pack's view events are not part of the description.
    cxGrid1DBTableView1->OnDblClick = [this](TObject* s) { cxGrid1DBTableView1DblClick(s); };
    // The last argument is left as it came: DrawCell only sets colours, and the view does the
    // drawing.
    cxGrid1DBTableView1->OnCustomDrawCell = [this](TcxCustomGridTableView*, TcxCanvas* canvas,
                                                   TcxGridTableDataCellViewInfo* cell,
                                                   bool&) { DrawCell(cell, canvas); };
    Reset();
}

// Starting from the bare statement keeps the conditions of one search from piling up on those of
// the one before. The query is left open because BindColumns needs its fields.
void TF_PesquisaGlobal5Report::BaseStatement() {
    Query->Close();
    Query->SQL.BeginUpdate();
    Query->SQL.Clear();
    for (const std::string& line :
         {std::string("SELECT T.*  FROM ("), parametrosPesquisa.Sql, std::string(") T "),
          std::string("/* Clausula WHERE */"), std::string("/* Clausula ORDER BY */")})
        Query->SQL.Add(line);
    Query->SQL.EndUpdate();
    Query->Open();
}

// Gives null on Cancel and on failure alike, so the caller cannot tell the two apart by the
// result.
std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Open() {
    try {
        const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->SetVisible(multi);
        grdColunSelecionado->Visible = multi;
        std::string& ativo = parametrosPesquisa.nomeCampoAtivo;
        // A reference, so the name found here is stored in the parameters, where BindColumns and
        // the search read it later. It is filled in only if the caller named no column and the
        // statement contains the word.
        if (ativo.empty() && UpperCase(parametrosPesquisa.Sql).find("ATIVO") != std::string::npos)
            ativo = "ATIVO";
        pnlAtivo->SetVisible(!ativo.empty());
        grdAtivo->DataBinding.FieldName = ativo;
        BaseStatement();
        B_Localiza->SetVisible(true);
        Panel1->SetVisible(true);
        Pesquisar1->SetEnabled(true);
        BindColumns();
        // Has to follow BindColumns, which fills the list and takes out "SEL" and the active
        // column. With SEL, ID, NOME, ATIVO in multi-select mode, the list is ID, NOME and a
        // DefaultField of 2 selects NOME.
        ComboBox1->SetItemIndex(parametrosPesquisa.DefaultField.AsInteger() - 1);
        ComboBox2->SetItemIndex(parametrosPesquisa.DefaultOperator.AsInteger() - 1);
        searchOffered_ = true;
        std::unique_ptr<TStringList> chosen;
        if (ShowModal() == mrOk) {
            // Chosen needs the parameters and the open query, so Reset and Close come after it.
            chosen = Chosen();
            Reset();
        }
        Query->Close();
        return chosen;
    } catch (const EDriverFailure&) {
        throw; // the test's screen, not the dialog, failed
    } catch (const std::exception&) {
        Reset();
        Query->Close();
        return nullptr;
    }
}

void TF_PesquisaGlobal5Report::BindColumns() {
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    ListFieldNames(*Query, *ComboBox1);
    // Cleared first, or a call with fewer fields would keep names from the one before.
    for (TcxGridColumn* column : DataColumns)
        column->DataBinding.FieldName.clear();
    int ativo = -1, sel = -1;
    for (int p = 0; p < Query->Fields().Count(); ++p) {
        const std::string name = Query->Fields()[p]->FieldName;
        if (UpperCase(name) == UpperCase(parametrosPesquisa.nomeCampoAtivo)) ativo = p;
        if (multi && UpperCase(name) == "SEL") sel = p;
        // In multi-select mode the tick column shows "SEL", the first field.
        const int column = multi ? p : p + 1;
        // Fields past the ninth slot get no view column but stay in the search list.
        if (column <= kDataColumns) DataColumns[column]->DataBinding.FieldName = name;
    }
    if (ativo >= 0) ComboBox1->Items().Delete(ativo);
    // The columns past the listed fields are hidden, the active column among them.
    const int shown = ComboBox1->Items().Count() + (multi ? 0 : 1);
    // For SEL, ID, NOME, ATIVO in multi-select mode, three entries are left, shown is 3, and slots
    // 1 and 2 stay visible while ATIVO in slot 3 is hidden. For ID, NOME, ATIVO in single-select
    // mode, two entries plus one give the same result.
    for (int column = 1; column <= kDataColumns; ++column)
        DataColumns[column]->Visible = column < shown;
    if (multi) grdColunSelecionado->Caption.clear();
    // "SEL" still counts here in multi-select mode. With more than three entries the columns keep
    // their best-fit widths; otherwise they are stretched to fill the view.
    if (ComboBox1->Items().Count() > 3) {
        cxGrid1DBTableView1->OptionsView.ColumnAutoWidth = false;
        cxGrid1DBTableView1->ApplyBestFit();
    } else {
        cxGrid1DBTableView1->OptionsView.ColumnAutoWidth = true;
    }
    // Removed last because the counts above include it. Its index still holds after the active
    // column's removal, since "SEL" comes before that column.
    if (sel >= 0) ComboBox1->Items().Delete(sel);
}

std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Chosen() {
    auto list = std::make_unique<TStringList>();
    const int resultField = parametrosPesquisa.ResultField.AsInteger();
    // Single select: the current row's value, one empty entry when there is no row.
    if (!parametrosPesquisa.utilizaMultiplasSelecao) {
        // There is no "SEL" in front here, so a ResultField of 1 is field 0.
        list->Add(Query->IsEmpty() ? std::string() : Query->Fields()[resultField - 1]->AsString());
        return list;
    }
    // Over all fields counted from 0: the ResultField-th column after "SEL".
    Query->First();
    // A lone row counts as chosen even without a tick, which lets the automatic OK after a one-row
    // search return it.
    if (Query->RecordCount() == 1) {
        list->Add(Query->Fields()[resultField]->AsString());
        return list;
    }
    // When no row is ticked the list comes back empty, not null, which sets this case apart from
    // Cancel.
    TField* sel = Query->FieldByName("SEL");
    for (Query->First(); !Query->Eof(); Query->Next())
        if (sel->AsInteger() == 1) list->Add(Query->Fields()[resultField]->AsString());
    return list;
}

void TF_PesquisaGlobal5Report::FormShow(TObject*) {
    if (searchOffered_) {
        SetActiveControl(Word_Search);
        Word_Search->SelectAll();
    }
    // Setting the boxes is no click of the user: it neither searches nor asks for a situation.
    for (auto [box, checked] : {std::pair{chkInativos, false}, std::pair{chkAtivos, true}}) {
        const TNotifyEvent click = std::exchange(box->OnClick, nullptr);
        box->SetChecked(checked);
        box->OnClick = click;
    }
    // The first search uses the word left from the last call and, when an active column is in use,
    // shows only active rows. If it finds a single row, it already presses OK.
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::FormClose(TObject*, TCloseAction&) {
    // After OK the parameters are kept, because Open still needs them for Chosen once the form has
    // closed.
    if (ModalResult() != mrOk) Reset();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(TObject*) {
    // Checked before the query is touched, so the rows on screen stay as they are.
    if (pnlAtivo->Visible() && !chkAtivos->Checked() && !chkInativos->Checked()) {
        MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", mtInformation, {mbOK});
        return;
    }
    BaseStatement();
    {
        THourGlass hourGlass;
        SetSearchCondition(*Query, ComboBox1->Text(), ModoCaixa(RadioMaiuscula, RadioMinuscula),
                           ComboBox2->Text(), Word_Search->Text());
        if (pnlAtivo->Visible()) {
            const std::string& ativo = parametrosPesquisa.nomeCampoAtivo;
            // The condition continues the one set by SetSearchCondition and so must be added after
            // it. With both boxes checked there is no restriction; neither checked was turned away
            // above.
            if (chkAtivos->Checked() && !chkInativos->Checked())
                Query->SQL.Add(" AND " + ativo + " = 1 ");
            else if (chkInativos->Checked() && !chkAtivos->Checked())
                Query->SQL.Add(" AND " + ativo + " = 0 ");
            else
                Query->SQL.Add("");
        }
        // BaseStatement left the query open without conditions, and Open has no effect on an open
        // query. Reopening also drops ticks made since the last search.
        Query->Close();
        Query->Open();
    }
    if (HasSingleRow(*Query)) B_OK->Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(TObject*) {
    if (Query->IsEmpty()) return;
    if (parametrosPesquisa.utilizaMultiplasSelecao) {
        // Ticks the row so that Chosen includes it; rows ticked earlier are returned along with
        // it.
        Query->Edit();
        Query->FieldByName("SEL")->SetAsInteger(1);
        Query->Post();
    }
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::TickAll(int (*tick)(int current)) {
    if (!Query->Active() || Query->IsEmpty()) return;
    // The walk moves the current row, so the bookmark brings the user back to where they were.
    const TBookmark current = Query->GetBookmark();
    TField* sel = Query->FieldByName("SEL");
    for (Query->First(); !Query->Eof(); Query->Next()) {
        Query->Edit();
        sel->SetAsInteger(tick(sel->AsInteger()));
        Query->Post();
    }
    Query->GotoBookmark(current);
}

void TF_PesquisaGlobal5Report::SelecionarTodosClick(TObject*) {
    TickAll([](int) { return 1; });
}

void TF_PesquisaGlobal5Report::DesmarcarTodosClick(TObject*) {
    TickAll([](int) { return 0; });
}

void TF_PesquisaGlobal5Report::InverterSelecaoClick(TObject*) {
    // Anything other than 1 becomes 1, so a null, read as 0, ends up ticked.
    TickAll([](int current) { return current == 1 ? 0 : 1; });
}

void TF_PesquisaGlobal5Report::DrawCell(TcxGridTableDataCellViewInfo* cell, TcxCanvas* canvas) const {
    // Returns early, so a selected row is white on blue even when it is inactive.
    if (cell->Selected()) {
        canvas->Brush.Color = kFocusedRow;
        canvas->Font.Color = clWhite;
        return;
    }
    canvas->Font.Color = clBlack;
    // Without the panel test every row would turn red when there is no active column. The value is
    // compared as text, so a null becomes an empty string and counts as inactive.
    if (pnlAtivo->Visible() && VarToStr(cell->GridRecord->Values(grdAtivo->Index())) != "1")
        canvas->Font.Color = clRed;
}
