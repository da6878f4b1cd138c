#pragma once
// The print settings of karvo-host serve, read from its environment.
#include <chrono>
#include <string>
#include <vector>

// The listings' printer: the program and arguments in KARVO_REPORT_PRINT_COMMAND (split on blanks,
// run without a shell, the PDF on its input); without it the PDF is kept as FILE.relatorio.pdf,
// FILE being `besideDatabase`.
std::vector<std::string> ReportPrinter(const std::string& besideDatabase);

// KARVO_PRINT_TIMEOUT: the seconds a print command may run before it is ended; unset, the default.
// Raises Exception for anything but a whole number from 1 to 86400.
std::chrono::milliseconds PrintTimeLimitSetting();
