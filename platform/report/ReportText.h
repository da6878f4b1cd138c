#pragma once
// A laid-out report as plain text, for saving: per page, the texts that share a line left to right,
// separated by a tab; lines end in CR LF and a form feed starts each page after the first.
#include "report/ReportPage.h"
#include <string>

std::string ReportText(const TReportDocument& document);
