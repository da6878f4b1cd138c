#include "UpdateSQL.h"
#include "Query.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"

TUpdateSQL::TUpdateSQL(TComponent* owner) : TDataSetUpdateObject(owner) {}

TUpdateSQL::~TUpdateSQL() {
    if (DataSet() && DataSet()->UpdateObject() == this) DataSet()->SetUpdateObject(nullptr);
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
    if (!q) q = std::make_unique<TQuery>();
    if (auto* owner = dynamic_cast<TDBDataSet*>(DataSet())) q->DatabaseName = owner->DatabaseName;
    if (q->SQL.Text() != SQL(kind).Text()) q->SQL.Assign(SQL(kind));
    return *q;
}

void TUpdateSQL::SetParams(TUpdateKind kind) {
    TDataSet* ds = DataSet();
    if (!ds) throw EDatabaseError(Name() + ": No dataset for the update object");
    TQuery& q = Query(kind);
    for (int i = 0; i < q.ParamCount(); ++i) {
        TParam& p = q.Params()[i];
        const bool old = StartsText("OLD_", p.Name);
        TField* f = ds->FindField(old ? p.Name.substr(4) : p.Name);
        if (!f) continue; // a parameter that names no field keeps what it was given
        p.DataType = f->DataType() == ftMemo ? ftString : f->DataType();
        p.SetValue(old ? f->OldValue() : f->Value());
    }
}

void TUpdateSQL::ExecSQL(TUpdateKind kind) {
    TQuery& q = Query(kind);
    q.ExecSQL();
    if (q.RowsAffected() != 1) throw EDatabaseError("Update failed");
}

void TUpdateSQL::Apply(TUpdateKind kind) {
    SetParams(kind);
    ExecSQL(kind);
}
