#pragma once
// A demo host database grown to many freight bills, for timing the print exports.
#include "host/app/DemoBills.h"
#include <string>

// Creates the demo database at `path` (replacing nothing: the file must not exist) and adds copies
// of the demo bills of company 1 until that company has `count` bills, keyed 1..count. Returns the
// keys as "1,2,...,count", as karvo-host print takes them.
std::string MakeBillDatabase(const std::string& path, int count);

class PgConnection;
// The same on a PostgreSQL server, in the (empty) database of `connection`, whose login then owns
// the tables.
std::string MakeServerBillDatabase(PgConnection& connection, int count);
