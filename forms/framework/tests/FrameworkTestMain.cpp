// The form framework tested in this process, without loading the plug-in.
#include "vcl/ModuleApplication.h"
#include <gtest/gtest.h>

TApplication* Application = nullptr;

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
