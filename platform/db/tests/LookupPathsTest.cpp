// The look-up paths of a dataset (bookmarks by position, Locate of a text, FieldByName, cached
// Append, the update object's parameter map) must answer exactly as a scan of the records would.
#include "DbFixture.h"
#include "db/UpdateSQL.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"

// Adds nothing to DbFixture; the suite has a name of its own so that INSTANTIATE_FOR_EACH_ENGINE
// can run its tests once per engine.
class LookupPathsTest : public DbFixture {};

TEST_P(LookupPathsTest, LocateOfATextMatchesTheTextEachValueShows) {
    Exec("CREATE TABLE NUMEROS (ID NUMBER(9), VALOR NUMBER(10,1), NOME VARCHAR2(10))");
    Exec("BEGIN INSERT INTO NUMEROS VALUES (1, 7, 'sete'); INSERT INTO NUMEROS VALUES (2, 12.5, NULL); "
         "INSERT INTO NUMEROS VALUES (3, 7, 'Sete'); INSERT INTO NUMEROS VALUES (4, NULL, ''); END;");
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT * FROM NUMEROS ORDER BY ID");
    q.Open();
    struct Case {
        const char* field;
        Variant key;
        uint8_t options;
        int id; // 0: not found
    };
    // A text key is compared with the text the value shows, not with its number: 7 shows as "7",
    // so "07" and "7,0" miss, while 12.5 shows as "12,5" and the partial key "1" meets its
    // beginning. "Sete" passes over row 1 ("sete") and stops at row 3; without regard to case row
    // 1 comes first. Null stops at row 2, the first whose NOME is NULL.
    const Case cases[] = {
        {"VALOR", Variant("7"), 0, 1},   {"VALOR", Variant("07"), 0, 0},
        {"VALOR", Variant("7,0"), 0, 0}, {"VALOR", Variant("12,5"), 0, 2},
        {"VALOR", Variant(12.5), 0, 2},  {"VALOR", Variant("1"), loPartialKey, 2},
        {"ID", Variant("3"), 0, 3},      {"ID", Variant("+3"), 0, 0},
        {"NOME", Variant("Sete"), 0, 3}, {"NOME", Variant("SETE"), loCaseInsensitive, 1},
        {"NOME", ::Null, 0, 2},
    };
    for (const Case& c : cases) {
        // Back to the first record, so that the position the case before left behind plays no
        // part.
        q.First();
        const bool found = q.Locate(c.field, c.key, c.options);
        // The ids start at 1, so 0 can stand for a miss and one comparison covers both outcomes.
        EXPECT_EQ(found ? q.FieldByName("ID")->AsInteger() : 0, c.id) << c.field << " " << VarToStr(c.key);
    }
    // Values edited after a look-up are found by their new text, and the old text is gone.
    ASSERT_TRUE(q.Locate("NOME", Variant("sete")));
    // Edits the record Locate stopped at, row 1. Row 3 still holds "Sete", which must not answer
    // for "sete" below since case counts.
    q.Edit();
    q.FieldByName("NOME")->SetAsString("oito");
    q.Post();
    EXPECT_FALSE(q.Locate("NOME", Variant("sete")));
    EXPECT_TRUE(q.Locate("NOME", Variant("oito")));
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 1);
    // Numbers show with the decimal separator of the moment.
    const char separator = FormatSettings.DecimalSeparator;
    // The separator is global to the program, so it is put back before the last check. The same
    // key must then miss again: what was found while '.' was in force may not answer once the
    // comma is back.
    FormatSettings.DecimalSeparator = '.';
    EXPECT_TRUE(q.Locate("VALOR", Variant("12.5")));
    FormatSettings.DecimalSeparator = separator;
    EXPECT_FALSE(q.Locate("VALOR", Variant("12.5")));
}

TEST_P(LookupPathsTest, BookmarksFollowAppendedInsertedAndDeletedRecords) {
    auto q = OpenEspecies();
    // Changes stay in the dataset until applied, which is what lets CancelUpdates undo all of them
    // at the end.
    q->CachedUpdates = true;
    const TBookmark first = q->GetBookmark();
    q->Last();
    const TBookmark last = q->GetBookmark();
    EXPECT_EQ(q->CompareBookmarks(first, last), -1);
    // The dataset starts with three records, so the appended ids 4 to 6 are also their record
    // numbers.
    for (int id = 4; id <= 6; ++id) {
        q->Append();
        q->FieldByName("ID")->SetAsInteger(id);
        q->Post();
        EXPECT_EQ(q->RecNo(), id);
    }
    const TBookmark appended = q->GetBookmark();
    EXPECT_EQ(q->CompareBookmarks(last, appended), -1);
    // Goes to record 2 by way of the first bookmark. The insertion there moves the appended record
    // from 6 to 7, and its bookmark must follow the record, not the number.
    q->GotoBookmark(first);
    q->Next();
    q->Insert(); // before the second record
    q->FieldByName("ID")->SetAsInteger(10);
    q->Post();
    EXPECT_EQ(q->RecNo(), 2);
    q->GotoBookmark(appended);
    EXPECT_EQ(q->RecNo(), 7);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 6);
    q->GotoBookmark(first);
    // Deleting record 1 moves the appended one back from 7 to 6 and leaves the first bookmark
    // without a record until the updates are cancelled.
    q->Delete();
    EXPECT_FALSE(q->BookmarkValid(first));
    EXPECT_THROW(q->GotoBookmark(first), EDatabaseError);
    q->GotoBookmark(appended);
    EXPECT_EQ(q->RecNo(), 6);
    q->CancelUpdates();
    // The three appended records and the inserted one are gone and the deleted one is back, so
    // validity is reversed: the first bookmark holds again, the appended one does not.
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_TRUE(q->BookmarkValid(first));
    EXPECT_FALSE(q->BookmarkValid(appended));
}

TEST_P(LookupPathsTest, FieldByNameIgnoresCaseAndTakesTheFirstOfAName) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    // The second and third columns differ in name only by case. The later one gets a suffix,
    // NOME_1, and the plain name stays with the earlier; a column given an alias no longer answers
    // to its own name.
    q.SQL.SetText("SELECT ID, DESCRICAO AS Nome, TIPO AS NOME FROM ESPECIE ORDER BY ID");
    q.Open();
    EXPECT_EQ(q.FieldByName("nome"), q.Fields()[1]);
    EXPECT_EQ(q.FindField("NOME_1"), q.Fields()[2]);
    EXPECT_EQ(q.FindField("DESCRICAO"), nullptr);
    q.Close();
    EXPECT_EQ(q.FindField("ID"), nullptr);
}

TEST_P(LookupPathsTest, UpdateParametersFollowTheFieldsOfEachOpening) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.CachedUpdates = true;
    TUpdateSQL upd;
    upd.ModifySQL.SetText("update ESPECIE set DESCRICAO = :DESCRICAO where ID = :OLD_ID");
    q.SetUpdateObject(&upd);
    // Each opening names the row it writes by its own order of fields (texts within VARCHAR2(40)).
    const std::pair<const char*, const char*> openings[] = {
        {"SELECT ID, DESCRICAO FROM ESPECIE ORDER BY ID", "por ID, DESCRICAO"},
        {"SELECT DESCRICAO, TIPO, ID FROM ESPECIE ORDER BY ID DESC", "por DESCRICAO, TIPO, ID"}};
    // The first opening stands on ID 1 and the second, sorted downwards, on ID 3. DESCRICAO moves
    // from field 1 to field 0 and ID from 0 to 2, so positions kept from the first opening would
    // bind the wrong values in the second.
    for (const auto& [select, text] : openings) {
        q.SQL.SetText(select);
        q.Open();
        q.Edit();
        q.FieldByName("DESCRICAO")->SetAsString(text);
        q.Post();
        q.ApplyUpdates();
        q.CommitUpdates();
        q.Close();
    }
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM ESPECIE WHERE ID = 1").AsString(), "por ID, DESCRICAO");
    EXPECT_EQ(Scalar("SELECT DESCRICAO FROM ESPECIE WHERE ID = 3").AsString(), "por DESCRICAO, TIPO, ID");
    // A statement changed between applies takes its new parameters.
    upd.ModifySQL.SetText("update ESPECIE set TIPO = :TIPO where ID = :OLD_ID");
    q.SQL.SetText("SELECT ID, TIPO FROM ESPECIE ORDER BY ID");
    q.Open();
    q.Edit();
    q.FieldByName("TIPO")->SetAsString("XX");
    q.Post();
    q.ApplyUpdates();
    EXPECT_EQ(Scalar("SELECT TIPO FROM ESPECIE WHERE ID = 1").AsString(), "XX");
}

INSTANTIATE_FOR_EACH_ENGINE(LookupPathsTest);
