#pragma once
// The report as ESC/P printer bytes.
//
// Job start: ESC @ (reset), code page 850 assigned to table 1 and selected (ESC ( t, ESC t 1),
// line spacing 1/6 inch (ESC 2) or 1/8 inch (ESC 0), page length in lines (ESC C n).
// Each page: rows are reached with CR LF from the top of form; each item, by column, is placed
// with ESC $ (absolute position in 1/60 inch, from the default-pitch column grid, rounded) and
// printed under ESC ! (master select: pitch and emphasis together, so no state carries over
// between items); the page ends with FF.
// A text running past the last grid column is cut there, so the printer never wraps it onto the
// next line and shifts the rest of the form.
#include "rdprint/PrintJob.h"
#include <ostream>
#include <string>

std::string EscpBytes(const TRDprintJob& job);
// The same bytes written in pieces of about 64 KiB, so that a long report needs no buffer of its
// own size on the way to a file or device.
void WriteEscp(const TRDprintJob& job, std::ostream& out);
