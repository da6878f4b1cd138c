#pragma once
// Where things sit on the fan-fold form, in inches: the text area is the column grid, with a
// tractor-feed strip on each side; one page is as tall as its lines. The blank form and the size of
// the type are given in points (1/72 inch) from the top left, as every output draws them alike.
#include "rdprint/PrintJob.h"
#include <algorithm>

inline constexpr double kTractorStripInches = 0.5;
inline constexpr double kPointsPerInch = 72.0;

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

// The type is three quarters of the line's height; each line's box is centred in its line.
inline double LineHeightPoints(const TRDprintJob& job) {
    return kPointsPerInch / job.LinesPerInch;
}
inline double FontSizePoints(const TRDprintJob& job) {
    return LineHeightPoints(job) * 0.75;
}

// The blank form: a light green bar over the text area in the upper half of every inch, and a
// tractor-feed hole (a grey ring) every half inch in the middle of each strip.
inline constexpr double kFormBarRgb[3] = {0.89, 0.95, 0.89};
inline constexpr double kTractorHoleGrey = 0.75;
inline constexpr double kTractorHoleRadiusPoints = kPointsPerInch * 0.07;
inline constexpr double kTractorHoleLineWidth = 0.5;

// visit(top, height) for each bar, in points.
template <class Visit> void ForEachFormBar(const TRDprintJob& job, Visit visit) {
    const double height = PageHeightInches(job) * kPointsPerInch;
    for (double y = 0; y < height; y += kPointsPerInch)
        visit(y, std::min(kPointsPerInch / 2, height - y));
}

// visit(x, y) for the centre of each hole, in points.
template <class Visit> void ForEachTractorHole(const TRDprintJob& job, Visit visit) {
    const double width = PageWidthInches(job) * kPointsPerInch;
    const double height = PageHeightInches(job) * kPointsPerInch;
    const double strip = kTractorStripInches * kPointsPerInch;
    for (double y = kPointsPerInch / 4; y < height; y += kPointsPerInch / 2)
        for (const double x : {strip / 2, width - strip / 2})
            visit(x, y);
}
