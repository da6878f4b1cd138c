#pragma once
// Runs a program as a user would from a shell, for tests of what reaches its standard output,
// standard error and exit status.
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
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

class CaptureFile;

// A program started with pipes to its standard input and output, for tests that talk to it while it
// runs (its standard error is kept apart). Killed if it still runs when this object goes.
class RunningProgram {
  public:
    explicit RunningProgram(const ProgramCall& call); // StandardOutput must be empty
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    void WriteLine(const std::string& line);
    // The next line of its standard output, without the newline; nothing once the output has ended
    // or when it wrote nothing for `timeoutMs`.
    std::optional<std::string> ReadLine(int timeoutMs);
    // Reads the rest of its output and waits for its end: its status (as ProgramResult's), or
    // nothing when it wrote nothing for `timeoutMs` without ending (it is killed with this object).
    std::optional<int> Finish(int timeoutMs);
    // What it wrote so far to its standard output and standard error.
    const std::string& Output() const { return output_; }
    std::string Errors() const;

  private:
    bool Fill(int timeoutMs); // false when nothing more came in time or the output ended
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::unique_ptr<CaptureFile> errors_;
    std::string output_, pending_;
    bool ended_ = false;
};
