#pragma once
// Demo data of a Brazilian carrier and agribusiness group, in Portuguese: companies and branches,
// charts of accounts, banks, collection types of every kind (some pointing at lookups that do not
// exist), card acquirers, product lines, rights per user and screen, freight bills over 2024 with
// their parties and rural properties, and receivable titles of the freight invoices.
//
// Keys worth knowing (all rows are in DemoCompanySql.cpp and DemoFreightSql.cpp):
//   companies   1 head office with accounts and logo; 2, 3 its branches; 4 head office with
//               accounts; 6 its branch; 5 head office without accounts
//   freight     SEQUENCIAL_CTRC 1..11; company 1 pending in 2024: 1, 3, 5, 8
//     2  sender from rural property 1, observation of two lines joined by CR LF, QUEMPAGA 1
//     3  recipient rural property 2 with a typed delivery city and no typed state, NULL ICMS,
//        QUEMPAGA 3, freight invoice 5003 without titles, operation nature 5353.1
//     5  typed delivery address (street, city, state), consignee, invoice 5004 with titles CO and CA
//     4  cancelled (status C);  10 (company 4) printed (status I)
//     6  PROPRIEDADE_RURAL_REMETENTE 2 (not rural), no freight invoice
//     8  rural sender (property 3) and rural recipient (property 2) without typed address,
//        observation with blanks and CR LF around it, invoice 5006 with an AV title
//     1  invoice 5001 with titles of type CO;  7 (company 4) invoice 5005 with a CT title
//     9 (Dec 2023) and 11 (Jan 2025) lie outside 2024
#include "db/engines/sqlite/SqliteTarget.h"
#include "db/oracle/OracleDialect.h"

struct sqlite3;

namespace hostdb {

// Loads the demo rows into a database made by CreateSchema, in one savepoint, and moves the
// sequences past the demo keys. Needs the host routines on this connection (the collection-type
// triggers call them).
void LoadDemoData(sqlite3* db, const oracle::OracleDialect& dialect);

} // namespace hostdb
