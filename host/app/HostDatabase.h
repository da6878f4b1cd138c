#pragma once
// The host's own database: the host database kit's routines on every connection, and the database
// object named "KARVO" the host works with.
#include "db/Database.h"
#include <memory>
#include <string>

#include "host/database/HostDbSettings.h"
#include <functional>

// Installs the host database routines on every new connection of the embedded engine (once).
void InstallHostDatabaseRoutines();
// Where new connections take the host database's settings from (by default, the environment).
void SetHostDatabaseSettings(std::function<hostdb::HostDbSettings()> provider);
// Opens the host's database on a file (or ":memory:").
std::unique_ptr<TDatabase> OpenHostDatabase(const std::string& path,
                                            const std::string& databaseName = "KARVO");
// A fresh in-memory host database with the schema and the demo data (for tests).
std::unique_ptr<TDatabase> OpenDemoMemoryDatabase(const std::string& databaseName = "KARVO");
inline constexpr const char* kHostDatabaseName = "KARVO";
