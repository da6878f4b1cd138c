#pragma once
// Runs a program as a user would from a shell, for tests of what reaches its standard output,
// standard error and exit status.
#include <string>
#include <vector>

struct ProgramCall {
    std::vector<std::string> Arguments;   // the program's path first
    std::string WorkingFolder;            // empty: this process's
    std::string StandardOutput;           // a file to write standard output to; empty: captured
    std::vector<std::string> Environment; // "NAME=VALUE", added to (or replacing in) this process's
};

struct ProgramResult {
    int Status = -1;    // the exit status, or 128 + the signal that ended it
    std::string Output; // captured standard output (empty when it went to a file)
    std::string Errors; // standard error
};

ProgramResult RunProgram(const ProgramCall& call);
