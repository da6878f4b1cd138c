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
    lastRun_ = {};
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
    // The driver types the columns. A unidirectional query lets it look at the first row only;
    // otherwise an expression is typed by its first row and widened by the rows read after it, so
    // the fields are made once every row is in the store.
    const DbTypeFrom typeFrom = UniDirectional ? DbTypeFrom::FirstRow : DbTypeFrom::RowsRead;
    ColumnStore& store = Store();
    std::vector<std::unique_ptr<TField>> fields;
    std::vector<TFieldType> types;
    std::vector<bool> mayWiden;
    for (int i = 0; i < cols; ++i) {
        fields.push_back(CreateFieldForColumn(cursor->ColumnType(i, typeFrom)));
        types.push_back(fields.back()->DataType());
        mayWiden.push_back(cursor->TypeMayWiden(i));
        store.AddColumn(types.back());
    }
    reader_ = std::make_unique<CursorRowReader>(types, mayWiden);
    if (UniDirectional) {
        if (cursor->Next()) reader_->Read(*cursor, store, AppendStoredRecord());
    } else {
        while (cursor->Next())
            reader_->Read(*cursor, store, AppendStoredRecord());
        for (int i = 0; i < cols; ++i)
            if (mayWiden[static_cast<size_t>(i)]) WidenColumn(*cursor, i, fields[static_cast<size_t>(i)]);
    }
    for (int i = 0; i < cols; ++i) {
        std::string name = cursor->ColumnName(i);
        for (int k = 1; FindField(name); ++k)
            name = cursor->ColumnName(i) + "_" + std::to_string(k);
        fields[static_cast<size_t>(i)]->FieldName = name;
        AddField(std::move(fields[static_cast<size_t>(i)]));
    }
    if (UniDirectional) cursor_ = std::move(cursor);
}

// The column's type as every row read gives it: the field of that type, and the values kept from
// the cursor converted into its storage form.
void TQuery::WidenColumn(DbCursor& cursor, int i, std::unique_ptr<TField>& field) {
    ColumnStore& store = Store();
    std::unique_ptr<TField> widened = CreateFieldForColumn(cursor.ColumnType(i, DbTypeFrom::RowsRead));
    const TFieldType type = widened->DataType();
    if (type == field->DataType() && !store.HasUntyped(i)) return;
    store.Retype(i, type, [&](const Variant& kept) { return cursor.KeptAs(kept, type); });
    if (type != field->DataType()) field = std::move(widened);
}

bool TQuery::FetchNext() {
    if (!cursor_ || !cursor_->Next()) return false;
    ColumnStore& store = Store();
    store.ReuseOneRow(); // the one record read forward stays in row 0
    reader_->Read(*cursor_, store, 0);
    return true;
}

void TQuery::InternalClose() {
    cursor_.reset();
    reader_.reset();
    TDBDataSet::InternalClose();
}

void TQuery::ExecSQL() {
    Close();
    TDatabase* db = Database();
    if (!db->Connected()) db->Open();
    DbConnection& connection = db->Connection();
    // The same statement run again (an update object's, once per record) keeps its prepared cursor.
    const bool again =
        lastRun_.cursor && lastRun_.connection == &connection && lastRun_.textChanges == SQL.ChangeCount();
    try {
        if (!again || !connection.Rerun(*lastRun_.cursor, params_)) {
            lastRun_ = {};
            std::unique_ptr<DbCursor> cursor = connection.Execute(Text(), params_);
            if (connection.Rerunnable(*cursor))
                lastRun_ = {std::move(cursor), &connection, SQL.ChangeCount()};
        }
    } catch (...) {
        lastRun_ = {};
        throw;
    }
    rowsAffected_ = connection.RowsAffected();
}
