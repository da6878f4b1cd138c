#pragma once
// Reads every record of a dataset for display, leaving its current record where it was. A dataset
// being edited cannot move, so it yields only its current record then.
#include "db/DataSet.h"
#include <functional>

// Calls `row` for each record in order with its 0-based position; false stops the walk.
void ForEachRecord(TDataSet* dataSet, const std::function<bool(int index)>& row);
