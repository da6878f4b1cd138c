#pragma once
// The host's side of a test: an in-memory host database with demo data, the scripted screen as the
// user, and the built plug-in loaded the way the host loads it.
#include "host/app/HostDatabase.h"
#include "host/loader/PluginLibrary.h"
#include "vcl/ScriptedScreenDriver.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TsiLangDispatcher;

class PluginFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // DBSync with these session parameters (LANGUAGE, DEFAULT COMPANY, ...).
    void Sync(const std::vector<std::pair<std::string, std::string>>& parameters = {{"LANGUAGE", "1"}});
    // The library's database (it lives in the process's default session).
    TDatabase& LibraryDatabase() const;
    int ActiveLanguage() const;
    std::vector<std::string> SessionRows(); // names of karvo.karvo_session, by n_value
    void Exec(const std::string& sql);
    int Count(const std::string& sql);

    std::unique_ptr<TDatabase> host;
    std::unique_ptr<TScriptedScreenDriver> screen;
    std::unique_ptr<PluginLibrary> plugin;
};

std::string BuiltPluginPath();
