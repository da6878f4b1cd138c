/*
 * Applies one cached change of a dataset by running the statement for its kind in a query of its
 * own. Apply first fills the parameters from the current record, then runs the query and checks
 * the row count. Queries are made on first use, and both the text handed to them and the fields
 * bound to their parameters are kept until something they depend on changes.
 */
#include "UpdateSQL.h"
#include "Query.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"

TUpdateSQL::TUpdateSQL(TComponent* owner) : TDataSetUpdateObject(owner) {}

TUpdateSQL::~TUpdateSQL() {
    // The dataset may have been given another update object since; that one stays.
    if (DataSet() && DataSet()->UpdateObject() == this) DataSet()->SetUpdateObject(nullptr);
}

void TUpdateSQL::SetDataSet(TDataSet* ds) {
    // The bindings point at fields of the former dataset and must not outlive the change.
    for (ParamMap& map : maps_)
        map.valid = false;
    TDataSetUpdateObject::SetDataSet(ds);
    dbDataSet_ = dynamic_cast<TDBDataSet*>(ds);
}

TStringList& TUpdateSQL::SQL(TUpdateKind kind) {
    switch (kind) {
    case ukModify:
        return ModifySQL;
    case ukInsert:
        return InsertSQL;
    default:
        return DeleteSQL;
    }
}

TQuery& TUpdateSQL::Query(TUpdateKind kind) {
    auto& q = queries_[static_cast<int>(kind)];
    if (!q) {
        q = std::make_unique<TQuery>();
        handed_[static_cast<int>(kind)] = {};
    }
    if (dbDataSet_ && q->DatabaseName != dbDataSet_->DatabaseName) q->DatabaseName = dbDataSet_->DatabaseName;
    // The texts are compared only when either side's lines changed since they last matched.
    Handed& handed = handed_[static_cast<int>(kind)];
    // A new query starts with both counts at UINT64_MAX, which forces the first comparison. A
    // change to the query's own lines is noticed too, and the statement's text is put back.
    if (handed.source != SQL(kind).ChangeCount() || handed.query != q->SQL.ChangeCount()) {
        if (q->Text() != SQL(kind).Text()) {
            q->SQL.Assign(SQL(kind));
            maps_[static_cast<int>(kind)].valid = false; // its parameters were parsed again
        }
        handed = {SQL(kind).ChangeCount(), q->SQL.ChangeCount()};
    }
    return *q;
}

const std::vector<TUpdateSQL::Binding>& TUpdateSQL::Bindings(TUpdateKind kind, TDataSet& ds, TQuery& q) {
    ParamMap& map = maps_[static_cast<int>(kind)];
    // Reopening the dataset can replace its fields, so the bindings hold for one opening only.
    if (map.valid && map.dataSet == &ds && map.openSerial == ds.OpenSerial() &&
        static_cast<int>(map.bindings.size()) == q.ParamCount())
        return map.bindings;
    map.bindings.clear();
    for (int i = 0; i < q.ParamCount(); ++i) {
        const std::string& name = q.Params()[i].Name;
        // OLD_PRICE binds the old value of field PRICE, and PRICE its current value.
        const bool old = StartsText("OLD_", name);
        map.bindings.push_back({ds.FindField(old ? std::string_view(name).substr(4) : name), old});
    }
    map.valid = true;
    map.dataSet = &ds;
    map.openSerial = ds.OpenSerial();
    return map.bindings;
}

void TUpdateSQL::SetParams(TUpdateKind kind) {
    TDataSet* ds = DataSet();
    if (!ds) throw EDatabaseError(Name() + ": No dataset for the update object");
    TQuery& q = Query(kind);
    const std::vector<Binding>& bindings = Bindings(kind, *ds, q);
    for (int i = 0; i < q.ParamCount(); ++i) {
        const auto [f, old] = bindings[static_cast<size_t>(i)];
        if (!f) continue; // a parameter that names no field keeps what it was given
        TParam& p = q.Params()[i];
        p.DataType = f->DataType() == ftMemo ? ftString : f->DataType();
        p.SetValue(old ? f->OldValue() : f->Value());
    }
}

void TUpdateSQL::ExecSQL(TUpdateKind kind) {
    TQuery& q = Query(kind);
    q.ExecSQL();
    // No row means the record was not found by the statement's condition; several mean the
    // condition fits more than this record.
    if (q.RowsAffected() != 1) throw EDatabaseError("Update failed");
}

void TUpdateSQL::Apply(TUpdateKind kind) {
    SetParams(kind);
    ExecSQL(kind);
}
