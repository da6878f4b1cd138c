#pragma once
// Every row of every table of an embedded database file as text, for telling whether a database
// holds exactly what it held before: one line per row ("TABLE|value|value..."), in a stable order.
#include <string>

std::string DatabaseContents(const std::string& path);

// Copies the database at `from` over the one at `to` (through the engine, so that connections open
// on `to` read the copy).
void CopyDatabase(const std::string& from, const std::string& to);

// The lines of two contents that the other lacks ("- line" only in `before`, "+ line" only in
// `after`): empty when they hold the same rows.
std::string ChangedLines(const std::string& before, const std::string& after);
