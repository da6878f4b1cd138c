/*
 * Sets the company in the database session through a bound parameter, then passes the connection
 * and the session rows to the plug-in, so the company is already current when Sync runs.
 */
#include "PluginSession.h"
#include "db/Database.h"
#include "db/Query.h"
#include "host/loader/PluginLibrary.h"

void AttachPlugin(PluginLibrary& plugin, TDatabase& db, const std::string& serverName) {
    TQuery company;
    company.DatabaseName = db.DatabaseName();
    company.SQL.Add("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;");
    company.ParamByName("empresa").SetAsInteger(kHostCompany);
    company.ExecSQL();
    plugin.Sync(
        db,
        {{"LANGUAGE", "1"}, {"DEFAULT COMPANY", std::to_string(kHostCompany)}, {"SERVER NAME", serverName}});
}
