#pragma once
// The host's side of the plug-in contract: loads the library, binds its five exports by name and
// calls them in the order the library needs (load, session rows and DBSync, exports, LibExit,
// unload).
#include "db/Driver.h"
#include <string>
#include <utility>
#include <vector>

class TDatabase;
class TF_Fretes_CTRC;

class PluginLibrary {
  public:
    explicit PluginLibrary(const std::string& path); // raises with the loader's message on failure
    ~PluginLibrary();                                // LibExit (when still due) and unload
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    // Writes the session rows for `database`'s session, then calls DBSync with its handle.
    void Sync(TDatabase& database, const std::vector<std::pair<std::string, std::string>>& parameters);
    void EspecieCobranca(bool modal);
    void PrintValdrin(TF_Fretes_CTRC*& form);
    void PrintTorvessa(TF_Fretes_CTRC*& form);
    void Exit();   // LibExit
    void Unload(); // LibExit when still due, then unloads the library

    bool Loaded() const { return handle_ != nullptr; }
    bool Synchronised() const { return synced_; }

  private:
    void* Bind(const char* name);
    void CheckUsable(const char* what) const;

    void* handle_ = nullptr;
    bool synced_ = false;
    bool exited_ = false;
    void (*dbSync_)(void*, HDBIDB, void*) = nullptr;
    void (*libExit_)() = nullptr;
    void (*especieCobranca_)(void*, bool) = nullptr;
    void (*printValdrin_)(TF_Fretes_CTRC**) = nullptr;
    void (*printTorvessa_)(TF_Fretes_CTRC**) = nullptr;
};

// The session rows the library consumes at DBSync: each parameter as "*BDE*" + name, its value,
// and its position as the order, all in one transaction (the caller's, when one is open). Rows of
// other names are left alone.
void WriteSessionRows(TDatabase& database,
                      const std::vector<std::pair<std::string, std::string>>& parameters);
