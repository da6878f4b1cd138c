// The plug-in reads its grid translation file from the folder of the running program, whatever
// the working folder, and a file it cannot use counts as absent. Each case copies the probe host
// into a folder of its own and runs it from another folder that holds a decoy file.
#include "host/app/PluginPath.h"
#include "host/tests/ProgramRun.h"
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const char* const kFileName = "traducaodevexpress.ini";

void Write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class GridTranslationFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The build puts the probe beside this test program.
        probePath = fs::path(ExecutablePath()).parent_path() / "grid_texts_probe";
        ASSERT_TRUE(fs::exists(probePath)) << probePath;
        root = fs::path(::testing::TempDir()) / ("karvo-grid-texts-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "program");
        fs::create_directories(root / "work");
        fs::copy_file(probePath, root / "program" / "host");
        Write(root / "work" / kFileName, "[Decoy]\nscxGridGroupByBoxCaption=from the working folder\n");
    }
    void TearDown() override { fs::remove_all(root); }

    ProgramResult Run() {
        // The copy finds the platform's libraries where the original lives.
        return RunProgram({{(root / "program" / "host").string()},
                           (root / "work").string(),
                           "",
                           {"LD_LIBRARY_PATH=" + probePath.parent_path().string()}});
    }

    fs::path probePath, root;
};
} // namespace

TEST_F(GridTranslationFile, IsReadBesideTheRunningProgramAndAnUnusableOneCountsAsAbsent) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& file)> make;
        const char* caption;
    } cases[] = {
        {"no file beside the program", [](const fs::path&) {}, "<built-in>"},
        {"two languages: the second",
         [](const fs::path& f) {
             Write(f, "[English]\nscxGridGroupByBoxCaption=Drag here\n"
                      "[Português]\nscxGridGroupByBoxCaption=Arraste aqui\n");
         },
         "Arraste aqui"},
        {"one language: that one",
         [](const fs::path& f) {
             Write(f, "; grid texts\n[Español]\nscxGridGroupByBoxCaption=Arrastre aquí\n");
         },
         "Arrastre aquí"},
        {"no language section",
         [](const fs::path& f) { Write(f, "; only a comment\nscxGridGroupByBoxCaption=sem seção\n"); },
         "<built-in>"},
        {"an empty file", [](const fs::path& f) { Write(f, ""); }, "<built-in>"},
        {"a folder of that name", [](const fs::path& f) { fs::create_directory(f); }, "<built-in>"},
        // A regular file whose reading fails, even for the superuser.
        {"a file that cannot be read", [](const fs::path& f) { fs::create_symlink("/proc/self/mem", f); },
         "<built-in>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = root / "program" / kFileName;
        fs::remove_all(file);
        c.make(file);
        const ProgramResult r = Run();
        EXPECT_EQ(r.Status, 0) << r.Errors;
        EXPECT_EQ(r.Output, std::string(c.caption) + "\n");
    }
}
