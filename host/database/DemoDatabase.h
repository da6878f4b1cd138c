#pragma once
// A demo database file for the host program: schema, host routines' data and demo rows.
#include "HostDbSettings.h"
#include <string>

namespace hostdb {

// Creates the file at path with CreateSchema and LoadDemoData in one transaction. An existing
// file is replaced only when overwrite is set; otherwise EDatabaseError says so and the file is
// left alone. On failure no partial file remains.
void CreateDemoDatabase(const std::string& path, const HostDbSettings& settings, bool overwrite);

} // namespace hostdb
