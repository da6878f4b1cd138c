#include "rtl/ProcessState.h"
#include <gtest/gtest.h>
#include <thread>

// Each freeze happens in a death test's own child process: the freeze cannot be undone.
TEST(ProcessStateDeathTest, WritesOnlyOnTheMainThreadAndDuringSetupOnceFrozen) {
    AssertProcessSetup("a registry"); // starting: allowed

    EXPECT_DEATH(
        {
            std::thread other([] { AssertProcessSetup("a registry"); });
            other.join();
        },
        "fatal: a registry written off the main thread");

    EXPECT_DEATH(
        {
            FreezeProcessState();
            AssertProcessSetup("a registry");
        },
        "fatal: a registry written after the start, outside a library's load or unload");

    EXPECT_EXIT(
        {
            FreezeProcessState();
            {
                TProcessSetup loading;
                AssertProcessSetup("a registry");
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");

    EXPECT_DEATH(
        {
            FreezeProcessState();
            { TProcessSetup loading; }
            AssertProcessSetup("a registry");
        },
        "outside a library's load or unload");

    // A registration deferred to its first use runs on the thread that reads first.
    EXPECT_EXIT(
        {
            FreezeProcessState();
            std::thread reader([] {
                TDeferredSetup firstUse;
                AssertProcessSetup("a registry");
            });
            reader.join();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");

    EXPECT_DEATH(
        {
            std::thread other([] { TProcessSetup loading; });
            other.join();
        },
        "fatal: process state written off the main thread");
}
