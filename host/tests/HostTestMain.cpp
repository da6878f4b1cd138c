// The host program's commands, run in this process.
#include "vcl/ModuleApplication.h"
#include <gtest/gtest.h>

TApplication* Application = nullptr;

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
