#pragma once
// Sessions keep the databases of a process by name (without regard to case). The default session
// is shared by every module of the process, so a database handle can cross a library boundary.
#include "rtl/Component.h"
#include <string>
#include <string_view>
#include <vector>

class TDatabase;

class TSession : public TComponent {
  public:
    explicit TSession(TComponent* owner = nullptr, std::string name = "");
    ~TSession() override;
    std::string ClassName() const override { return "TSession"; }
    std::string SessionName;

    TDatabase* FindDatabase(std::string_view name) const;
    TDatabase* OpenDatabase(std::string_view name); // raises when no database has that name
    int DatabaseCount() const { return static_cast<int>(databases_.size()); }
    TDatabase* Databases(int i) const { return databases_.at(static_cast<size_t>(i)); }

    // Used by TDatabase.
    void AddDatabase(TDatabase* db);
    void RemoveDatabase(TDatabase* db);

  private:
    std::vector<TDatabase*> databases_;
};

TSession& DefaultSession();
// The default session of the process; like every session, touched on the forms' thread only
// (rtl/FormThread.h; asserted when its databases come and go).
extern TSession* const Session;
