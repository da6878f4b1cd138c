/*
 * Gives each test an empty folder with a newly built demo.db, and deletes the folder when the test
 * ends.
 */
#include "HostFolderFixture.h"
#include <sstream>
#include <unistd.h>

void HostFolder::SetUp() {
    folder = std::filesystem::path(::testing::TempDir()) /
             ("karvo-host-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an interrupted run with the same process id would hold a demo.db, which
    // init-db refuses to overwrite.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    db = (folder / "demo.db").string();
    std::ostringstream out;
    ASSERT_EQ(InitDbCommand({db}, out), 0);
}

void HostFolder::TearDown() {
    std::filesystem::remove_all(folder);
}

std::string HostFolder::Run(int (*command)(const Arguments&, std::ostream&), const Arguments& args) {
    std::ostringstream out;
    EXPECT_EQ(command(args, out), 0);
    return out.str();
}
