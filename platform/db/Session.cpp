/*
 * Keeps a list of databases it does not own, finds them by name and closes them when the session
 * ends.
 */
#include "Session.h"
#include "Database.h"
#include "rtl/Exceptions.h"
#include "rtl/FormThread.h"
#include "rtl/StrUtils.h"
#include <algorithm>

TSession::TSession(TComponent* owner, std::string name) : TComponent(owner), SessionName(std::move(name)) {}

TSession::~TSession() {
    BeginDestroy();
    // The loop runs over a copy, so it holds even if closing a database changes databases_.
    auto dbs = databases_;
    for (TDatabase* db : dbs)
        db->Close();
}

TDatabase* TSession::FindDatabase(std::string_view name) const {
    for (TDatabase* db : databases_)
        if (SameText(db->DatabaseName(), name)) return db;
    return nullptr;
}

TDatabase* TSession::OpenDatabase(std::string_view name) {
    TDatabase* db = FindDatabase(name);
    if (!db) throw EDatabaseError("Database '" + std::string(name) + "' not found in session " + SessionName);
    db->Open();
    return db;
}

void TSession::AddDatabase(TDatabase* db) {
    AssertFormThread("a session");
    // A database added twice is listed once, at its first place.
    if (std::find(databases_.begin(), databases_.end(), db) == databases_.end()) databases_.push_back(db);
}

void TSession::RemoveDatabase(TDatabase* db) {
    AssertFormThread("a session");
    std::erase(databases_, db);
}

TSession& DefaultSession() {
    // Made on the first call, so static initializers elsewhere can use it before Session is set.
    static TSession session(nullptr, "Default");
    return session;
}

TSession* const Session = &DefaultSession();
