#pragma once
// The report as a plain list, one line per item in page, row, column order:
// page TAB row TAB start column TAB style TAB text LF.
// The text is written with its control characters escaped (EscapeControlCharacters), so a line is
// always one item and nothing in it acts on a terminal.
#include "rdprint/PrintJob.h"
#include <ostream>

void WriteItemList(const TRDprintJob& job, std::ostream& out);
