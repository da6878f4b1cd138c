#pragma once
// Runs one of the system's PDF tools (qpdf, pdfinfo, pdftotext, pdffonts, pdftoppm) as the tests
// check a PDF with them: started directly, its standard output collected.
#include <string>
#include <vector>

struct TToolResult {
    int Status = -1; // the exit status; -1 when it could not start or did not end normally
    std::string Output;
};

TToolResult RunPdfTool(const std::vector<std::string>& argv);
