// The collection-type browse (the browse form's own statement) over 100,000 collection types:
// opening it and reading every field through TQuery, against the raw engine running the statement
// the driver runs (the same translation) and reading every value. First the embedded engine (ORACLE
// driver on a database file, against sqlite3), then the PostgreSQL server KARVO_TEST_PG names
// (POSTGRESQL driver, against libpq on the same connection). The last line gives the PostgreSQL
// ratio of the medians.
#include "MedianReporter.h"
#include "db/ConnectionHooks.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/engines/postgresql/PgConnection.h"
#include "db/engines/postgresql/PgTypes.h"
#include "db/oracle/OracleDialect.h"
#include "formgen/FormFile.h"
#include "host/app/HostDatabase.h"
#include "host/database/DemoDatabase.h"
#include "host/database/postgresql/PgHostDatabase.h"
#include "host/database/tests/PgScratchDatabase.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <libpq-fe.h>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>

namespace {
constexpr int kTypes = 100000;
const char* const kFileDatabase = "BROWSE_FILE";
const char* const kServerDatabase = "BROWSE_SERVER";

std::unique_ptr<TDatabase> fileDb, serverDb;
std::string fileSql, serverSql; // the browse statement as each engine runs it

// The SQL of the browse form's query, as its form file holds it.
const std::string& BrowseSql() {
    static const std::string sql =
        FormText(ReadFormFile(KARVO_COLLECTION_TYPE_FORM), "Q_Especie_Cobranca", "SQL");
    return sql;
}

// The dialect of the newest connection, once the host's hooks have told it the host's names: what
// that connection translates the product's statements with.
std::optional<oracle::OracleDialect> newestDialect;

std::string TranslatedBrowseSql() {
    const std::vector<std::string> statements = newestDialect->Translate(BrowseSql());
    if (statements.size() != 1) throw std::runtime_error("the browse statement is not one statement");
    return statements.front();
}

// Copies of the demo collection types (keyed 1..n) up to kTypes rows, so the lookups meet as often
// as in the demo data; in the product's SQL, so both engines grow the same way.
void GrowCollectionTypes(DbConnection& db) {
    std::string templates, names = "ID_ESPECIE_COBRANCA", values;
    {
        auto count =
            db.Execute("SELECT COUNT(*) N, MAX(ID_ESPECIE_COBRANCA) TOP FROM KARVO_FIN.ESPECIE_COBRANCA", {});
        count->Next();
        templates = count->Value(0).AsString();
        if (templates != count->Value(1).AsString())
            throw std::runtime_error("demo collection types not keyed 1..n");
        values = templates + " * (N.K + 1) + E.ID_ESPECIE_COBRANCA";
        auto columns = db.Execute("SELECT * FROM KARVO_FIN.ESPECIE_COBRANCA WHERE 1 = 0", {});
        for (int i = 1; i < columns->ColumnCount(); ++i) {
            names += ", " + columns->ColumnName(i);
            values += ", E." + columns->ColumnName(i);
        }
    } // the cursors end here: the engine would not change a table under a reader
    db.Execute("CREATE TABLE BENCH_DIGIT (D NUMBER(1))", {});
    std::string digits = "BEGIN ";
    for (int d = 0; d < 10; ++d)
        digits += "INSERT INTO BENCH_DIGIT (D) VALUES (" + std::to_string(d) + "); ";
    db.Execute(digits + "END;", {});
    db.Execute(
        "INSERT INTO KARVO_FIN.ESPECIE_COBRANCA (" + names + ") SELECT " + values +
            " FROM KARVO_FIN.ESPECIE_COBRANCA E, (SELECT A.D + 10 * B.D + 100 * C.D + 1000 * M.D K FROM "
            "BENCH_DIGIT A, BENCH_DIGIT B, BENCH_DIGIT C, BENCH_DIGIT M) N WHERE " +
            templates + " * (N.K + 1) + E.ID_ESPECIE_COBRANCA <= " + std::to_string(kTypes),
        {});
    db.Execute("DROP TABLE BENCH_DIGIT", {});
}

void ReadThroughTQuery(benchmark::State& state, const char* databaseName) {
    for (auto _ : state) {
        TQuery q;
        q.DatabaseName = databaseName;
        q.SQL.SetText(BrowseSql());
        q.Open();
        double sum = 0;
        size_t chars = 0;
        const TFields& fields = q.Fields();
        for (q.First(); !q.Eof(); q.Next())
            for (int i = 0; i < fields.Count(); ++i) {
                const TField* f = fields[i];
                switch (f->DataType()) {
                case ftSmallint:
                case ftInteger:
                case ftLargeint:
                    sum += static_cast<double>(f->AsLargeInt());
                    break;
                case ftFloat:
                case ftCurrency:
                case ftBCD:
                    sum += f->AsFloat();
                    break;
                case ftDate:
                case ftDateTime:
                    sum += f->AsDateTime().Value;
                    break;
                default:
                    chars += f->AsString().size();
                }
            }
        if (q.RecordCount() != kTypes) state.SkipWithError("the browse did not list every collection type");
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}

void BM_TQueryEmbedded(benchmark::State& state) {
    ReadThroughTQuery(state, kFileDatabase);
}
void BM_TQueryPostgreSql(benchmark::State& state) {
    ReadThroughTQuery(state, kServerDatabase);
}

void BM_RawSqlite(benchmark::State& state) {
    auto* db = static_cast<sqlite3*>(fileDb->Handle()->NativeHandle());
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, fileSql.c_str(), -1, &stmt, nullptr);
        double sum = 0;
        size_t chars = 0;
        const int columns = sqlite3_column_count(stmt);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int i = 0; i < columns; ++i)
                switch (sqlite3_column_type(stmt, i)) {
                case SQLITE_INTEGER:
                    sum += static_cast<double>(sqlite3_column_int64(stmt, i));
                    break;
                case SQLITE_FLOAT:
                    sum += sqlite3_column_double(stmt, i);
                    break;
                case SQLITE_TEXT:
                    chars += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))).size();
                    break;
                default:
                    break;
                }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}

void BM_RawLibpq(benchmark::State& state) {
    auto* conn = static_cast<PGconn*>(serverDb->Handle()->NativeHandle());
    for (auto _ : state) {
        PGresult* result = PQexecParams(conn, serverSql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0);
        if (PQresultStatus(result) != PGRES_TUPLES_OK) {
            state.SkipWithError(PQresultErrorMessage(result));
            PQclear(result);
            return;
        }
        double sum = 0;
        size_t chars = 0;
        const int rows = PQntuples(result), columns = PQnfields(result);
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < columns; ++i) {
                if (PQgetisnull(result, r, i)) continue;
                const char* value = PQgetvalue(result, r, i);
                switch (PQftype(result, i)) {
                case pgtype::Int2:
                case pgtype::Int4:
                case pgtype::Int8:
                    sum += static_cast<double>(std::strtoll(value, nullptr, 10));
                    break;
                case pgtype::Numeric:
                case pgtype::Float4:
                case pgtype::Float8:
                    sum += std::strtod(value, nullptr);
                    break;
                case pgtype::Timestamp: {
                    int y, m, d;
                    if (std::sscanf(value, "%d-%d-%d", &y, &m, &d) == 3) sum += d;
                    break;
                }
                default:
                    chars += std::string(value).size();
                }
            }
        PQclear(result);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(chars);
    }
}

BENCHMARK(BM_TQueryEmbedded)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawSqlite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TQueryPostgreSql)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RawLibpq)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void OpenFileDatabase(const std::string& path) {
    hostdb::CreateDemoDatabase(path, hostdb::HostDbSettings{}, false);
    fileDb = OpenHostDatabase(path, kFileDatabase);
    fileSql = TranslatedBrowseSql();
    GrowCollectionTypes(*fileDb->Handle());
}

// The demo schemas made by the scratch database's own login, which owns the tables and so may grow
// them; the browse then reads through a connection of its own, as the host opens one.
void OpenServerDatabase(const PgScratchDatabase& scratch) {
    auto owner = scratch.Connect();
    hostdb::pg::CreateDemoDatabase(static_cast<PgConnection&>(*owner), hostdb::HostDbSettings{}, false);
    GrowCollectionTypes(*owner);
    static_cast<PgConnection&>(*owner).ExecNative("ANALYZE");
    serverDb = OpenHostDatabase(scratch.ConnInfo(), kServerDatabase);
    serverSql = TranslatedBrowseSql();
}
} // namespace

int main(int argc, char** argv) {
    const auto server = PgScratchDatabase::Server();
    if (!server) {
        std::printf("bench_browse: %s; nothing measured\n", PgScratchDatabase::NoServer);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    InstallHostDatabaseRoutines();
    AddConnectionHook([](DbConnection&, oracle::OracleDialect& dialect) { newestDialect = dialect; });
    char folder[] = "/tmp/bench_browse-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    OpenFileDatabase(std::string(folder) + "/browse.db");
    auto scratch = std::make_unique<PgScratchDatabase>(*server);
    OpenServerDatabase(*scratch);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double embedded = reporter.medians["BM_TQueryEmbedded"], sqlite = reporter.medians["BM_RawSqlite"];
    const double pg = reporter.medians["BM_TQueryPostgreSql"], libpq = reporter.medians["BM_RawLibpq"];
    if (embedded > 0 && sqlite > 0)
        std::printf("embedded engine: TQuery %.1f ms, raw sqlite3 %.1f ms; ratio TQuery(embedded)/raw "
                    "sqlite3: %.2f\n",
                    embedded, sqlite, embedded / sqlite);
    if (pg > 0 && libpq > 0) {
        if (embedded > 0)
            std::printf(
                "PostgreSQL: TQuery %.1f ms, raw libpq %.1f ms; TQuery(PostgreSQL)/TQuery(embedded): %.2f\n",
                pg, libpq, pg / embedded);
        std::printf("ratio TQuery(PostgreSQL)/raw libpq: %.2f\n", pg / libpq);
    }
    serverDb.reset();
    fileDb.reset();
    scratch.reset();
    std::filesystem::remove_all(folder);
    return 0;
}
