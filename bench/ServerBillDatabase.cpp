#include "BillDatabase.h"
#include "db/engines/postgresql/PgConnection.h"
#include "host/database/postgresql/PgHostDatabase.h"
#include <string>

// As on the embedded engine: the demo bills of company 1 are the templates, every copy takes the
// next key and number, and the bills of other companies move to keys after the grown range.
std::string MakeServerBillDatabase(PgConnection& connection, int count) {
    hostdb::pg::CreateDemoDatabase(connection, hostdb::HostDbSettings{}, false);
    const std::string n = std::to_string(count);
    connection.ExecNative(
        "BEGIN;"
        "CREATE TEMP TABLE BENCH_TEMPLATE AS SELECT *, ROW_NUMBER() OVER (ORDER BY SEQUENCIAL_CTRC) "
        "BENCH_ROW "
        "FROM KARVO_FIS.CONHECIMENTO_TRANSPORTE WHERE CODIGO_EMPRESA = 1;"
        "CREATE TEMP TABLE BENCH_OTHERS AS SELECT * FROM KARVO_FIS.CONHECIMENTO_TRANSPORTE "
        "WHERE CODIGO_EMPRESA <> 1;"
        "DELETE FROM KARVO_FIS.CONHECIMENTO_TRANSPORTE;"
        "CREATE TEMP TABLE BENCH_GROWN AS SELECT T.*, N.K BENCH_KEY FROM GENERATE_SERIES(1, " +
        n +
        ") N(K) JOIN BENCH_TEMPLATE T ON T.BENCH_ROW = (N.K - 1) % (SELECT COUNT(*) FROM BENCH_TEMPLATE) + 1;"
        "UPDATE BENCH_GROWN SET SEQUENCIAL_CTRC = BENCH_KEY, NUMERO_CTRC = 100000 + BENCH_KEY;"
        "ALTER TABLE BENCH_GROWN DROP COLUMN BENCH_ROW, DROP COLUMN BENCH_KEY;"
        "INSERT INTO KARVO_FIS.CONHECIMENTO_TRANSPORTE SELECT * FROM BENCH_GROWN;"
        "UPDATE BENCH_OTHERS SET SEQUENCIAL_CTRC = SEQUENCIAL_CTRC + " +
        n +
        ";"
        "INSERT INTO KARVO_FIS.CONHECIMENTO_TRANSPORTE SELECT * FROM BENCH_OTHERS;"
        "DROP TABLE BENCH_TEMPLATE, BENCH_OTHERS, BENCH_GROWN;"
        "COMMIT;");
    connection.ExecNative("ANALYZE");
    return BillKeys(count);
}
