/*
 * Loads a shared library, resolves its five functions by name and lets a call through only when
 * the object's state allows it. handle_ tells that the library is mapped, synced_ that DBSync has
 * returned, and exited_ that LibExit has been started. Sync must come before the three exports,
 * and Exit bars every later call into the library. Unload runs Exit when it is still due, then
 * closes the handle. WriteSessionRows supplies the rows that Sync needs in the database before it
 * passes the handle on.
 */
#include "PluginLibrary.h"
#include "db/Database.h"
#include "db/Query.h"
#include "rtl/Exceptions.h"
#include "rtl/ProcessState.h"
#include <dlfcn.h>

PluginLibrary::PluginLibrary(const std::string& path) {
    {
        TProcessSetup loading; // the plug-in's units register their contracts as it loads
        // RTLD_NOW makes an unresolved function fail here instead of at its first call, and
        // RTLD_LOCAL keeps the plug-in's symbols from resolving those of libraries loaded later.
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!handle_) throw Exception(std::string("Cannot load the plug-in: ") + dlerror());
    try {
        dbSync_ = reinterpret_cast<decltype(dbSync_)>(Bind("DBSync"));
        libExit_ = reinterpret_cast<decltype(libExit_)>(Bind("LibExit"));
        especieCobranca_ = reinterpret_cast<decltype(especieCobranca_)>(Bind("ex_especie_cobranca"));
        printValdrin_ = reinterpret_cast<decltype(printValdrin_)>(Bind("ex_impressao_frete_ctrc_valdrin"));
        printTorvessa_ = reinterpret_cast<decltype(printTorvessa_)>(Bind("ex_Impressao_Frete_CTRC_Torvessa"));
    } catch (...) {
        // A constructor that throws gets no destructor call, so a library with a missing export
        // has to be closed here.
        TProcessSetup unloading;
        dlclose(handle_);
        handle_ = nullptr;
        throw;
    }
}

PluginLibrary::~PluginLibrary() {
    try {
        Unload();
    } catch (...) {
        // Unloading while the host itself goes away: nothing left to tell.
    }
}

void* PluginLibrary::Bind(const char* name) {
    void* p = dlsym(handle_, name);
    if (!p) throw Exception(std::string("The plug-in does not export ") + name);
    return p;
}

void PluginLibrary::CheckUsable(const char* what) const {
    if (!handle_) throw Exception(std::string("The plug-in is not loaded: cannot call ") + what);
    if (exited_) throw Exception(std::string("LibExit has run: cannot call ") + what);
}

void PluginLibrary::Sync(TDatabase& database,
                         const std::vector<std::pair<std::string, std::string>>& parameters) {
    CheckUsable("DBSync");
    if (!database.Connected()) throw Exception("The host database must be open before DBSync");
    // The rows go first: if writing them throws, DBSync is not called and synced_ keeps its value.
    WriteSessionRows(database, parameters);
    dbSync_(nullptr, database.Handle(), nullptr);
    synced_ = true;
}

void PluginLibrary::EspecieCobranca(bool modal) {
    CheckUsable("ex_especie_cobranca");
    if (!synced_) throw Exception("DBSync must run before ex_especie_cobranca");
    especieCobranca_(nullptr, modal);
}

void PluginLibrary::PrintValdrin(TF_Fretes_CTRC*& form) {
    CheckUsable("ex_impressao_frete_ctrc_valdrin");
    if (!synced_) throw Exception("DBSync must run before ex_impressao_frete_ctrc_valdrin");
    printValdrin_(&form);
}

void PluginLibrary::PrintTorvessa(TF_Fretes_CTRC*& form) {
    CheckUsable("ex_Impressao_Frete_CTRC_Torvessa");
    if (!synced_) throw Exception("DBSync must run before ex_Impressao_Frete_CTRC_Torvessa");
    printTorvessa_(&form);
}

void PluginLibrary::Exit() {
    CheckUsable("LibExit");
    // Set before the call, so a LibExit that throws is not run twice: a second Unload goes
    // straight to dlclose.
    exited_ = true;
    libExit_();
}

void PluginLibrary::Unload() {
    if (!handle_) return;
    if (!exited_) Exit();
    TProcessSetup unloading;
    dlclose(handle_);
    handle_ = nullptr;
}

// All the rows or none: a failure half-way would leave DBSync a company without its language.
void WriteSessionRows(TDatabase& database,
                      const std::vector<std::pair<std::string, std::string>>& parameters) {
    TQuery q;
    q.DatabaseName = database.DatabaseName();
    q.SQL.Add("insert into karvo.karvo_session (name, c_value, n_value) values (:name, :c_value, :n_value)");
    // Within a caller's transaction this neither commits nor rolls back; after an exception the
    // caller decides.
    const bool own = !database.InTransaction();
    if (own) database.StartTransaction();
    try {
        int order = 0;
        for (const auto& [name, value] : parameters) {
            q.ParamByName("name").SetAsString("*BDE*" + name);
            q.ParamByName("c_value").SetAsString(value);
            // Positions start at 1, so two parameters get n_value 1 and 2.
            q.ParamByName("n_value").SetAsInteger(++order);
            q.ExecSQL();
        }
        if (own) database.Commit();
    } catch (...) {
        if (own && database.InTransaction()) database.Rollback();
        throw;
    }
}
