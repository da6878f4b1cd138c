#pragma once
// How the host hands its session to the plug-in: as the ERP does once a user has entered a company,
// the session's current company is set (the listings head their pages with its logo), then DBSync
// takes the session rows.
#include <string>

class PluginLibrary;
class TDatabase;

// The demo host works in company 1.
inline constexpr int kHostCompany = 1;

void AttachPlugin(PluginLibrary& plugin, TDatabase& db, const std::string& serverName);
