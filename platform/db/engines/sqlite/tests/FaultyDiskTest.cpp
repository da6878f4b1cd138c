// The embedded engine on a disk that fails at each write point of a transaction in turn: the
// failure is an error of the data layer, the file holds what it held before the transaction, and
// the same connection writes again at once.
#include "FaultyDisk.h"
#include "DatabaseContents.h"
#include "db/Driver.h"
#include "db/Params.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

class FaultyDiskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TStringList params;
        params.Add("SERVER NAME=" + file_);
        db_ = CreateDriver("ORACLE")->Connect(nullptr, params);
        Run("CREATE TABLE NOTE (ID NUMBER(9) PRIMARY KEY, TEXT VARCHAR2(400))");
        Run("INSERT INTO NOTE (ID, TEXT) VALUES (1, 'first')");
    }
    void TearDown() override {
        db_.reset();
        for (const char* suffix : {"", "-journal"})
            std::filesystem::remove(file_ + suffix);
    }
    void Run(const std::string& sql) { db_->Execute(sql, TParams()); }

    // Writes rows `first`..`first + 40` with texts long enough to span several pages, in one
    // transaction.
    void Save(int first) {
        db_->StartTransaction();
        try {
            for (int id = first; id < first + 40; ++id)
                Run("INSERT INTO NOTE (ID, TEXT) VALUES (" + std::to_string(id) + ", RPAD('x', 300, 'y'))");
            Run("UPDATE NOTE SET TEXT = 'changed' WHERE ID = 1");
            db_->Commit();
        } catch (...) {
            if (db_->InTransaction()) db_->Rollback();
            throw;
        }
    }

    FaultyDisk disk_; // before the connection: it writes through the disk
    std::string file_ = ::testing::TempDir() + "faulty_disk_" + std::to_string(::getpid()) + ".db";
    std::unique_ptr<DbConnection> db_;
};

TEST_F(FaultyDiskTest, EachFailingWritePointLeavesTheFileAsItWasAndTheNextSaveWorks) {
    disk_.Arm(0);
    int first = 100;
    Save(first);
    const int64_t points = disk_.WritePoints();
    ASSERT_GT(points, 3);
    for (int64_t failAt = 1; failAt <= points; ++failAt) {
        SCOPED_TRACE("write point " + std::to_string(failAt) + " of " + std::to_string(points));
        Run("DELETE FROM NOTE WHERE ID >= 100");
        Run("UPDATE NOTE SET TEXT = 'first' WHERE ID = 1");
        const std::string before = DatabaseContents(file_);
        disk_.Arm(failAt);
        EXPECT_THROW(Save(first), EDatabaseError);
        EXPECT_TRUE(disk_.Failed());
        disk_.Arm(0);
        EXPECT_FALSE(db_->InTransaction());
        EXPECT_EQ(ChangedLines(before, DatabaseContents(file_)), "");
        Save(first);
        auto cursor = db_->Execute("SELECT COUNT(*) FROM NOTE", TParams());
        ASSERT_TRUE(cursor->Next());
        EXPECT_EQ(cursor->Value(0).AsInt64(), 41);
    }
    RecordProperty("write_points", static_cast<int>(points));
}

} // namespace
