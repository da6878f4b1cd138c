/*
 * Manages a named connection within a session, either opened through a driver or borrowed by
 * handle. connection_ is the one in use, while own_ is set only when this object opened it; that
 * difference decides what Close may roll back and destroy. Datasets register here so that they can
 * be closed before the connection goes away.
 */
#include "Database.h"
#include "DataSet.h"
#include "Session.h"
#include "rtl/Exceptions.h"
#include <algorithm>

TDatabase::TDatabase(TComponent* owner, TSession* session)
    : TComponent(owner), session_(session ? session : &DefaultSession()) {}

TDatabase::~TDatabase() {
    BeginDestroy();
    Close();
    session_->RemoveDatabase(this);
}

void TDatabase::SetDatabaseName(std::string name) {
    if (Connected()) throw EDatabaseError("Cannot perform this operation on an open database");
    if (TDatabase* other = session_->FindDatabase(name); other && other != this && !name.empty())
        throw EDatabaseError("Duplicate database name '" + name + "'");
    // Leaves the session under the old name before taking the new one; an empty name leaves the
    // database unregistered.
    session_->RemoveDatabase(this);
    databaseName_ = std::move(name);
    if (!databaseName_.empty()) session_->AddDatabase(this);
}

void TDatabase::Open() {
    if (Connected()) return;
    if (databaseName_.empty()) throw EDatabaseError(Name() + ": Missing DatabaseName property");
    if (BeforeConnect) BeforeConnect(this);
    own_ = CreateDriver(DriverName)->Connect(session_, Params);
    connection_ = own_.get();
    try {
        if (AfterConnect) AfterConnect(this);
    } catch (...) {
        // A throwing AfterConnect undoes the connection, so Connected() is false again when the
        // exception reaches the caller.
        connection_ = nullptr;
        own_.reset();
        throw;
    }
}

void TDatabase::Close() {
    if (!Connected()) return;
    CloseDataSets();
    if (BeforeDisconnect) BeforeDisconnect(this);
    // An attached connection has no own_, so its transaction is left to the database that opened
    // it.
    if (own_ && own_->InTransaction()) own_->Rollback();
    connection_ = nullptr;
    own_.reset();
    if (AfterDisconnect) AfterDisconnect(this);
}

void TDatabase::SetHandle(HDBIDB handle) {
    if (handle == connection_) return;
    // An attached handle may be replaced directly, but an own connection must be closed first.
    if (own_) throw EDatabaseError("Cannot perform this operation on an open database");
    if (handle && handle->Session() != session_)
        throw EDBEngineError("Invalid database handle: it belongs to another session");
    CloseDataSets();
    connection_ = handle;
}

DbConnection& TDatabase::Connection() const {
    if (!connection_) throw EDatabaseError("Database '" + databaseName_ + "' is not connected");
    return *connection_;
}

void TDatabase::StartTransaction() {
    if (InTransaction())
        throw EDatabaseError("A transaction is already active on database '" + databaseName_ + "'");
    Connection().StartTransaction();
}

void TDatabase::Commit() {
    Connection().Commit();
}
void TDatabase::Rollback() {
    Connection().Rollback();
}
bool TDatabase::InTransaction() const {
    // Gives false when disconnected, so StartTransaction on a closed database raises the "not
    // connected" error from Connection().
    return connection_ && connection_->InTransaction();
}

void TDatabase::CloseDataSets() {
    // Closing a dataset may unregister it and change dataSets_, so the loop uses a copy.
    auto sets = dataSets_;
    for (TDataSet* ds : sets)
        ds->Close();
}

void TDatabase::RegisterDataSet(TDataSet* ds) {
    if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}

void TDatabase::UnregisterDataSet(TDataSet* ds) {
    std::erase(dataSets_, ds);
}
