// The data routines of U_KARVO.
#include "U_KARVO.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include "vcl/Graphics.h"

namespace {
// The caller owns the query, so it is destroyed when the routine returns or throws.
std::unique_ptr<TQuery> NewQuery() {
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = kLibraryDatabase;
    return q;
}
} // namespace

TDateTime GetServerDateTime() {
    auto q = NewQuery();
    // The quotes keep the alias in mixed case; Oracle would otherwise fold it to upper case. The
    // time is the database server's, not the workstation's.
    q->SQL.Add("SELECT SYSDATE \"Data\" FROM DUAL");
    q->Open();
    return q->FieldByName("Data")->AsDateTime();
}

std::string GetCompanyName(double code) {
    // Zero and negative codes stand for all companies and need no query; a positive code without a
    // row gives an empty string.
    if (code <= 0) return "<Todas>";
    auto q = NewQuery();
    q->SQL.Add("select RAZAO_SOCIAL NOME from KARVO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    q->ParamByName("empresa").SetAsFloat(code);
    q->Open();
    return q->IsEmpty() ? std::string() : AnsiUpperCase(q->FieldByName("NOME")->AsString());
}

std::unique_ptr<TBitmap> GetCompanyLogo() {
    try {
        auto q = NewQuery();
        q->SQL.Add(std::string("SELECT LOGOTIPO FROM KARVO_FIS.EMPRESA") +
                   " WHERE CODIGO_EMPRESA = KARVO.PKG_KARVO.GET_EMPRESA");
        q->Open();
        if (q->IsEmpty() || q->FieldByName("LOGOTIPO")->IsNull()) return nullptr;
        auto logo = std::make_unique<TBitmap>();
        logo->LoadFromBytes(q->FieldByName("LOGOTIPO")->Value().AsString());
        return logo;
    } catch (const std::exception&) {
        return nullptr; // a report without a logo is still a report
    }
}

namespace {
// Names and condition become part of the SQL text; just the key travels as parameter 1, which the
// caller must set before opening.
void BuildLookup(TQuery& q, const std::string& table, const std::string& field, const std::string& keyField,
                 const std::string& condition) {
    q.SQL.Add("SELECT " + field + " FROM " + table + " WHERE " + keyField + " = :1");
    // The parentheses keep an OR inside the condition from bypassing the key. "A = 1 or B = 2"
    // becomes "AND (A = 1 or B = 2)"; without them AND binds tighter, and rows with B = 2 would
    // match whatever their key.
    if (!condition.empty()) q.SQL.Add("AND (" + condition + ")");
}
} // namespace

Variant LookupValue(const std::string& table, const std::string& field, const std::string& keyField,
                    const std::string& condition, const Variant& key) {
    auto q = NewQuery();
    BuildLookup(*q, table, field, keyField, condition);
    // The key is bound as text here, while LookupRecord binds the variant as it comes.
    q->ParamByName("1").SetAsString(VarToStr(key));
    q->Open();
    if (q->IsEmpty()) return ::Null;
    // Takes the column by position, so field may be an expression with no usable name. If several
    // rows match, the first one fetched wins, and no order is requested.
    return q->Fields()[0]->Value();
}

std::unique_ptr<TParams> LookupRecord(const std::string& table, const std::string& fields,
                                      const std::string& keyField, const std::string& condition,
                                      const Variant& key) {
    auto q = NewQuery();
    BuildLookup(*q, table, fields, keyField, condition);
    q->ParamByName("1").SetValue(key);
    q->Open();
    if (q->IsEmpty()) return nullptr;
    auto params = std::make_unique<TParams>();
    for (TField* f : q->Fields()) {
        TParam& p = params->CreateParam(f->DataType(), f->FieldName, ptInputOutput);
        // Each parameter keeps the column's name and data type but receives its value as text. A
        // null column becomes an empty string, so the caller can't tell the two apart.
        p.SetValue(Variant(f->IsNull() ? std::string() : f->AsString()));
    }
    return params;
}

Variant GetConfigValue(const std::string& column) {
    auto q = NewQuery();
    q->SQL.Add("SELECT " + column + " FROM KARVO.CONFIG_KARVO");
    q->Open();
    if (q->IsEmpty()) return ::Null;
    // The same text serves as select item and as field name, so column has to be a plain column
    // name, not an expression.
    return q->FieldByName(column)->Value();
}

Variant GetCurrentCompany() {
    auto q = NewQuery();
    q->SQL.Add("select KARVO.PKG_KARVO.Get_Empresa EMPRESA from dual");
    q->Open();
    return Variant(q->FieldByName("EMPRESA")->AsInteger());
}

double NextSequenceValue(const std::string& sequenceName) {
    const std::string name = Trim(sequenceName);
    try {
        auto q = NewQuery();
        // Each successful call uses up a number, and a rollback doesn't give it back, so gaps are
        // normal.
        q->SQL.Add("SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL");
        q->Open();
        return q->FieldByName("SEQUENCIAL")->AsFloat();
    } catch (const std::exception&) {
        throw Exception("Sequence " + name + " não existe!");
    }
}

// Compares the current record field by field and stops at the first change. Outside edit and
// insert states, just a modified blob can make it true.
bool RecordModified(TQuery* query) {
    if (!query || !query->Active() || query->IsEmpty()) return false;
    for (TField* f : query->Fields()) {
        if (auto* blob = dynamic_cast<TBlobField*>(f)) {
            // Blobs are judged by their flag instead of having their contents compared.
            if (blob->Modified) return true;
            continue;
        }
        if (query->State() == dsEdit) {
            // Values are compared as text, so a change that leaves the text the same doesn't
            // count.
            if (VarToStr(f->NewValue()) != VarToStr(f->OldValue())) return true;
        } else if (query->State() == dsInsert) {
            // A new record has no old values to compare, so one filled field is enough, including
            // a field filled by a default.
            if (!f->IsNull()) return true;
        }
    }
    return false;
}

// Reading consumes the parameters: the rows are turned into name=value lines and then deleted. A
// row named "*BDE*X" with c_value "5" gives "X=5". The asterisks are literal characters in LIKE;
// the percent sign is the wildcard.
std::string ReadSessionParameters() {
    auto q = NewQuery();
    q->SQL.Add("select * from karvo.karvo_session where name like '*BDE*%' order by n_value");
    q->Open();
    TStringList lines;
    for (q->First(); !q->Eof(); q->Next())
        lines.Add(StringReplace(q->FieldByName("name")->AsString(), "*BDE*", "") + "=" +
                  q->FieldByName("c_value")->AsString());
    // The same query object is reused for the delete, so it is closed and its SQL cleared first.
    // By now the values are already copied into lines.
    q->Close();
    q->SQL.Clear();
    q->SQL.Add("delete karvo.karvo_session where name like '*BDE*%'");
    q->ExecSQL();
    return lines.Text();
}
