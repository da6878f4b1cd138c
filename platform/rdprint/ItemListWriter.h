#pragma once
// The report as a plain list, one line per item in page, row, column order:
// page TAB row TAB start column TAB style TAB text LF.
// Backslash, tab, CR and LF in the text are written as \\, \t, \r and \n so a line is always
// one item.
#include "rdprint/PrintJob.h"
#include <ostream>

void WriteItemList(const TRDprintJob& job, std::ostream& out);
