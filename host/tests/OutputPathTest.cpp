// Where the print command writes: never over its own database, and in the preview folder only
// fresh regular files of its own.
#include "HostFolderFixture.h"
#include "rtl/Exceptions.h"
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Reads byte for byte, without newline translation. A file that cannot be opened gives an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        names.insert(e.path().filename().string());
    return names;
}

// Compares the eight-byte PNG signature at the start of the file. It contains no zero byte, so the
// plain string literal carries all of it.
bool IsPng(const fs::path& path) {
    return ReadFile(path).rfind("\x89PNG\r\n\x1a\n", 0) == 0;
}

class OutputPath : public HostFolder {
  protected:
    // Throws whatever PrintCommand throws, so each test can state whether the job must be refused.
    void Print(const std::string& to, const std::string& out, const std::string& bills = "1") {
        std::ostringstream ignored;
        PrintCommand({"valdrin", "--db", db, "--bills", bills, "--to", to, "--out", out}, ignored);
    }
};
} // namespace

TEST_F(OutputPath, TheDatabaseFileIsNeverTheOutputWhateverItsSpelling) {
    const std::string before = ReadFile(db);
    // A symbolic link has another path but leads to the same file. A hard link is a second name of
    // equal rank, which comparing resolved paths cannot detect; the file's identity has to be
    // compared.
    fs::create_symlink(db, folder / "link.db");
    fs::create_hard_link(db, folder / "hard.db");
    fs::create_directories(folder / "sub");
    const struct {
        std::string out, to;
    } cases[] = {
        {db, "items"},
        {(folder / "." / "demo.db").string(), "escp"},
        {(folder / "sub" / ".." / "demo.db").string(), "pdf"},
        {(folder / "link.db").string(), "items"},
        {(folder / "hard.db").string(), "escp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_THROW(Print(c.to, c.out), Exception);
        // Checked after each attempt, because a refusal that came after the file was opened for
        // writing would already have emptied it.
        EXPECT_TRUE(ReadFile(db) == before); // (no dump of the whole file)
    }
    // The database still opens and holds its 11 bills.
    EXPECT_EQ(Run(SqlCommand, {"--db", db, "SELECT COUNT(*) N FROM KARVO_FIS.CONHECIMENTO_TRANSPORTE"}),
              "N\n11\n");
}

TEST_F(OutputPath, ThePreviewFolderLosesTheStalePagesOfALongerJobAndKeepsOtherFiles) {
    const fs::path preview = folder / "preview";
    fs::create_directories(preview);
    for (const char* name :
         {"page-1.png", "page-2.png", "page-3.png", "page-10.png", "page-x.png", "notes.txt"})
        std::ofstream(preview / name) << "old";
    // Two bills make two pages, so page-3 and page-10 are stale and go. The name page-x has no
    // number and notes.txt is no page, so both stay.
    Print("preview", preview.string(), "1,2");
    EXPECT_EQ(Entries(preview),
              (std::set<std::string>{"page-1.png", "page-2.png", "page-x.png", "notes.txt"}));
    // These two held "old" before, so the signature proves that they were replaced.
    EXPECT_TRUE(IsPng(preview / "page-1.png"));
    EXPECT_TRUE(IsPng(preview / "page-2.png"));
    EXPECT_EQ(ReadFile(preview / "notes.txt"), "old");
}

// The first, second and fourth cases must be refused. The hard link is allowed, but the page has
// to become a new file: writing into the existing one would change the victim as well.
TEST_F(OutputPath, ThePreviewNeverWritesThroughALink) {
    const fs::path preview = folder / "preview", victim = folder / "victim.txt",
                   elsewhere = folder / "elsewhere";
    const struct {
        const char* what;
        std::function<void()> make;
        bool refused;
    } cases[] = {
        {"a page that links to another file", [&] { fs::create_symlink(victim, preview / "page-1.png"); },
         true},
        {"a stale page that links to another file",
         [&] { fs::create_symlink(victim, preview / "page-4.png"); }, true},
        {"a page that is a second name of another file",
         [&] { fs::create_hard_link(victim, preview / "page-1.png"); }, false},
        {"a folder that links to another folder",
         [&] {
             // The folder is still empty at this point, so remove can delete it and free its name
             // for the link.
             fs::remove(preview);
             fs::create_symlink(elsewhere, preview);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all deletes a symbolic link itself and not the folder behind it, so the previous
        // case's link does no harm here.
        fs::remove_all(preview);
        fs::remove_all(elsewhere);
        fs::create_directories(preview);
        fs::create_directories(elsewhere);
        // Opening the stream truncates the file, so every case starts with the same content.
        std::ofstream(victim) << "not a page";
        c.make();
        if (c.refused) {
            EXPECT_THROW(Print("preview", preview.string()), Exception);
        } else {
            EXPECT_NO_THROW(Print("preview", preview.string()));
        }
        // Holds whether the job was refused or not: the victim keeps its text and nothing appears
        // in the linked folder.
        EXPECT_EQ(ReadFile(victim), "not a page");
        EXPECT_TRUE(fs::is_empty(elsewhere));
        if (!c.refused) {
            EXPECT_TRUE(IsPng(preview / "page-1.png"));
        }
    }
}
