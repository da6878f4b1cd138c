// init-db on a disk that fails at each write point of building the demo database in turn: the
// command fails with a message, leaves no new file behind, keeps an old one it was asked to replace
// as it was, and works when run again. A new file and a replaced one are built alike (a fresh file,
// renamed into place when replacing), so they take the failing points in turn: each build costs.
#include "HostFolderFixture.h"
#include "db/engines/sqlite/tests/DatabaseContents.h"
#include "db/engines/sqlite/tests/FaultyDisk.h"
#include "rtl/Exceptions.h"
#include <set>
#include <sstream>

namespace {

class InitDbOnAFaultyDisk : public HostFolder {
  protected:
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.insert(e.path().filename().string());
        return names;
    }
    FaultyDisk disk;
};

TEST_F(InitDbOnAFaultyDisk, EachFailingWritePointLeavesTheFolderAsItWas) {
    const std::string fresh = (folder / "fresh.db").string();
    std::ostringstream out;
    disk.Arm(0);
    ASSERT_EQ(InitDbCommand({fresh}, out), 0);
    const int64_t points = disk.WritePoints();
    ASSERT_GT(points, 0);
    std::filesystem::remove(fresh);
    const std::string before = DatabaseContents(db);
    const std::set<std::string> entries = Entries();
    for (int64_t failAt = 1; failAt <= points && !HasFailure(); ++failAt) {
        SCOPED_TRACE("write point " + std::to_string(failAt) + " of " + std::to_string(points));
        const Arguments args = failAt % 2 ? Arguments{fresh} : Arguments{db, "--force"};
        disk.Arm(failAt);
        try {
            InitDbCommand(args, out);
            ADD_FAILURE() << "init-db " << args[0] << " worked on a failing disk";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()), "");
        }
        EXPECT_TRUE(disk.Failed());
        disk.Arm(0);
        EXPECT_EQ(Entries(), entries);
        if (args.size() > 1) {
            EXPECT_EQ(ChangedLines(before, DatabaseContents(db)), "");
        }
    }
    // And on a sound disk again.
    EXPECT_EQ(InitDbCommand({fresh}, out), 0);
    EXPECT_EQ(InitDbCommand({db, "--force"}, out), 0);
    RecordProperty("write_points", static_cast<int>(points));
}

} // namespace
