// karvo-host init-db and karvo-host sql.
#include "Commands.h"
#include "HostDatabase.h"
#include "db/Query.h"
#include "host/database/DemoDatabase.h"
#include "host/database/HostDbSettings.h"
#include "rtl/Exceptions.h"
#include <ostream>

std::string OptionValue(const Arguments& args, const std::string& name, const std::string& fallback) {
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return fallback;
}

int InitDbCommand(const Arguments& args, std::ostream& out) {
    std::string path;
    bool overwrite = false;
    for (const auto& a : args) {
        if (a == "--force")
            overwrite = true;
        else if (path.empty())
            path = a;
        else
            throw Exception("usage: karvo-host init-db FILE [--force]");
    }
    if (path.empty()) throw Exception("usage: karvo-host init-db FILE [--force]");
    hostdb::CreateDemoDatabase(path, hostdb::HostDbSettings::FromEnvironment(), overwrite);
    out << "Demo database created: " << path << "\n";
    return 0;
}

namespace {
// Tabs and line breaks inside a value would break the row apart.
std::string Cell(const TField* f) {
    std::string s = f->AsString();
    for (char& c : s)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return s;
}
} // namespace

void WriteRows(TDataSet& ds, std::ostream& out) {
    for (int i = 0; i < ds.FieldCount(); ++i)
        out << (i ? "\t" : "") << ds.Fields()[i]->FieldName;
    out << "\n";
    for (ds.First(); !ds.Eof(); ds.Next()) {
        for (int i = 0; i < ds.FieldCount(); ++i)
            out << (i ? "\t" : "") << Cell(ds.Fields()[i]);
        out << "\n";
    }
}

int SqlCommand(const Arguments& args, std::ostream& out) {
    const std::string path = OptionValue(args, "--db");
    std::string statement;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--db") {
            ++i;
            continue;
        }
        statement += (statement.empty() ? "" : " ") + args[i];
    }
    if (path.empty() || statement.empty()) throw Exception("usage: karvo-host sql --db FILE STATEMENT");
    auto db = OpenHostDatabase(path);
    TQuery q;
    q.DatabaseName = db->DatabaseName();
    q.ParamCheck = false; // the statement is run as typed
    q.SQL.SetText(statement);
    try {
        q.Open();
    } catch (const ENoResultSet&) {
        out << db->Connection().RowsAffected() << " row(s) affected\n";
        return 0;
    }
    WriteRows(q, out);
    return 0;
}
