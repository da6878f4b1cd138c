// The karvo-host program as a user runs it: what reaches standard output, standard error and the
// exit status.
#include "HostFolderFixture.h"
#include "ProgramRun.h"
#include "host/app/PluginPath.h"
#include <fstream>

namespace {
// Starts the real program in a process of its own, with the fixture's folder and database, so that
// exit status and both output streams can be checked.
class HostProgram : public HostFolder {
  protected:
    // The arguments are taken by value because the program's path is put in front of them. An
    // empty standardOutput leaves the output to be captured in the result, while a path such as
    // /dev/full sends it there.
    ProgramResult Host(Arguments args, const std::string& standardOutput = "",
                       std::vector<std::string> environment = {}) {
        // The build puts the program beside this test program.
        args.insert(args.begin(),
                    (std::filesystem::path(ExecutablePath()).parent_path() / "karvo-host").string());
        return RunProgram({args, folder.string(), standardOutput, std::move(environment)});
    }
    Arguments Print(const std::string& to, const std::string& out = "") {
        Arguments args = {"print", "valdrin", "--db", db, "--bills", "1,2", "--to", to};
        // Without a file name the option is left out altogether, and the items go to standard
        // output.
        if (!out.empty()) args.insert(args.end(), {"--out", out});
        return args;
    }
};
} // namespace

TEST_F(HostProgram, AnOutputThatCannotBeWrittenFailsOnStandardError) {
    const std::string file = (folder / "a-file").string();
    // Shows that the database can be read and the query works, so the failures below come from the
    // output alone.
    Run(SqlCommand, {"--db", db, "SELECT 1 X FROM DUAL"});
    // An ordinary file under this name stands where the preview would need a folder.
    std::ofstream(file) << "x";
    const struct {
        const char* what;
        Arguments args;
        std::string standardOutput;
    } cases[] = {
        {"items into a missing folder", Print("items", (folder / "missing" / "items.txt").string()), ""},
        {"items into a directory", Print("items", folder.string()), ""},
        {"items onto a full disk", Print("items", "/dev/full"), ""},
        {"printer bytes onto a full disk", Print("escp", "/dev/full"), ""},
        {"a PDF onto a full disk", Print("pdf", "/dev/full"), ""},
        {"a preview into a file", Print("preview", file), ""},
        {"items to a full standard output", Print("items"), "/dev/full"},
        {"rows to a full standard output", {"sql", "--db", db, "SELECT 1 X FROM DUAL"}, "/dev/full"},
        {"the bill list to a full standard output", {"bills", "--db", db}, "/dev/full"},
    };
    // Each case has to end with status 1 and a message that starts with the program's name. On
    // Linux /dev/full accepts being opened and then fails every write with "no space left", so
    // these cases test errors that appear only while writing or flushing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult r = Host(c.args, c.standardOutput);
        EXPECT_EQ(r.Status, 1);
        // rfind with position 0 matches only at the very start, so 0 means that the message begins
        // with this prefix.
        EXPECT_EQ(r.Errors.rfind("karvo-host: ", 0), 0u) << r.Errors;
        EXPECT_EQ(r.Output, ""); // nothing mixed into the data
    }
}

TEST_F(HostProgram, PdfAndPreviewOutputsEndCleanUnderTheLeakChecker) {
    // A build with the leak checker reports at exit; the font library's lifelong caches must not count.
    const std::vector<std::string> leakCheck = {"ASAN_OPTIONS=detect_leaks=1:abort_on_error=1"};
    const std::string pdf = (folder / "bills.pdf").string(), preview = (folder / "preview").string();
    for (const Arguments& args : {Print("pdf", pdf), Print("preview", preview)}) {
        // Index 7 is the value after --to, so the trace reads "pdf" or "preview".
        SCOPED_TRACE(args[7]);
        const ProgramResult r = Host(args, "", leakCheck);
        EXPECT_EQ(r.Status, 0);
        EXPECT_EQ(r.Errors, "");
    }
    EXPECT_TRUE(std::filesystem::file_size(pdf) > 0);
    // Two bills were printed, so a second page must exist.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(preview) / "page-2.png"));
}

TEST_F(HostProgram, AnErrorMessageShowsWhatItQuotesEscaped) {
    // The statement holds a raw ESC byte, and the error message quotes the statement's text.
    const ProgramResult r = Host({"sql", "--db", db, "SELECT \x1b[31m FROM DUAL"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Errors.find("\\x1b[31m"), std::string::npos) << r.Errors;
    // Finding the escaped form is not enough: the raw byte must be absent too, or the message
    // could still recolour a terminal.
    EXPECT_EQ(r.Errors.find('\x1b'), std::string::npos);
}

TEST_F(HostProgram, ServeRefusesAPrintTimeLimitThatIsNotAWholeNumberOfSeconds) {
    // Each value breaks the rule in its own way: 0 lies just below the range, -5 is negative, 1.5
    // is not whole, and 86401 is one more than the 86400 allowed.
    for (const char* limit : {"0", "-5", "1.5", "86401"}) {
        const ProgramResult r =
            Host({"serve", "--db", db}, "", {std::string("KARVO_PRINT_TIMEOUT=") + limit});
        EXPECT_EQ(r.Status, 1) << limit;
        EXPECT_NE(r.Errors.find("KARVO_PRINT_TIMEOUT needs a whole number of seconds from 1 to 86400"),
                  std::string::npos)
            << r.Errors;
    }
}
