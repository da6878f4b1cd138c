#include "PluginFixture.h"
#include "db/Query.h"
#include "db/Session.h"
#include "host/app/PluginPath.h"
#include "i18n/siLangDispatcher.h"
#include "rdprint/PrintPreview.h"

std::string BuiltPluginPath() {
    return PluginPath();
}

void PluginFixture::SetUp() {
    host = OpenDemoMemoryDatabase();
    screen = std::make_unique<TScriptedScreenDriver>();
    plugin = std::make_unique<PluginLibrary>(BuiltPluginPath());
}

void PluginFixture::TearDown() {
    plugin.reset();
    screen.reset();
    host.reset();
}

void PluginFixture::Sync(const std::vector<std::pair<std::string, std::string>>& parameters) {
    plugin->Sync(*host, parameters);
}

TDatabase& PluginFixture::LibraryDatabase() const {
    TDatabase* db = Session->FindDatabase("Data_Base");
    if (!db) throw std::runtime_error("the library's database is not in the session");
    return *db;
}

int PluginFixture::ActiveLanguage() const {
    TComponent* module = LibraryDatabase().Owner();
    auto* dispatcher = dynamic_cast<TsiLangDispatcher*>(module->FindComponent("siLangDispatcher_Main"));
    if (!dispatcher) throw std::runtime_error("no language dispatcher");
    return dispatcher->ActiveLanguage();
}

std::vector<std::string> PluginFixture::SessionRows() {
    TQuery q;
    q.DatabaseName = host->DatabaseName();
    q.SQL.SetText("select name from karvo.karvo_session order by n_value");
    q.Open();
    std::vector<std::string> names;
    for (q.First(); !q.Eof(); q.Next())
        names.push_back(q.Fields()[0]->AsString());
    return names;
}

void PluginFixture::Exec(const std::string& sql) {
    TQuery q;
    q.DatabaseName = host->DatabaseName();
    q.SQL.SetText(sql);
    q.ExecSQL();
}

int PluginFixture::Count(const std::string& sql) {
    TQuery q;
    q.DatabaseName = host->DatabaseName();
    q.SQL.SetText(sql);
    q.Open();
    return q.Fields()[0]->AsInteger();
}
