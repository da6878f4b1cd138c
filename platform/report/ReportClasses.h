#pragma once
// The report classes a form file may name: the report itself, its bands and their printables. The
// form compiler checks a report's form file against these declarations (ReportClasses.cpp, compiled
// into the compiler) and writes it as a TReportDescription, each property the setting of the same
// name, and for the report itself as assignments to the members the properties name; the report
// library builds the report from that description (BuildReport).
#include "report/QuickRpt.h"
#include "vcl/ComponentClasses.h"

// The colours a report form file names ("clSilver"), as a band's Color takes them.
inline const TChoiceNames<uint32_t>& ReportColors() {
    static const TChoiceNames<uint32_t> colors = {
        {"clNone", kQRNoColor}, {"clWhite", kQRWhite}, {"clSilver", kQRSilver}, {"clBlack", kQRBlack}};
    return colors;
}

inline uint32_t ReportColor(const std::string& name) {
    return DescribedChoice(ReportColors(), name);
}
