#include "Query.h"
#include "Database.h"
#include "FieldFactory.h"
#include "Session.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"

TDBDataSet::TDBDataSet(TComponent* owner) : TDataSet(owner) {}

TDBDataSet::~TDBDataSet() {
    if (registeredWith_) registeredWith_->UnregisterDataSet(this);
}

TDatabase* TDBDataSet::Database() const {
    TDatabase* db = DefaultSession().FindDatabase(DatabaseName);
    if (!db) throw EDatabaseError(Name() + ": Database '" + DatabaseName + "' not found");
    return db;
}

TDatabase* TDBDataSet::OpenDatabase() {
    TDatabase* db = Database();
    if (!db->Connected()) db->Open();
    db->RegisterDataSet(this);
    registeredWith_ = db;
    return db;
}

void TDBDataSet::InternalClose() {
    if (registeredWith_) registeredWith_->UnregisterDataSet(this);
    registeredWith_ = nullptr;
}

TQuery::TQuery(TComponent* owner) : TDBDataSet(owner) {
    SQL.OnChange = [this] { SqlChanged(); };
}

TQuery::~TQuery() {
    SQL.OnChange = nullptr;
    Close();
}

const std::string& TQuery::Text() const {
    if (textChanges_ != SQL.ChangeCount()) {
        text_ = SQL.Text();
        textChanges_ = SQL.ChangeCount();
    }
    return text_;
}

void TQuery::SqlChanged() {
    Close();
    if (!ParamCheck) return;
    TParams fresh;
    for (const std::string& name : ParseParamNames(Text()))
        fresh.CreateParam(ftUnknown, name);
    fresh.AssignValues(params_); // values of parameters that keep their name stay
    params_.Assign(fresh);
}

void TQuery::InternalOpen() {
    TDatabase* db = OpenDatabase();
    std::unique_ptr<DbCursor> cursor;
    try {
        cursor = db->Connection().Execute(Text(), params_);
    } catch (...) {
        InternalClose();
        throw;
    }
    const int cols = cursor->ColumnCount();
    if (cols == 0) {
        InternalClose();
        throw ENoResultSet(Name() + ": The statement does not return a result set");
    }
    std::vector<std::string> declTypes;
    bool allDeclared = true;
    for (int i = 0; i < cols; ++i) {
        declTypes.push_back(cursor->ColumnDeclType(i));
        allDeclared = allDeclared && !declTypes.back().empty();
    }
    // Expression columns are typed by their values, so those rows are read before the fields exist
    // (a unidirectional query looks at its first row only).
    std::vector<std::vector<Variant>> rows;
    if (UniDirectional) {
        if (cursor->Next()) {
            std::vector<Variant> row(static_cast<size_t>(cols));
            for (int i = 0; i < cols; ++i)
                row[static_cast<size_t>(i)] = cursor->Value(i);
            rows.push_back(std::move(row));
        }
    } else if (!allDeclared) {
        while (cursor->Next()) {
            std::vector<Variant> row(static_cast<size_t>(cols));
            for (int i = 0; i < cols; ++i)
                row[static_cast<size_t>(i)] = cursor->Value(i);
            rows.push_back(std::move(row));
        }
    }
    std::vector<TField*> fields;
    for (int i = 0; i < cols; ++i) {
        std::vector<Variant> sample;
        if (declTypes[static_cast<size_t>(i)].empty())
            for (const auto& r : rows)
                sample.push_back(r[static_cast<size_t>(i)]);
        auto field = CreateFieldForColumn(declTypes[static_cast<size_t>(i)], sample);
        std::string name = cursor->ColumnName(i);
        for (int k = 1; FindField(name); ++k)
            name = cursor->ColumnName(i) + "_" + std::to_string(k);
        field->FieldName = name;
        fields.push_back(AddField(std::move(field)));
    }
    if (UniDirectional || !allDeclared) {
        ReserveRecords(rows.size());
        for (auto& r : rows) {
            for (int i = 0; i < cols; ++i) {
                auto& v = r[static_cast<size_t>(i)];
                v = ToFieldValue(*fields[static_cast<size_t>(i)], std::move(v));
            }
            AppendRecord(std::move(r));
        }
        if (UniDirectional) cursor_ = std::move(cursor);
        return;
    }
    while (cursor->Next()) {
        auto& row = AppendEmptyRecord();
        for (int i = 0; i < cols; ++i)
            row[static_cast<size_t>(i)] = cursor->ValueAs(i, fields[static_cast<size_t>(i)]->DataType());
    }
}

bool TQuery::FetchNext(std::pmr::vector<Variant>& values) {
    if (!cursor_ || !cursor_->Next()) return false;
    for (int i = 0; i < FieldCount(); ++i)
        values[static_cast<size_t>(i)] = cursor_->ValueAs(i, Fields()[i]->DataType());
    return true;
}

void TQuery::InternalClose() {
    cursor_.reset();
    TDBDataSet::InternalClose();
}

void TQuery::ExecSQL() {
    Close();
    TDatabase* db = Database();
    if (!db->Connected()) db->Open();
    db->Connection().Execute(Text(), params_);
    rowsAffected_ = db->Connection().RowsAffected();
}
