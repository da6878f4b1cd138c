#pragma once
// A folder of its own with a demo database made by init-db, removed afterwards.
#include "host/app/Commands.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

class HostFolder : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Runs a command that must succeed and returns what it wrote.
    std::string Run(int (*command)(const Arguments&, std::ostream&), const Arguments& args);
    std::filesystem::path folder;
    std::string db;
};
