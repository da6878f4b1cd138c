#pragma once
// The report classes a form file may name: the report itself, its bands and their printables. The
// form compiler checks a report's form file against these declarations and writes it as a
// TReportDescription (each property a setting of the description of the same name) and, for the
// report itself, as assignments to the member the property names.
#include <cstdint>
#include <string>

// The colour a report form file names ("clSilver"): one of the choices the band's Color declares.
uint32_t ReportColor(const std::string& name);
