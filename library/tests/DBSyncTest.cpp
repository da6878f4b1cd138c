#include "PluginFixture.h"
#include "db/Params.h"
#include "db/Session.h"
#include "rtl/Exceptions.h"

TEST_F(PluginFixture, SessionRowsBecomeTheLibraryDatabaseParametersAndAreConsumed) {
    // A row of another name, which only contains the marker later on, stays.
    Exec("insert into karvo.karvo_session (name, c_value, n_value) values ('USER*BDE*X', 'keep', 0)");
    plugin->Sync(*host, {{"SERVER NAME", "karvo-prod"}, {"*BDE*DEFAULT COMPANY", "4"}, {"LANGUAGE", "3"}});
    EXPECT_EQ(LibraryDatabase().Params.ToVector(),
              (std::vector<std::string>{"SERVER NAME=karvo-prod", "DEFAULT COMPANY=4", "LANGUAGE=3"}));
    EXPECT_EQ(SessionRows(), (std::vector<std::string>{"USER*BDE*X"}));
    EXPECT_EQ(ActiveLanguage(), 3);
    // The library runs on the host's connection and transaction.
    EXPECT_EQ(LibraryDatabase().Handle(), host->Handle());
}

TEST_F(PluginFixture, ASecondSyncWithoutRowsEmptiesTheParametersAndFallsBackToPortuguese) {
    Sync({{"LANGUAGE", "2"}});
    EXPECT_EQ(ActiveLanguage(), 2);
    plugin->Sync(*host, {});
    EXPECT_EQ(LibraryDatabase().Params.Count(), 0);
    EXPECT_EQ(ActiveLanguage(), 1);
}

TEST_F(PluginFixture, ALanguageThatIsNotANumberSelectsPortuguese) {
    Sync({{"LANGUAGE", "x"}});
    EXPECT_EQ(ActiveLanguage(), 1);
}

TEST_F(PluginFixture, AHandleOfAnotherSessionIsRefusedAndReachesTheHost) {
    TSession other(nullptr, "Other");
    TDatabase foreign(nullptr, &other);
    foreign.SetDatabaseName("FOREIGN");
    foreign.DriverName = "ORACLE";
    foreign.Open();
    EXPECT_THROW(plugin->Sync(foreign, {}), EDBEngineError);
}

// On a server each host connection has session rows of its own: DBSync takes the company and the
// language its host wrote, never those another connection left for its own DBSync.
class DBSyncOnServer : public PluginFixture {
  protected:
    Engine HostEngine() const override { return Engine::PostgreSql; }
};

TEST_F(DBSyncOnServer, TakesOnlyTheRowsOfItsHostsConnection) {
    auto other = OtherConnection();
    TParams none;
    other->Execute(
        "insert into karvo.karvo_session (name, c_value, n_value) values ('*BDE*LANGUAGE', '2', 1)", none);
    plugin->Sync(*host, {{"DEFAULT COMPANY", "4"}, {"LANGUAGE", "3"}});
    EXPECT_EQ(LibraryDatabase().Params.ToVector(),
              (std::vector<std::string>{"DEFAULT COMPANY=4", "LANGUAGE=3"}));
    EXPECT_EQ(ActiveLanguage(), 3);
    auto left = other->Execute("select c_value from karvo.karvo_session where name like '*BDE*%'", none);
    ASSERT_TRUE(left->Next());
    EXPECT_EQ(VarToStr(left->Value(0)), "2");
    EXPECT_FALSE(left->Next());
}
