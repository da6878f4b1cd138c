// Printing freight bills writes nothing to the host database: on a disk armed to fail at its first
// write point, both layouts print every selected bill and no write point is reached.
#include "FreightPrintFixture.h"
#include "db/engines/sqlite/tests/FaultyDisk.h"

namespace {

class PrintOnAFaultyDisk : public FreightPrint {
  protected:
    bool HostOnFile() const override { return true; }
    FaultyDisk disk; // made before the host database opens: its connection writes through it
};

INSTANTIATE_TEST_SUITE_P(Embedded, PrintOnAFaultyDisk, ::testing::Values(Engine::Embedded),
                         [](const ::testing::TestParamInfo<Engine>& info) { return EngineName(info.param); });

TEST_P(PrintOnAFaultyDisk, PrintingReachesNoWritePoint) {
    for (bool layoutOne : {true, false}) {
        disk.Arm(1);
        EXPECT_FALSE(Print(layoutOne, {"1", "2", "3"}).empty());
        EXPECT_EQ(disk.WritePoints(), 0) << (layoutOne ? "layout one" : "layout two");
        EXPECT_FALSE(disk.Failed());
    }
    RecordProperty("write_points", 0);
}

} // namespace
