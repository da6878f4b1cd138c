/*
 * Drives the screens by registering what the user will do before anything opens. The plug-in's
 * export then shows the browse form, whose script clicks a button that opens the detail form, so
 * the detail script runs nested inside the browse script. Both work on the one query that Row
 * finds. Control returns to the test when the browse has closed; what was stored is then read with
 * Value, and what was shown with LastNotice.
 */
#include "CollectionTypesFixture.h"
#include "vcl/DBGrid.h"

void CollectionTypesTest::SetUp() {
    PluginFixture::SetUp();
    // A skip in the base SetUp returns only from that function, so it has to be tested before
    // going on to Sync.
    if (IsSkipped()) return;
    Sync();
}

INSTANTIATE_FOR_EACH_ENGINE(CollectionTypesTest);

void CollectionTypesTest::OnBrowse(TScript script) {
    screen->WhenModal("TF_Especie_Cobranca", [script](TCustomForm& form) {
        TSimulatedUser user(form);
        script(user);
        // A script may have closed the form already; if not, it is closed here so that the export
        // can return.
        if (form.Visible()) user.Close();
    });
    plugin->EspecieCobranca(true);
}

void CollectionTypesTest::OnDetail(TScript script) {
    // Unlike the browse handler, this one does not close the form: the script must end with a
    // successful save or with Discard.
    screen->WhenModal("TF_Especie_Cobranca_Detalhe", [script](TCustomForm& form) {
        TSimulatedUser user(form);
        script(user);
    });
}

void CollectionTypesTest::NewRow(TScript script) {
    // Registered before the browse opens, because the click on B_Novo shows the detail form at
    // once.
    OnDetail(std::move(script));
    OnBrowse([](TSimulatedUser& browse) { browse.Click("B_Novo"); });
}

void CollectionTypesTest::AlterRow(int id, TScript script) {
    OnDetail(std::move(script));
    OnBrowse([id](TSimulatedUser& browse) {
        MoveTo(Row(browse), id);
        browse.Click("B_Altera");
    });
}

TQuery& CollectionTypesTest::Row(TSimulatedUser& user) {
    TComponent* q = user.Form().FindComponent("Q_Especie_Cobranca");
    if (!q && user.Form().Owner()) q = user.Form().Owner()->FindComponent("Q_Especie_Cobranca");
    auto* query = dynamic_cast<TQuery*>(q);
    if (!query) throw EDriverFailure("no working row of the collection types");
    return *query;
}

void CollectionTypesTest::MoveTo(TQuery& q, int id) {
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("ID_ESPECIE_COBRANCA")->AsInteger() == id) return;
    throw EDriverFailure("no collection type " + std::to_string(id) + " in the grid");
}

void CollectionTypesTest::Discard(TSimulatedUser& detail) {
    TQuery& row = Row(detail);
    // The edit in progress is cancelled first, then the cached changes, so that nothing is pending
    // when B_Sair is clicked.
    if (row.State() == dsInsert || row.State() == dsEdit) row.Cancel();
    row.CancelUpdates();
    detail.Click("B_Sair");
}

std::string CollectionTypesTest::ActiveName(TSimulatedUser& user) {
    TWinControl* active = user.Form().ActiveControl();
    return active ? active->Name() : "<none>";
}

std::string CollectionTypesTest::Value(const std::string& sql) {
    TQuery q;
    q.DatabaseName = host->DatabaseName();
    q.SQL.SetText(sql);
    q.Open();
    if (q.IsEmpty()) return "<none>";
    return q.Fields()[0]->IsNull() ? "<null>" : q.Fields()[0]->AsString();
}

const TRecordedMessage* CollectionTypesTest::LastNotice() const {
    const auto& messages = screen->Messages();
    // Goes backwards so that the newest notice wins, passing over confirmation questions.
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->Kind != mtConfirmation) return &*it;
    return nullptr;
}

void CollectionTypesTest::PickInLookup(std::vector<std::vector<std::string>>& offered,
                                       const std::string& code) {
    screen->WhenModal("F_PesquisaGlobal", [&offered, code](TCustomForm& lookup) {
        auto* grid = TSimulatedUser(lookup).Find<TDBGrid>("DBGrid1");
        std::vector<std::string> codes;
        int row = -1;
        for (const TDBGridRow& r : grid->Rows()) {
            // The size before the push is this row's index: with two codes collected, a match is
            // row 2. If the code repeats, the last match wins.
            if (r.Cells.at(0) == code) row = static_cast<int>(codes.size());
            codes.push_back(r.Cells.at(0));
        }
        // Recorded before the check below, so the caller has the list even when the code is not in
        // it.
        offered.push_back(codes);
        if (row < 0) throw EDriverFailure("no row " + code + " in the lookup");
        UserDblClickGridRow(grid, row);
    });
}
