#pragma once
// Hands printer bytes to a print command (for example {"lp", "-d", "matricial", "-o", "raw"}).
// The command is a program and its arguments, started directly, never through a shell, so no
// text can turn into further commands. The bytes go to its standard input.
#include <string>
#include <string_view>
#include <vector>

// Raises Exception when the program cannot start, does not take all the bytes, or ends with a
// status other than 0.
void RunPrintCommand(const std::vector<std::string>& argv, std::string_view data);
