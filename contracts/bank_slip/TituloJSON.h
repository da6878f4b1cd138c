#pragma once
// The title message of the bank-slip API from the current row of a data set, by the title mapping:
// strings as text, money as a number rounded to cents, integers as numbers; a NULL column and a
// line that no column feeds are left out.
#include <nlohmann/json.hpp>

class TDataSet;

// Raises EInvalidOperation when the mapping lists are not built (the unit is not loaded).
nlohmann::ordered_json TituloParaJSON(const TDataSet& dataSet);
