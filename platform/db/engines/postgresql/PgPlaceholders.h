#pragma once
// The server numbers its parameters ($1, $2...); the product names them (:name, :1). A name
// written several times takes one number.
#include <string>
#include <string_view>
#include <vector>

struct PositionalSql {
    std::string sql;                // with $n for each :name
    std::vector<std::string> names; // names[n - 1] is $n, without the colon
};

// Parameters as the data layer reads them (db/SqlLexer.h): never inside texts, quoted names or
// comments; "::" (a cast) and ":=" are left alone.
PositionalSql ToPositional(std::string_view sql);
