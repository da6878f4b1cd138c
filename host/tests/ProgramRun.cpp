#include "ProgramRun.h"
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// A temporary file that collects one stream of the child; removed with this object.
class CaptureFile {
  public:
    CaptureFile() {
        const char* dir = std::getenv("TMPDIR");
        path_ = std::string(dir && *dir ? dir : "/tmp") + "/karvo-run-XXXXXX";
        fd_ = ::mkstemp(path_.data());
        if (fd_ < 0)
            throw std::runtime_error("cannot create a capture file: " + std::string(std::strerror(errno)));
    }
    ~CaptureFile() {
        ::close(fd_);
        ::unlink(path_.c_str());
    }
    CaptureFile(const CaptureFile&) = delete;
    CaptureFile& operator=(const CaptureFile&) = delete;
    int Fd() const { return fd_; }
    std::string Text() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

  private:
    std::string path_;
    int fd_ = -1;
};

namespace {
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& overrides) {
    std::vector<std::string> merged;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('=') + 1);
        bool replaced = false;
        for (const std::string& o : overrides)
            replaced = replaced || o.rfind(name, 0) == 0;
        if (!replaced) merged.push_back(entry);
    }
    merged.insert(merged.end(), overrides.begin(), overrides.end());
    return merged;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings)
        p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}
} // namespace

namespace {
// Starts `call` with its standard streams as `actions` sets them (the working folder added here).
pid_t Spawn(const ProgramCall& call, posix_spawn_file_actions_t& actions) {
    if (!call.WorkingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, call.WorkingFolder.c_str());
    std::vector<std::string> args = call.Arguments;
    std::vector<std::string> env = MergedEnvironment(call.Environment);
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot run " + args[0] + ": " + std::strerror(error));
    return pid;
}

int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) throw std::runtime_error("lost a child process");
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
} // namespace

ProgramResult RunProgram(const ProgramCall& call) {
    CaptureFile out, err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (call.StandardOutput.empty())
        posix_spawn_file_actions_adddup2(&actions, out.Fd(), STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, call.StandardOutput.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, err.Fd(), STDERR_FILENO);
    const pid_t pid = Spawn(call, actions);

    ProgramResult result;
    result.Status = WaitFor(pid);
    result.Output = out.Text();
    result.Errors = err.Text();
    return result;
}

RunningProgram::RunningProgram(const ProgramCall& call) : errors_(std::make_unique<CaptureFile>()) {
    if (!call.StandardOutput.empty())
        throw std::logic_error("a running program's output is read by the test");
    ::signal(SIGPIPE, SIG_IGN); // a program that ended fails the write instead of ending the test
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors_->Fd(), STDERR_FILENO);
    in_ = toChild[1];
    out_ = fromChild[0];
    try {
        pid_ = Spawn(call, actions);
    } catch (...) {
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
            ::close(fd);
        throw;
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
}

RunningProgram::~RunningProgram() {
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        WaitFor(pid_);
    }
}

void RunningProgram::WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            throw std::runtime_error("cannot write to the program: " + std::string(std::strerror(errno)));
        done += static_cast<size_t>(n);
    }
}

bool RunningProgram::Fill(int timeoutMs) {
    if (ended_) return false;
    pollfd p{out_, POLLIN, 0};
    int ready;
    while ((ready = ::poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    if (ready <= 0) return false;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(out_, buffer, sizeof buffer)) < 0 && errno == EINTR) {
    }
    if (n <= 0) {
        ended_ = true;
        return false;
    }
    output_.append(buffer, static_cast<size_t>(n));
    pending_.append(buffer, static_cast<size_t>(n));
    return true;
}

std::optional<std::string> RunningProgram::ReadLine(int timeoutMs) {
    size_t end;
    while ((end = pending_.find('\n')) == std::string::npos)
        if (!Fill(timeoutMs)) return std::nullopt;
    std::string line = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return line;
}

std::optional<int> RunningProgram::Finish(int timeoutMs) {
    while (Fill(timeoutMs)) {
    }
    if (!ended_) return std::nullopt; // the destructor kills it
    const int status = WaitFor(pid_);
    pid_ = -1;
    return status;
}

std::string RunningProgram::Errors() const {
    return errors_->Text();
}
