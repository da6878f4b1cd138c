/*
 * Runs a print command with the data on its standard input and turns a bad outcome into an
 * exception. RunPrintCommand opens a pipe, spawns the command on its read end, writes, closes and
 * waits, and that order matters: each end must be closed at its moment or one side waits forever.
 * FileDescriptor closes what is still open when an exception leaves early.
 */
#include "rdprint/PrintCommand.h"
#include "rtl/Exceptions.h"
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
std::string Describe(const std::vector<std::string>& argv) {
    return "\"" + argv.front() + "\"";
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        // Forgetting the number makes a second Close harmless, even if the system has reused it.
        fd_ = -1;
    }

  private:
    int fd_;
};

pid_t Spawn(const std::vector<std::string>& argv, int stdinFd) {
    std::vector<char*> args;
    // The pointers refer to the strings in argv, which must outlive the spawn call.
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on standard input stays open in the command, while the pipe's own descriptors close
    // there on exec.
    posix_spawn_file_actions_adddup2(&actions, stdinFd, STDIN_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The child starts with SIGPIPE in its default state and nothing blocked, whatever the caller did.
    sigset_t none, pipeOnly;
    sigemptyset(&none);
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &pipeOnly);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // The error comes back as the result, not in errno.
    const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw Exception("Cannot start the print command " + Describe(argv) + ": " + std::strerror(error));
    return pid;
}

// Writes everything it can; false when the reader went away first. SIGPIPE is held back while
// writing so a command that stops reading cannot end this process.
bool WriteAll(int fd, std::string_view data) {
    sigset_t pipeOnly, previous, pending;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
    // Noted before writing, so that a SIGPIPE already pending is not mistaken for ours and
    // swallowed.
    sigpending(&pending);
    const bool wasPending = sigismember(&pending, SIGPIPE);

    bool complete = true;
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            complete = false;
            break;
        }
        // A pipe may take only part of the data; the loop goes on with the rest.
        data.remove_prefix(static_cast<size_t>(written));
    }
    if (!complete && !wasPending) {
        const timespec noWait{};
        // Takes our own SIGPIPE off the queue before the old mask returns, or it would be
        // delivered then. The zero timeout avoids waiting when the write failed for another
        // reason.
        sigtimedwait(&pipeOnly, nullptr, &noWait);
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return complete;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}
} // namespace

void RunPrintCommand(const std::vector<std::string>& argv, std::string_view data) {
    if (argv.empty() || argv.front().empty()) throw Exception("No print command is set");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw Exception(std::string("Cannot open a pipe to the print command: ") + std::strerror(errno));
    FileDescriptor readEnd(fds[0]);
    FileDescriptor writeEnd(fds[1]);
    const pid_t pid = Spawn(argv, readEnd.Get());
    // While this process held a read end, writing to a command that has gone would block instead
    // of failing.
    readEnd.Close();
    const bool complete = WriteAll(writeEnd.Get(), data);
    // Closing signals the end of the data; waiting first could hang on a command that reads to the
    // end.
    writeEnd.Close();
    const int status = WaitFor(pid);
    if (status < 0 || !WIFEXITED(status))
        throw Exception("The print command " + Describe(argv) + " did not end normally");
    if (WEXITSTATUS(status) != 0)
        throw Exception("The print command " + Describe(argv) + " ended with status " +
                        std::to_string(WEXITSTATUS(status)));
    // Tested last, so a command that stopped reading because it failed is reported by its status.
    if (!complete) throw Exception("The print command " + Describe(argv) + " did not take all the data");
}
