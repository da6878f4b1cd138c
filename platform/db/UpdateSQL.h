#pragma once
// The modify, insert and delete statements that apply a dataset's cached changes. Parameters take
// the record's new values by column name and the values it was read with as OLD_<column>.
#include "DataSet.h"
#include "rtl/Strings.h"
#include <vector>

class TDBDataSet;
class TQuery;

class TUpdateSQL : public TDataSetUpdateObject {
  public:
    explicit TUpdateSQL(TComponent* owner = nullptr);
    ~TUpdateSQL() override;
    std::string ClassName() const override { return "TUpdateSQL"; }

    TStringList ModifySQL, InsertSQL, DeleteSQL;
    TStringList& SQL(TUpdateKind kind);
    TQuery& Query(TUpdateKind kind); // the query that runs the statement of that kind

    void Apply(TUpdateKind kind) override; // SetParams, then ExecSQL
    void SetDataSet(TDataSet* ds) override;
    void SetParams(TUpdateKind kind);
    void ExecSQL(TUpdateKind kind); // raises "Update failed" unless exactly one row was affected

  private:
    // Which field (and whether its old value) each parameter of a statement takes, resolved once
    // per statement text and dataset opening; a null field leaves the parameter as it was given.
    struct Binding {
        TField* field;
        bool old;
    };
    struct ParamMap {
        bool valid = false;
        const TDataSet* dataSet = nullptr;
        uint64_t openSerial = 0;
        std::vector<Binding> bindings;
    };
    const std::vector<Binding>& Bindings(TUpdateKind kind, TDataSet& ds, TQuery& q);
    std::unique_ptr<TQuery> queries_[3];
    ParamMap maps_[3];
    TDBDataSet* dbDataSet_ = nullptr; // the dataset, when it has a database to run in
    // Change counts of the statement's lines and of its query's lines when they were last the same.
    struct Handed {
        uint64_t source = UINT64_MAX, query = UINT64_MAX;
    };
    Handed handed_[3];
};
