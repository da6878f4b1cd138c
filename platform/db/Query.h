#pragma once
// A query on a named database: SQL lines, parameters parsed from them, fields made at open.
#include "CursorRows.h"
#include "DataSet.h"
#include "Driver.h"
#include "Params.h"
#include "rtl/Exceptions.h"
#include "rtl/Strings.h"
#include <string>

class TDatabase;

// Open on a statement that returns no rows (it has run by then).
class ENoResultSet : public EDatabaseError {
    using EDatabaseError::EDatabaseError;
};

// A dataset on a database of the session, found by its DatabaseName.
class TDBDataSet : public TDataSet {
  public:
    explicit TDBDataSet(TComponent* owner = nullptr);
    ~TDBDataSet() override;
    std::string ClassName() const override { return "TDBDataSet"; }
    std::string DatabaseName;
    std::string SessionName;
    TDatabase* Database() const; // the database the name resolves to (raises when there is none)

  protected:
    TDatabase* OpenDatabase(); // connects it when needed and registers this dataset with it
    void InternalClose() override;

  private:
    TDatabase* registeredWith_ = nullptr;
};

class TQuery : public TDBDataSet {
  public:
    explicit TQuery(TComponent* owner = nullptr);
    ~TQuery() override;
    std::string ClassName() const override { return "TQuery"; }

    TStringList SQL; // changing it closes the query and parses the parameters again
    TParams& Params() { return params_; }
    const TParams& Params() const { return params_; }
    int ParamCount() const { return params_.Count(); }
    TParam& ParamByName(std::string_view name) { return params_.ParamByName(name); }
    bool ParamCheck = true;
    bool RequestLive = false;
    bool UniDirectional = false;

    void Prepare() {}
    void Unprepare() {}
    bool Prepared() const { return true; }
    void ExecSQL();
    int64_t RowsAffected() const { return rowsAffected_; }
    // The lines joined, kept until they change: a query run again does not join them again.
    const std::string& Text() const;

  protected:
    void InternalOpen() override;
    void InternalClose() override;
    bool IsUniDirectional() const override { return UniDirectional; }
    bool FetchNext() override;

  private:
    void SqlChanged();
    void WidenColumn(DbCursor& cursor, int i, std::unique_ptr<TField>& field);
    std::unique_ptr<DbCursor> cursor_; // kept open by a unidirectional query
    std::unique_ptr<CursorRowReader> reader_;
    mutable std::string text_;
    mutable uint64_t textChanges_ = UINT64_MAX; // SQL's change count when text_ was joined
    TParams params_;
    int64_t rowsAffected_ = -1;
    // The statement ExecSQL ran, kept to run again while the text and the connection stay the same.
    struct LastRun {
        std::unique_ptr<DbCursor> cursor;
        const DbConnection* connection = nullptr;
        uint64_t textChanges = 0;
    } lastRun_;
};
