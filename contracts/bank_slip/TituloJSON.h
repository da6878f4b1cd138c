#pragma once
// The title message of the bank-slip API from the current row of a data set, by the title mapping:
// - strings as text; integers and booleans as JSON numbers and booleans;
// - money rounded to cents (half away from zero) from the exact stored value, never through a double:
//   the column's text, its integer, or the shortest text of its floating value; numbers as stored;
// - dates as ISO 8601 "YYYY-MM-DD", date-times as "YYYY-MM-DDThh:mm:ss" (a date column on a text
//   line too, its time written when it has one).
// A NULL column, a column that the data set does not have and a line that no column feeds are left
// out of the message. A value that is not of its line's kind raises EConvertError naming the field.
#include <nlohmann/json.hpp>

class TDataSet;

// Raises EInvalidOperation when the mapping lists are not built (the unit is not loaded).
nlohmann::ordered_json TituloParaJSON(const TDataSet& dataSet);
