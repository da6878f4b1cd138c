#include "render/PrintCommand.h"
#include "rtl/Exceptions.h"
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;

std::atomic<long long> timeLimitMs{kDefaultPrintCommandTimeLimit.count()};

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
        fd_ = -1;
    }

  private:
    int fd_;
};

// The stop request as a pipe every running command polls: StopPrintCommands leaves a byte in it,
// so it reads as ready for every waiter, present and future, until ResumePrintCommands takes it.
class StopPipe {
  public:
    StopPipe() {
        if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) fds_[0] = fds_[1] = -1;
    }
    int ReadEnd() const { return fds_[0]; }
    void Stop() {
        if (stopped_.exchange(true)) return;
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(fds_[1], &byte, 1);
    }
    void Resume() {
        if (!stopped_.exchange(false)) return;
        char byte;
        [[maybe_unused]] const ssize_t read = ::read(fds_[0], &byte, 1);
    }
    bool Stopped() const { return stopped_; }

  private:
    int fds_[2];
    std::atomic<bool> stopped_{false};
};

StopPipe& Stop() {
    static StopPipe pipe; // never closed: a signal thread may still reach it while the program ends
    return pipe;
}

pid_t Spawn(const std::vector<std::string>& argv, int stdinFd) {
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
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
    // A process group of its own, so that ending the command ends whatever it started too.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes,
                             POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw Exception("Cannot start the print command " + Describe(argv) + ": " + std::strerror(error));
    return pid;
}

// A descriptor that polls readable once the process has ended (this glibc's header declares the
// wrapper without C linkage, so the system call is made directly).
int PidFd(pid_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return status;
}

// Holds SIGPIPE back in this thread while it lives; one raised meanwhile by a write to a reader that
// went away is taken rather than left pending, unless one was pending before.
class HeldSigpipe {
  public:
    HeldSigpipe() {
        sigemptyset(&pipeOnly_);
        sigaddset(&pipeOnly_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeOnly_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE);
    }
    ~HeldSigpipe() {
        if (!wasPending_) {
            const timespec noWait{};
            sigtimedwait(&pipeOnly_, nullptr, &noWait);
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    HeldSigpipe(const HeldSigpipe&) = delete;
    HeldSigpipe& operator=(const HeldSigpipe&) = delete;

  private:
    sigset_t pipeOnly_, previous_;
    bool wasPending_ = false;
};

// One started command: ended with its process group unless it was waited for.
class RunningCommand {
  public:
    RunningCommand(const std::vector<std::string>& argv, int stdinFd)
        : argv_(argv), limit_(PrintCommandTimeLimit()), deadline_(Clock::now() + limit_),
          pid_(Spawn(argv, stdinFd)), exited_(PidFd(pid_)) {
        if (exited_.Get() < 0) {
            const int error = errno;
            End();
            throw Exception(std::string("Cannot watch the print command: ") + std::strerror(error));
        }
    }
    ~RunningCommand() {
        if (pid_ > 0) End();
    }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

    // Writes everything it can to `fd` (non-blocking); false when the command ended or closed its
    // input first. SIGPIPE is held back while writing so a command that stops reading cannot end
    // this process.
    bool Feed(int fd, std::string_view data) {
        HeldSigpipe held;
        while (!data.empty()) {
            const ssize_t written = ::write(fd, data.data(), data.size());
            if (written >= 0) {
                data.remove_prefix(static_cast<size_t>(written));
                continue;
            }
            if (errno == EINTR) continue;
            if (errno != EAGAIN || !AwaitWritable(fd)) return false;
        }
        return true;
    }

    // The command's wait status once it ended by itself.
    int Wait() {
        Await(-1, 0); // with no descriptor of its own, returns once the command has ended
        const int status = WaitFor(pid_);
        pid_ = -1;
        return status;
    }

  private:
    // True when `fd` takes more bytes, false when the command ended or closed its input.
    bool AwaitWritable(int fd) { return Await(fd, POLLOUT); }

    // Waits for `events` on `fd` (none when fd < 0) or for the command's end; raises when the
    // time runs out or a stop comes first. True when `fd` is ready.
    bool Await(int fd, short events) {
        for (;;) {
            pollfd watched[3] = {{Stop().ReadEnd(), POLLIN, 0}, {exited_.Get(), POLLIN, 0}, {fd, events, 0}};
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now());
            const int timeout = static_cast<int>(std::clamp<long long>(left.count(), 0, 60'000));
            const int ready = ::poll(watched, fd >= 0 ? 3 : 2, timeout);
            if (ready < 0 && errno != EINTR) throw Exception(std::string("poll: ") + std::strerror(errno));
            if (Stop().Stopped()) Fail("was ended: the program is stopping");
            if (watched[1].revents) return false;
            if (fd >= 0 && watched[2].revents) return (watched[2].revents & POLLOUT) != 0;
            if (Clock::now() >= deadline_) Fail("did not end within " + LimitText() + " and was ended");
        }
    }

    std::string LimitText() const {
        const long long ms = limit_.count();
        return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
    }

    [[noreturn]] void Fail(const std::string& what) {
        End();
        throw Exception("The print command " + Describe(argv_) + " " + what);
    }

    void End() {
        ::kill(-pid_, SIGKILL);
        WaitFor(pid_);
        pid_ = -1;
    }

    const std::vector<std::string>& argv_;
    const std::chrono::milliseconds limit_;
    const Clock::time_point deadline_;
    pid_t pid_;
    FileDescriptor exited_;
};
} // namespace

void RunPrintCommand(const std::vector<std::string>& argv, std::string_view data) {
    if (argv.empty() || argv.front().empty()) throw Exception("No print command is set");
    if (Stop().Stopped())
        throw Exception("The print command " + Describe(argv) + " was not started: the program is stopping");
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw Exception(std::string("Cannot open a pipe to the print command: ") + std::strerror(errno));
    FileDescriptor readEnd(fds[0]);
    FileDescriptor writeEnd(fds[1]);
    RunningCommand command(argv, readEnd.Get());
    readEnd.Close();
    ::fcntl(writeEnd.Get(), F_SETFL, O_NONBLOCK);
    const bool complete = command.Feed(writeEnd.Get(), data);
    writeEnd.Close();
    const int status = command.Wait();
    if (status < 0 || !WIFEXITED(status))
        throw Exception("The print command " + Describe(argv) + " did not end normally");
    if (WEXITSTATUS(status) != 0)
        throw Exception("The print command " + Describe(argv) + " ended with status " +
                        std::to_string(WEXITSTATUS(status)));
    if (!complete) throw Exception("The print command " + Describe(argv) + " did not take all the data");
}

void SetPrintCommandTimeLimit(std::chrono::milliseconds limit) {
    if (limit.count() <= 0) throw Exception("The time limit of a print command must be positive");
    timeLimitMs = limit.count();
}

std::chrono::milliseconds PrintCommandTimeLimit() {
    return std::chrono::milliseconds(timeLimitMs.load());
}

void StopPrintCommands() {
    Stop().Stop();
}

void ResumePrintCommands() {
    Stop().Resume();
}
