#pragma once
// Hands printer bytes to a print command (for example {"lp", "-d", "matricial", "-o", "raw"}).
// The command is a program and its arguments, started directly, never through a shell, so no
// text can turn into further commands. The bytes go to its standard input.
//
// The screens wait while a command runs, so no command runs unbounded: it is ended (with every
// process it started) when it passes the time limit or when the program is asked to stop.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::chrono::milliseconds kDefaultPrintCommandTimeLimit = std::chrono::seconds(60);

// Raises Exception when the program cannot start, does not take all the bytes, ends with a status
// other than 0, passes the time limit, or is ended by StopPrintCommands.
void RunPrintCommand(const std::vector<std::string>& argv, std::string_view data);

// How long a print command may take from its start to its end; process-wide, set by the host from
// its settings. Raises Exception for a limit that is not positive.
void SetPrintCommandTimeLimit(std::chrono::milliseconds limit);
std::chrono::milliseconds PrintCommandTimeLimit();

// The program is ending: ends the print commands that run now and refuses any later one, until
// ResumePrintCommands. Safe from any thread (the host calls it from its signal thread).
void StopPrintCommands();
void ResumePrintCommands();
