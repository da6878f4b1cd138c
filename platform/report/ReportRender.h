#pragma once
// Draws laid-out report pages with cairo and pango (in the renderer module, loaded on first use): the whole
// report as one PDF, or one page as a PNG picture for a preview.
#include "report/ReportPage.h"
#include <ostream>
#include <string>

// Raises Exception when cairo fails or the stream refuses the bytes.
void WriteReportPdf(const TReportDocument& document, std::ostream& out);
std::string ReportPdf(const TReportDocument& document);
// pageNumber counts from 1; raises EListError for a page the report does not have.
std::string RenderReportPagePng(const TReportDocument& document, int pageNumber, double dpi = 96);
