/*
 * Drives TQuery and its fields against real tables and checks what a caller sees: field classes
 * and conversions, navigation, edit states with their events, forward-only reading and 64-bit
 * integers. Tests on DataSetTest run on each engine instantiated at the end, those on
 * SqliteDbFixture on the embedded engine alone. Many start from the three ESPECIE rows, IDs 1 to
 * 3, which the fixture supplies and OpenEspecies opens. Expected texts have a decimal comma and
 * day/month/year dates.
 */
#include "DbFixture.h"
#include "rtl/Exceptions.h"
#include "rtl/Formatting.h"

class DataSetTest : public DbFixture {};

TEST_P(DataSetTest, FieldsGetAClassPerDeclaredType) {
    auto q = OpenEspecies();
    EXPECT_EQ(q->FieldByName("ID")->ClassName(), "TIntegerField");
    // The lower-case name finds DESCRICAO: field lookup ignores case.
    EXPECT_EQ(q->FieldByName("descricao")->ClassName(), "TStringField");
    EXPECT_EQ(q->FieldByName("MULTA")->ClassName(), "TFloatField");
    EXPECT_EQ(q->FieldByName("CRIADO")->ClassName(), "TDateTimeField");
    EXPECT_EQ(q->FieldByName("LOGO")->ClassName(), "TBlobField");
    EXPECT_EQ(q->FieldByName("DESCRICAO")->Size, 40);
    // A date at midnight shows no time part; row 3, at 10:30, shows one in the forward-only test
    // below.
    EXPECT_EQ(q->FieldByName("CRIADO")->AsString(), "05/03/2024");
    EXPECT_EQ(q->FieldByName("CRIADO")->AsDateTime(), EncodeDate(2024, 3, 5));
    q->FieldByName("MULTA")->DisplayFormat = "0.00";
    EXPECT_EQ(q->FieldByName("MULTA")->DisplayText(), "2,50");
    try {
        q->FieldByName("NOPE");
        // Reached only when the lookup returns instead of raising; the message must start with the
        // dataset's own name.
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Q_Especie: Field 'NOPE' not found");
    }
}

TEST_F(SqliteDbFixture, ExpressionColumnsAreTypedByTheirValues) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    // No column here has a declared type, so the values decide: even the whole number 1 gives a
    // float field, and the NULL still gets a field.
    q.SQL.SetText("SELECT '2024-01-02 03:04:05' D, 1 N, 'x' S, NULL E");
    q.Open();
    EXPECT_EQ(q.FieldByName("D")->ClassName(), "TDateTimeField");
    EXPECT_EQ(q.FieldByName("N")->ClassName(), "TFloatField");
    EXPECT_EQ(q.FieldByName("S")->ClassName(), "TStringField");
    EXPECT_TRUE(q.FieldByName("E")->IsNull());
}

TEST_F(SqliteDbFixture, RowsReadAheadKeepEveryTextWhateverItsLength) {
    // Typing an expression by every row reads them all ahead: many rows, and a text longer than
    // the pieces the texts are kept in, all come back as read.
    TQuery q;
    q.DatabaseName = "Data_Base";
    // Row 7 holds the long text: 50000 zero bytes are 100000 hex digits, and each "00" becomes
    // "ab", so 100000 characters. Of the others, even rows are NULL and odd ones hold their own
    // number.
    q.SQL.SetText(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "SELECT i * 2 N, 'Linha ' || i S, CASE WHEN i = 7 THEN replace(hex(zeroblob(50000)), '00', 'ab') "
        "WHEN i % 2 = 0 THEN NULL ELSE '' || i END L FROM n");
    q.Open();
    q.Last();
    ASSERT_EQ(q.RecordCount(), 20000);
    EXPECT_EQ(q.FieldByName("S")->AsString(), "Linha 20000");
    EXPECT_TRUE(q.FieldByName("L")->IsNull());
    // N is twice the row number, so 14 is row 7.
    ASSERT_TRUE(q.Locate("N", 14));
    std::string longText;
    for (int k = 0; k < 50000; ++k)
        longText += "ab";
    EXPECT_EQ(q.FieldByName("L")->AsString(), longText);
    ASSERT_TRUE(q.Locate("N", 19999 * 2));
    EXPECT_EQ(q.FieldByName("L")->AsString(), "19999");
    EXPECT_EQ(q.FieldByName("S")->AsString(), "Linha 19999");
}

TEST_P(DataSetTest, NavigationEofBofAndBookmarks) {
    auto q = OpenEspecies();
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->RecordCount(), 3);
    std::vector<int> ids;
    for (q->First(); !q->Eof(); q->Next())
        ids.push_back(q->FieldByName("ID")->AsInteger());
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    q->Last();
    // The bookmark is taken on row 3 and the cursor then moved away, so only the bookmark can
    // bring it back.
    const TBookmark third = q->GetBookmark();
    q->First();
    q->GotoBookmark(third);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);
    // A successful Locate moves the cursor to the match, as RecNo shows.
    EXPECT_TRUE(q->Locate("TIPO", "ca", loCaseInsensitive));
    EXPECT_EQ(q->RecNo(), 2);
    EXPECT_FALSE(q->Locate("TIPO", "XX"));
}

TEST_P(DataSetTest, StateMachineFiresEventsInOrder) {
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = "Data_Base";
    q->SQL.SetText("SELECT * FROM ESPECIE ORDER BY ID");
    std::vector<std::string> events;
    // The handler copies the name pointer, since the parameter is gone once log returns, but
    // refers to events, which must outlive the query's calls.
    auto log = [&](const char* name) { return [&events, name](TDataSet*) { events.push_back(name); }; };
    q->BeforeOpen = log("BeforeOpen");
    q->AfterOpen = log("AfterOpen");
    q->BeforeInsert = log("BeforeInsert");
    // Runs with the dataset already in dsInsert, so it may write fields without calling Edit, and
    // the value is there when Append returns.
    q->AfterInsert = [&](TDataSet* ds) {
        events.push_back("AfterInsert");
        ds->FieldByName("TIPO")->SetAsString("CO"); // defaults are filled here
    };
    q->BeforeEdit = log("BeforeEdit");
    q->AfterEdit = log("AfterEdit");
    q->BeforePost = log("BeforePost");
    q->AfterPost = log("AfterPost");
    q->BeforeCancel = log("BeforeCancel");
    q->AfterCancel = log("AfterCancel");
    q->BeforeDelete = log("BeforeDelete");
    q->AfterDelete = log("AfterDelete");
    q->BeforeClose = log("BeforeClose");
    q->AfterClose = log("AfterClose");

    EXPECT_EQ(q->State(), dsInactive);
    q->Open();
    EXPECT_EQ(q->State(), dsBrowse);
    EXPECT_THROW(q->FieldByName("TIPO")->SetAsString("X"), EDatabaseError); // browse state
    q->Append();
    EXPECT_EQ(q->State(), dsInsert);
    EXPECT_EQ(q->FieldByName("TIPO")->AsString(), "CO");
    // A record being inserted has no earlier values, so its old ones are NULL.
    EXPECT_TRUE(q->FieldByName("ID")->OldValue().IsNull());
    q->FieldByName("ID")->SetAsInteger(9);
    q->Post();
    // Post adds the record and leaves the cursor on it.
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 9);
    q->First();
    q->Edit();
    q->FieldByName("DESCRICAO")->SetAsString("Outro");
    // During an edit OldValue gives the record as read and NewValue the edit buffer; Cancel drops
    // the buffer.
    EXPECT_EQ(q->FieldByName("DESCRICAO")->OldValue().AsString(), "Boleto");
    EXPECT_EQ(q->FieldByName("DESCRICAO")->NewValue().AsString(), "Outro");
    q->Cancel();
    EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(), "Boleto");
    q->Delete();
    EXPECT_EQ(q->RecordCount(), 3);
    q->Close();

    // The post events appear once, for the insert, because the later edit ends in Cancel. The
    // refused write in browse state leaves no entry.
    const std::vector<std::string> expected = {"BeforeOpen",   "AfterOpen",   "BeforeInsert", "AfterInsert",
                                               "BeforePost",   "AfterPost",   "BeforeEdit",   "AfterEdit",
                                               "BeforeCancel", "AfterCancel", "BeforeDelete", "AfterDelete",
                                               "BeforeClose",  "AfterClose"};
    EXPECT_EQ(events, expected);
}

TEST_P(DataSetTest, AnAbortInBeforePostKeepsTheRecordBeingEdited) {
    auto q = OpenEspecies();
    // EAbort leaves Post before the record is stored, so the state stays dsEdit and the typed text
    // is kept for another try.
    q->BeforePost = [](TDataSet*) { Abort(); };
    q->Edit();
    q->FieldByName("DESCRICAO")->SetAsString("Novo nome");
    EXPECT_THROW(q->Post(), EAbort);
    EXPECT_EQ(q->State(), dsEdit);
    EXPECT_EQ(q->FieldByName("DESCRICAO")->AsString(), "Novo nome");
}

TEST_P(DataSetTest, FieldConversionsRejectBadTextAndStoreEmptyTextAsNull) {
    auto q = OpenEspecies();
    q->Edit();
    // The refused text does not end the edit: the next line writes the same field.
    EXPECT_THROW(q->FieldByName("MULTA")->SetAsString("abc"), EConvertError);
    q->FieldByName("MULTA")->SetAsString("3,75");
    EXPECT_EQ(q->FieldByName("MULTA")->AsFloat(), 3.75);
    q->FieldByName("DESCRICAO")->SetAsString("");
    EXPECT_TRUE(q->FieldByName("DESCRICAO")->IsNull());
    auto* logo = dynamic_cast<TBlobField*>(q->FieldByName("LOGO"));
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->Modified);
    // The length is given explicitly, four bytes: the hex escape ends at P, which is no hex digit.
    logo->SetValue(std::string("\x89PNG", 4));
    EXPECT_TRUE(logo->Modified);
    q->Cancel();
    EXPECT_FALSE(logo->Modified);
}

// As on Oracle: the empty text is NULL on the way in and out, and NULLs sort last going up and
// first going down.
TEST_P(DataSetTest, EmptyTextIsNullAndNullsSortAsOnOracle) {
    TQuery insert;
    insert.DatabaseName = "Data_Base";
    // One empty text goes in as a parameter and the other as a literal, so both ways are covered.
    insert.SQL.SetText("INSERT INTO ESPECIE (ID, DESCRICAO, TIPO) VALUES (4, :DESCRICAO, '')");
    insert.ParamByName("DESCRICAO").SetAsString("");
    insert.ExecSQL();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ESPECIE WHERE DESCRICAO IS NULL AND TIPO IS NULL").AsInteger(), 1);
    // Comparing with an empty text is comparing with NULL, which matches no row, not even row 4.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM ESPECIE WHERE DESCRICAO = ''").AsInteger(), 0);
    EXPECT_TRUE(Scalar("SELECT DESCRICAO || '' FROM ESPECIE WHERE ID = 4").IsNull());
    // MULTA is NULL in rows 2 and 4, so ID orders them among themselves in both directions.
    EXPECT_EQ(Column("SELECT ID FROM ESPECIE ORDER BY MULTA, ID"), "3,1,2,4");
    EXPECT_EQ(Column("SELECT ID FROM ESPECIE ORDER BY MULTA DESC, ID"), "2,4,1,3");
}

TEST_P(DataSetTest, AUniDirectionalQueryReadsForwardKeepingOneRecord) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.UniDirectional = true;
    q.SQL.SetText("SELECT ID, CRIADO, 'x' || ID EXPR FROM ESPECIE ORDER BY ID");
    q.Open();
    std::vector<std::string> rows;
    // First is accepted while the query still stands on its first record; after the loop it
    // raises, as that record is no longer kept.
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back(q.FieldByName("EXPR")->AsString() + "@" + q.FieldByName("CRIADO")->AsString());
    EXPECT_EQ(rows, (std::vector<std::string>{"x1@05/03/2024", "x2@", "x3@31/12/2024 10:30:00"}));
    EXPECT_EQ(q.FieldByName("CRIADO")->ClassName(), "TDateTimeField");
    EXPECT_THROW(q.Prior(), EDatabaseError);
    EXPECT_THROW(q.First(), EDatabaseError);
    EXPECT_THROW(q.Edit(), EDatabaseError);
    q.Close();
    q.Open(); // opens afresh
    EXPECT_EQ(q.FieldByName("ID")->AsInteger(), 1);
}

// Integers are read and written in 64 bits whatever the declared precision: a value the column
// should not hold shows as it is, never as another number.
TEST_F(SqliteDbFixture, IntegersKeepTheir64Bits) {
    Exec("CREATE TABLE BILL (NUMERO NUMBER(8), SERIE NUMBER(2), VALOR INTEGER)");
    // Each value would change if cut to fewer bits: 4294968297 is 2^32 + 1001 and would read 1001
    // in 32 bits, 65537 would read 1 in 16, and -2^32 would read 0 in 32.
    Exec("INSERT INTO BILL VALUES (4294968297, 65537, -4294967296)");
    // All three lie outside the 64-bit range, which ends near 9.22e18 either way.
    Exec("INSERT INTO BILL VALUES (1e300, -1e19, 9.3e18)");
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT NUMERO, SERIE, VALOR FROM BILL");
    for (bool forward : {false, true}) {
        SCOPED_TRACE(forward ? "unidirectional" : "buffered");
        // The reading mode is changed only while the query is closed, then takes effect at Open.
        q.Close();
        q.UniDirectional = forward;
        q.Open();
        EXPECT_EQ(q.Fields()[0]->AsString(), "4294968297");
        EXPECT_EQ(q.Fields()[0]->AsLargeInt(), 4294968297LL);
        EXPECT_EQ(q.Fields()[1]->DisplayText(), "65537");
        EXPECT_EQ(q.Fields()[2]->AsLargeInt(), -4294967296LL);
        // Beyond 64 bits: the number as it is, and a clear error for an integer reading.
        q.Next();
        ASSERT_FALSE(q.Eof());
        EXPECT_EQ(q.Fields()[0]->AsFloat(), 1e300);
        EXPECT_THROW(q.Fields()[0]->AsInteger(), EDatabaseError);
        EXPECT_THROW(q.Fields()[1]->AsLargeInt(), EDatabaseError);
        EXPECT_THROW(q.Fields()[2]->AsLargeInt(), EDatabaseError);
    }
    q.Close();
    q.UniDirectional = false;
    q.Open();
    q.Edit();
    // 2^33 + 1 here and 2^32 + 1 below would both turn into 1 if a write went through 32 bits.
    q.Fields()[0]->SetValue(Variant(int64_t{8589934593}));
    q.Fields()[1]->SetAsString("4294967297");
    EXPECT_EQ(q.Fields()[0]->AsLargeInt(), 8589934593LL);
    EXPECT_EQ(q.Fields()[1]->AsString(), "4294967297");
    // A write out of range raises a conversion error, while the readings above raise a database
    // error.
    EXPECT_THROW(q.Fields()[0]->SetValue(Variant(1e300)), EConvertError);
}

// The TEST_P bodies run only through this instantiation; the TEST_F ones do not need it.
INSTANTIATE_FOR_EACH_ENGINE(DataSetTest);
