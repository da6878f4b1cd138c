/*
 * Binds a field link to a query through a data source, as a control would be, and reads from the
 * link's one list which notices arrive, and in what order, as the query moves, edits and posts.
 */
#include "DbFixture.h"

class DataSourceTest : public DbFixture {};

namespace {
struct RecordingLink : TFieldDataLink {
    std::vector<std::string> seen;
    std::string pendingText;
    RecordingLink() {
        OnDataChange = [this] {
            // Field() is null while no field is bound, as after the query closes, so "-" stands
            // in.
            seen.push_back("data:" + (Field() ? Field()->AsString() : std::string("-")));
        };
        OnEditingChange = [this] { seen.push_back(Editing() ? "editing" : "browsing"); };
        OnUpdateData = [this] { Field()->SetAsString(pendingText); };
    }
};
} // namespace

TEST_P(DataSourceTest, BoundControlsHearOfStateAndDataAndWriteTheirTextBeforePost) {
    auto q = OpenEspecies();
    TDataSource ds;
    ds.SetDataSet(q.get());
    RecordingLink link;
    link.FieldName = "DESCRICAO";
    link.SetDataSource(&ds);
    EXPECT_EQ(link.seen, (std::vector<std::string>{"data:Boleto"}));

    link.seen.clear();
    q->Next();
    q->Edit();
    link.pendingText = "Digitado";
    // Without this mark Post would have no reason to call OnUpdateData, which copies pendingText
    // into the field before the record is stored.
    link.Modified(true); // the control holds text not yet written
    q->Post();
    EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(), "Digitado");
    EXPECT_EQ(link.seen.front(), "data:Carteira");
    EXPECT_NE(std::find(link.seen.begin(), link.seen.end(), "editing"), link.seen.end());
    EXPECT_EQ(link.seen.back(), "data:Digitado");

    int stateChanges = 0;
    ds.OnStateChange = [&](TDataSource*) { ++stateChanges; };
    q->Close();
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(link.Field(), nullptr);
}

INSTANTIATE_FOR_EACH_ENGINE(DataSourceTest);
