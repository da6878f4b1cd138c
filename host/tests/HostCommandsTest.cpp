#include "host/app/Commands.h"
#include "rtl/Exceptions.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {
// A demo database file made by init-db, removed afterwards.
class HostCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = std::filesystem::path(::testing::TempDir()) / ("karvo-host-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        db = (folder / "demo.db").string();
        std::ostringstream out;
        ASSERT_EQ(InitDbCommand({db}, out), 0);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Run(int (*command)(const Arguments&, std::ostream&), const Arguments& args) {
        std::ostringstream out;
        EXPECT_EQ(command(args, out), 0);
        return out.str();
    }
    std::filesystem::path folder;
    std::string db;
};
} // namespace

TEST_F(HostCommands, InitDbRefusesToOverwriteUnlessAsked) {
    std::ostringstream out;
    EXPECT_THROW(InitDbCommand({db}, out), Exception);
    EXPECT_EQ(InitDbCommand({db, "--force"}, out), 0);
}

TEST_F(HostCommands, SqlPrintsRowsWithAHeaderOrTheRowsAffected) {
    EXPECT_EQ(Run(SqlCommand,
                  {"--db", db, "SELECT CODIGO_BANCO, NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 341"}),
              "CODIGO_BANCO\tNOME\n341\tItaú Unibanco S.A.\n");
    EXPECT_EQ(Run(SqlCommand,
                  {"--db", db, "UPDATE KARVO_FIN.BANCO SET NOME = NOME WHERE CODIGO_BANCO IN (341, 399)"}),
              "2 row(s) affected\n");
    std::ostringstream out;
    EXPECT_THROW(SqlCommand({"--db", db, "SELECT * FROM KARVO_FIN.TABELA_INEXISTENTE"}, out), EDatabaseError);
    EXPECT_THROW(SqlCommand({"--db", (folder / "missing.db").string(), "SELECT 1 FROM DUAL"}, out),
                 Exception);
}

TEST_F(HostCommands, BillsListTheKeyFirstAndEveryColumn) {
    std::istringstream lines(Run(BillsCommand, {"--db", db}));
    std::string header, first;
    std::getline(lines, header);
    std::getline(lines, first);
    EXPECT_EQ(header.substr(0, header.find('\t')), "SEQUENCIAL_CTRC");
    EXPECT_NE(header.find("\tOBSERVACAO"), std::string::npos);
    EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), std::count(first.begin(), first.end(), '\t'));
}

TEST_F(HostCommands, PrintWritesTheItemsOfTheChosenBillsAndRefusesUnknownKeys) {
    const std::string items = (folder / "items.txt").string();
    Run(PrintCommand, {"valdrin", "--db", db, "--bills", "2,1", "--to", "items", "--out", items});
    std::ifstream in(items);
    std::string line;
    std::set<std::string> pages;
    while (std::getline(in, line))
        pages.insert(line.substr(0, line.find('\t')));
    EXPECT_EQ(pages, (std::set<std::string>{"1", "2"}));

    const std::string none = (folder / "none.txt").string();
    std::ostringstream out;
    EXPECT_THROW(
        PrintCommand({"torvessa", "--db", db, "--bills", "1,999", "--to", "items", "--out", none}, out),
        Exception);
    EXPECT_FALSE(std::filesystem::exists(none));
}
