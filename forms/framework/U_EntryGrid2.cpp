/*
 * Drives a browse screen around one main query: showing the form captures the query's statement,
 * applies the user's rights to the buttons and opens the query. Filtering rebuilds the statement
 * from that captured text through a temporary filter builder, while a title click only replaces
 * the ordering at its end. Both mark the ordering with the same SQL comment, which is how one
 * finds what the other wrote. The last criterion, ordering and extra condition stay in the form so
 * that the next filter can start from them. A descendant must set the main query before the form
 * is shown, because filtering and row refresh depend on the captured statement.
 */
#include "U_EntryGrid2.h"
#include "HourGlass.h"
#include "SessionRights.h"
#include "U_FiltroGlobal.h"
#include "U_Listagem.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "rtl/StrUtils.h"
#include "session/U_KARVO.h"
#include "vcl/Application.h"
#include "vcl/Create.h"
#include "vcl/KeyNavigation.h"
#include "vcl/ListBox.h"
#include "vcl/Memo.h"
#include <memory>

namespace {
// Lets a unique_ptr dispose of a component through Free instead of delete, on early returns and
// exceptions as well.
struct FreeComponent {
    void operator()(TComponent* c) const { c->Free(); }
};
} // namespace

TF_EntryGrid2::TF_EntryGrid2(TComponent* owner) : TForm(owner) {
    BuildComponents(*this);
}

TF_EntryGrid2::~TF_EntryGrid2() {
    // Called in this destructor because the object is still a TF_EntryGrid2 here; once TForm's
    // destructor runs, this class's members and overrides are gone.
    BeginDestroy();
}

THandlerTable TF_EntryGrid2::Handlers() {
    return TF_EntryGrid2Components::Handlers(*this);
}

// Does nothing itself, but the form description binds OnCreate to it, so it has to exist for
// descendants to extend.
void TF_EntryGrid2::FormCreate(TObject*) {}

void TF_EntryGrid2::FormShow(TObject*) {
    // A descendant may have chosen another query to filter; otherwise filtering works on
    // MainTable. With neither set the show fails here, before anything uses the pointer.
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (!MainTableFiltro) throw EInvalidOperation(Name() + ": the screen has no main query");
    // Later filters wrap this text rather than the current one, so they replace each other instead
    // of nesting.
    SQL_INICIAL_Filtro = MainTableFiltro->SQL.Text();
    if (TApplication* app = ApplicationOf(this)) app->ProcessMessages();
    const TSessionRights rights = ReadSessionRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    B_Novo->SetEnabled(!NO_Insert);
    B_Exclui->SetEnabled(!NO_Delete);
    // Lacking the update right changes only the caption: the button stays usable for viewing the
    // record.
    B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
    // The menu entries copy the buttons' state rather than the rights, so a button that a
    // descendant has disabled disables its menu entry too.
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(TObject*) {
    if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(TObject*, TKeyChar& key) {
    EnterMovesToNextControl(this, key);
}

// Empty hooks behind the Alter and Delete buttons; a descendant's override supplies the action.
void TF_EntryGrid2::B_AlteraClick(TObject*) {}
void TF_EntryGrid2::B_ExcluiClick(TObject*) {}

void TF_EntryGrid2::B_FiltroClick(TObject*) {
    // The extra condition last set by AplicaFiltro is passed along, so it still applies while the
    // user edits the criterion.
    RunFilter(ULTIMA_CONDICAO_EXTRA, false);
}

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao) {
    RunFilter(Condicao, true);
}

// Loads the builder with the remembered state, lets it compose and test a statement, then runs
// that statement on the filtered query. If the builder raises, the remembered criterion and
// ordering stay as they were, since they are assigned only after it has succeeded.
void TF_EntryGrid2::RunFilter(const std::string& extraCondition, bool hidden) {
    const std::string before = MainTableFiltro->SQL.Text();
    std::unique_ptr<TF_FiltroGlobal, FreeComponent> builder(
        NewComponent<TF_FiltroGlobal>(ApplicationOf(this)));
    builder->SQL_MAINTABLE = SQL_INICIAL_Filtro;
    builder->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
    builder->CONDICAO_EXTRA = extraCondition;
    builder->ListFieldOrderSelect->Items().SetCommaText(ULTIMO_ORDER_BY_Filtro);
    const std::string command = builder->Filtro(MainTableFiltro, hidden);
    // Everything needed later is copied out before the builder is freed.
    const int count = builder->ParametersCount;
    const Variant parameters = builder->ParametersValues;
    const std::string criterion = builder->MemoWhere->Text();
    const std::string ordering = builder->ListFieldOrderSelect->Items().CommaText();
    const std::string condition = builder->CONDICAO_EXTRA;
    builder->ParametersValues = Variant();
    builder.reset();

    // A cancelled dialog gives back the query's own text; a composed command never ends with a line
    // break, so a confirmed filter always runs again.
    if (SameText(command, before)) return;
    ULTIMO_CRITERIO_Filtro = criterion;
    ULTIMO_ORDER_BY_Filtro = ordering;
    if (hidden) ULTIMA_CONDICAO_EXTRA = condition;

    THourGlass hourGlass;
    MainTableFiltro->SQL.Clear();
    MainTableFiltro->SQL.Add(command);
    // The new statement contains the initial one with its parameters, so their saved values are
    // put back by name before opening. With a count of 0 the variant is empty and is never read as
    // an array.
    for (int i = 0; i < count; ++i) {
        const VariantArray& values = parameters.AsArray();
        TParam& p = MainTableFiltro->ParamByName(values(i, 1).AsString());
        p.DataType = static_cast<TFieldType>(values(i, 2).AsInteger());
        p.SetValue(values(i, 0));
    }
    MainTableFiltro->Open();
}

// Clicking the same title alternates the direction. A first click on VALOR adds ORDER BY "VALOR"
// ASC; the second finds exactly that text and writes DESC; the third no longer finds it and
// returns to ASC. The trailing direction comments are part of the searched text, so both places
// must be changed together.
void TF_EntryGrid2::OnCliqueTitulo(TColumn* Column) {
    TField* field = Column ? Column->Field() : nullptr;
    auto* query = dynamic_cast<TQuery*>(field ? field->DataSet() : nullptr);
    if (!query) return;
    THourGlass hourGlass;
    const std::string quoted = "\"" + StringReplace(field->FieldName, "\"", "\"\"") + "\"";
    const std::string text = query->SQL.Text();
    const size_t marker = text.find("/* Clausula ORDER BY */");
    const std::string direction =
        text.find("ORDER BY " + quoted + " ASC /* ORDER ASC */") != std::string::npos
            ? " DESC /* ORDER DESC */"
            : " ASC /* ORDER ASC */";
    query->SQL.BeginUpdate();
    // With a marker present, everything from it on is cut off, including an ordering written by
    // the filter builder. Without one the statement is wrapped once, so that an ORDER BY can
    // follow whatever it contains.
    query->SQL.SetText(marker != std::string::npos ? text.substr(0, marker)
                                                   : "SELECT * FROM (" + text + ") X");
    query->SQL.Add("/* Clausula ORDER BY */");
    query->SQL.Add("ORDER BY " + quoted + direction);
    query->SQL.EndUpdate();
    query->Open();
    // Only the query that the filter works on updates the remembered ordering; sorting another
    // grid's query leaves it alone. The quoted name is read back as comma text, giving one plain
    // item.
    if (auto* browse = dynamic_cast<TF_EntryGrid2*>(query->Owner());
        browse && browse->MainTableFiltro == query)
        browse->ULTIMO_ORDER_BY_Filtro = quoted;
}

void TF_EntryGrid2::B_PrintClick(TObject*) {
    // The listing of the grid, titled "Listagem " + the form's caption: the first grid member that is
    // set decides its kind. The report goes whatever happens while it is built or shown.
    auto show = [this](auto* listing, auto* grid) {
        std::unique_ptr<TComponent, void (*)(TComponent*)> release(listing, [](TComponent* c) { c->Free(); });
        listing->CriaRelatorio(grid);
        listing->QRLabel1->SetCaption("Listagem " + Caption());
        // The preview window is captioned with the report's title; a base without one shows the listing's.
        if (listing->ReportTitle.empty()) listing->ReportTitle = listing->QRLabel1->Caption();
        // The listing is freed as soon as this call returns.
        listing->Preview();
    };
    // With none of the three grids set, nothing is printed.
    if (Grid)
        show(new TF_Listagem(ApplicationOf(this)), Grid);
    else if (cxGridTV)
        show(new TF_Listagem5(ApplicationOf(this)), cxGridTV);
    else if (cxGridBandTV)
        show(new TF_Listagem5(ApplicationOf(this)), cxGridBandTV);
}

void TF_EntryGrid2::B_SairClick(TObject*) {
    Close();
}

// Reads the row through a separate query and pushes the values into the cached row by way of a
// swapped update statement. pChaveUnica serves both as the column in the WHERE text and as the
// field looked up in MainTable.
void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica) {
    auto* update = dynamic_cast<TUpdateSQL*>(MainTable->UpdateObject());
    if (!update) throw EInvalidOperation(MainTable->Name() + ": no update object");
    const std::string modify = update->ModifySQL.Text();
    try {
        TQuery q;
        q.DatabaseName = kLibraryDatabase;
        // Built on the unfiltered statement, so the row is found even when its new values no
        // longer meet the current filter.
        q.SQL.Add("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
        q.SQL.Add(" WHERE " + pChaveUnica + " = :pChaveUnica");
        // Parameters of the initial statement are copied by position and the key comes last: with
        // two of them, indexes 0 and 1 come from MainTable and index 2 takes the key value.
        for (int i = 0; i < q.ParamCount(); ++i) {
            TParam& p = q.Params()[i];
            if (!SameText(p.Name, "pChaveUnica")) {
                if (i >= MainTable->ParamCount()) continue;
                p.SetValue(MainTable->Params()[i].Value());
                p.DataType = MainTable->Params()[i].DataType;
            } else {
                TField* key = MainTable->FieldByName(pChaveUnica);
                p.SetValue(key->Value());
                p.DataType = key->DataType();
            }
        }
        q.Open();
        // If the row no longer exists, the cached row keeps its old values.
        if (!q.IsEmpty()) {
            // The cached row takes the fresh values through a statement that changes nothing.
            update->ModifySQL.SetText("UPDATE DUAL SET DUMMY = DUMMY");
            MainTable->Edit();
            // Values are matched by position, which relies on both queries returning the same
            // columns in the same order.
            for (int i = 0; i < q.FieldCount() && i < MainTable->FieldCount(); ++i)
                MainTable->Fields()[i]->SetValue(q.Fields()[i]->Value());
            MainTable->ApplyUpdates();
            MainTable->CommitUpdates();
        }
    } catch (...) {
        // The real statement must come back on failure too, or later edits of the user would run
        // the dummy update and be lost.
        update->ModifySQL.SetText(modify);
        throw;
    }
    update->ModifySQL.SetText(modify);
}

// The menu entries press the buttons instead of calling the methods, so they run whatever handler
// is bound, such as a descendant's own for B_Novo.
void TF_EntryGrid2::Novo1Click(TObject*) {
    B_Novo->Click();
}
void TF_EntryGrid2::Altera1Click(TObject*) {
    B_Altera->Click();
}
void TF_EntryGrid2::Exclui1Click(TObject*) {
    B_Exclui->Click();
}
void TF_EntryGrid2::Filtro1Click(TObject*) {
    B_Filtro->Click();
}
void TF_EntryGrid2::Imprime1Click(TObject*) {
    B_Print->Click();
}
void TF_EntryGrid2::Sair1Click(TObject*) {
    B_Sair->Click();
}
