#pragma once
// A database: a named connection of a session, opened with its own parameters or attached to the
// open connection of another database of the same session through its handle.
#include "Driver.h"
#include "rtl/Component.h"
#include "rtl/Strings.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TDataSet;
class TSession;

class TDatabase : public TComponent {
  public:
    explicit TDatabase(TComponent* owner = nullptr, TSession* session = nullptr);
    ~TDatabase() override;
    std::string ClassName() const override { return "TDatabase"; }

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name); // only while closed; registers with the session
    std::string DriverName = "ORACLE";
    TStringList Params;
    bool LoginPrompt = false;
    bool KeepConnection = true;
    TSession* Session() const { return session_; }

    bool Connected() const { return connection_ != nullptr; }
    void SetConnected(bool v) { v ? Open() : Close(); }
    void Open();  // connects through the driver with Params, then runs AfterConnect
    void Close(); // closes the datasets; drops its own connection or detaches an attached one

    HDBIDB Handle() const { return connection_; }
    // Attaches an open connection of the same session (no login, no AfterConnect), or detaches with null.
    void SetHandle(HDBIDB handle);

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    void CloseDataSets();
    int DataSetCount() const { return static_cast<int>(dataSets_.size()); }
    TDataSet* DataSets(int i) const { return dataSets_.at(static_cast<size_t>(i)); }

    std::function<void(TDatabase*)> BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

    // Used by datasets opened on this database.
    void RegisterDataSet(TDataSet* ds);
    void UnregisterDataSet(TDataSet* ds);
    DbConnection& Connection() const; // raises when not connected

  private:
    TSession* session_;
    std::string databaseName_;
    std::unique_ptr<DbConnection> own_;
    DbConnection* connection_ = nullptr;
    std::vector<TDataSet*> dataSets_;
};
