#pragma once
// Where things sit on the fan-fold form, in inches: the text area is the column grid, with a
// tractor-feed strip on each side; one page is as tall as its lines.
#include "rdprint/PrintJob.h"

inline constexpr double kTractorStripInches = 0.5;

inline double FormWidthInches(const TRDprintJob& job) {
    return double(job.Columns) / job.DefaultCpi;
}
inline double PageWidthInches(const TRDprintJob& job) {
    return FormWidthInches(job) + 2 * kTractorStripInches;
}
inline double PageHeightInches(const TRDprintJob& job) {
    return double(job.LinesPerPage) / job.LinesPerInch;
}
inline double ColumnLeftInches(const TRDprintJob& job, int column) {
    return kTractorStripInches + double(column - 1) / job.DefaultCpi;
}
inline double RowTopInches(const TRDprintJob& job, int row) {
    return double(row - 1) / job.LinesPerInch;
}
