#pragma once
// The host's own database: the host database kit's routines on every connection, and the database
// object named "KARVO" the host works with.
#include "db/Database.h"
#include <memory>
#include <string>

#include "host/database/HostDbSettings.h"
#include <functional>

// Installs the host database routines on every new connection of the embedded engine, and tells
// every PostgreSQL connection's dialect the host's schemas and routines (once).
void InstallHostDatabaseRoutines();
// Whether `--db` names a PostgreSQL server (a postgresql:// URI or a libpq "key=value" string)
// rather than a database file.
bool IsServerDatabase(const std::string& db);
// Where files made beside the database go (print jobs, reports): the file's own path, or
// "karvo-host" in the working folder for a server.
std::string BesideDatabase(const std::string& db);
// Where new connections take the host database's settings from (by default, the environment).
void SetHostDatabaseSettings(std::function<hostdb::HostDbSettings()> provider);
// Opens the host's database on a file (or ":memory:") or a PostgreSQL server, with the settings'
// lock timeout when there is one; on a server, the session then enables the role KARVO_USER with
// the KARVO_ROLE_PASSWORD setting, when there is one (without it the server lets the session read
// only).
std::unique_ptr<TDatabase> OpenHostDatabase(const std::string& path,
                                            const std::string& databaseName = "KARVO");
// A fresh in-memory host database with the schema and the demo data (for tests).
std::unique_ptr<TDatabase> OpenDemoMemoryDatabase(const std::string& databaseName = "KARVO");
inline constexpr const char* kHostDatabaseName = "KARVO";
