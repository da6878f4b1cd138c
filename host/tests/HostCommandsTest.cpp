/*
 * Runs the host's commands as plain function calls against the demo database and compares the text
 * they write, the exceptions they raise and the files they leave. Run is used where a command has
 * to succeed; a command that should fail is called directly, so that its exception reaches the
 * test. Two helpers serve the test of a failed rebuild: FileSizeLimit makes large writes fail
 * while it is in scope, and Entries lists a folder so that a leftover file shows up.
 */
#include "HostFolderFixture.h"
#include "rtl/Exceptions.h"
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>

using HostCommands = HostFolder;

TEST_F(HostCommands, InitDbRefusesToOverwriteUnlessAsked) {
    std::ostringstream out;
    // The fixture has already created this file, so the plain command finds it in its way.
    EXPECT_THROW(InitDbCommand({db}, out), Exception);
    EXPECT_EQ(InitDbCommand({db, "--force"}, out), 0);
}

TEST_F(HostCommands, SqlPrintsRowsWithAHeaderOrTheRowsAffected) {
    EXPECT_EQ(Run(SqlCommand,
                  {"--db", db, "SELECT CODIGO_BANCO, NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 341"}),
              "CODIGO_BANCO\tNOME\n341\tItaú Unibanco S.A.\n");
    // Setting NOME to itself changes no data, yet both matched rows count as affected.
    EXPECT_EQ(Run(SqlCommand,
                  {"--db", db, "UPDATE KARVO_FIN.BANCO SET NOME = NOME WHERE CODIGO_BANCO IN (341, 399)"}),
              "2 row(s) affected\n");
    std::ostringstream out;
    EXPECT_THROW(SqlCommand({"--db", db, "SELECT * FROM KARVO_FIN.TABELA_INEXISTENTE"}, out), EDatabaseError);
    // A database file that does not exist is an error of its own, before any SQL could matter.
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
    // Equal tab counts mean that the first row has as many fields as the header, empty ones
    // included.
    EXPECT_EQ(std::count(header.begin(), header.end(), '\t'), std::count(first.begin(), first.end(), '\t'));
}

TEST_F(HostCommands, PrintWritesTheItemsOfTheChosenBillsAndRefusesUnknownKeys) {
    const std::string items = (folder / "items.txt").string();
    Run(PrintCommand, {"valdrin", "--db", db, "--bills", "2,1", "--to", "items", "--out", items});
    std::ifstream in(items);
    std::string line;
    // The text before the first tab names the page. A set drops the repeats from several items of
    // one page and ignores the order, so asking for bills "2,1" still compares equal to 1 and 2.
    std::set<std::string> pages;
    while (std::getline(in, line))
        pages.insert(line.substr(0, line.find('\t')));
    EXPECT_EQ(pages, (std::set<std::string>{"1", "2"}));

    const std::string none = (folder / "none.txt").string();
    std::ostringstream out;
    // Bill 1 exists and 999 does not: one unknown key refuses the whole job, and the output file
    // must not even be created.
    EXPECT_THROW(
        PrintCommand({"torvessa", "--db", db, "--bills", "1,999", "--to", "items", "--out", none}, out),
        Exception);
    EXPECT_FALSE(std::filesystem::exists(none));
}

namespace {
// Writes beyond `bytes` fail as on a full disk (for every user, the superuser included).
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard limit stays, which lets the destructor raise
        // the soft one again without privileges.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit returns
        // an error that the command can handle.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

std::set<std::string> Entries(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}
} // namespace

TEST_F(HostCommands, InitDbForceKeepsTheOldFileWhenTheNewOneCannotBeBuilt) {
    const Arguments marked = {"--db", db, "SELECT NOME FROM KARVO_FIN.BANCO WHERE CODIGO_BANCO = 341"};
    // The marked name tells the old database from a rebuilt one, whose bank 341 has its original
    // name again.
    Run(SqlCommand,
        {"--db", db, "UPDATE KARVO_FIN.BANCO SET NOME = 'BANCO MARCADO' WHERE CODIGO_BANCO = 341"});
    {
        // The limit covers 16 * 1024 = 16384 bytes per file and ends with this block, so the
        // queries and the second init-db below run without it.
        FileSizeLimit limit(16 * 1024);
        std::ostringstream out;
        EXPECT_ANY_THROW(InitDbCommand({db, "--force"}, out));
    }
    EXPECT_EQ(Run(SqlCommand, marked), "NOME\nBANCO MARCADO\n");
    // Comparing the whole folder, not just demo.db, also catches a temporary file under any other
    // name.
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"demo.db"})); // no half-built file left

    std::ostringstream out;
    EXPECT_EQ(InitDbCommand({db, "--force"}, out), 0);
    EXPECT_EQ(Run(SqlCommand, marked), "NOME\nItaú Unibanco S.A.\n"); // a new database
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"demo.db"}));
}

// Tab, line feed and backslash get short escapes and the other control characters get hexadecimal
// ones: char(27) becomes \x1b and char(155) becomes \x9b. Without this a value could break the
// tab-separated layout or send commands to a terminal.
TEST_F(HostCommands, ControlCharactersInValuesAreShownEscaped) {
    // ESC, BEL, TAB, LF, a backslash, DEL and the C1 control CSI (U+009B); a letter with an accent stays.
    EXPECT_EQ(
        Run(SqlCommand, {"--db", db,
                         "SELECT 'a' || char(27) || '[2J' || char(7) || 'b' || char(9) || 'c' || char(10) || "
                         "'d\\e' || char(127) || char(155) || 'é' X FROM DUAL"}),
        "X\na\\x1b[2J\\x07b\\tc\\nd\\\\e\\x7f\\x9bé\n");

    Run(SqlCommand, {"--db", db,
                     "UPDATE KARVO_FIS.CONHECIMENTO_TRANSPORTE SET OBSERVACAO = 'Obs' || char(27) || "
                     "']0;titulo' || char(7) || 'fim' WHERE SEQUENCIAL_CTRC = 1"});
    const std::string items = [&] {
        std::ostringstream out;
        EXPECT_EQ(PrintCommand({"valdrin", "--db", db, "--bills", "1", "--to", "items"}, out), 0);
        return out.str();
    }();
    for (const std::string& shown : {Run(BillsCommand, {"--db", db}), items}) {
        EXPECT_NE(shown.find("Obs\\x1b]0;titulo\\x07fim"), std::string::npos);
        // Tab and line feed are allowed because they separate fields and rows. Where char is
        // signed, the bytes of accented letters are negative, and c >= 0 keeps them from counting
        // as control characters.
        EXPECT_EQ(
            std::count_if(shown.begin(), shown.end(),
                          [](char c) { return (c >= 0 && c < 0x20 && c != '\t' && c != '\n') || c == 0x7F; }),
            0);
    }
}
