/*
 * Starts a program directly, without a shell, and reads its output to the end before waiting for
 * it: a child blocked on a full pipe would never exit.
 */
#include "PdfToolRun.h"
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

TToolResult RunPdfTool(const std::vector<std::string>& argv) {
    TToolResult result;
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate loses close-on-exec, so standard output stays open in the child while both
    // original descriptors close.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    // The parent's write end must go before reading, or end of file would never come.
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    char chunk[65536];
    for (ssize_t n; error == 0 && (n = ::read(fds[0], chunk, sizeof chunk)) != 0;) {
        if (n > 0)
            result.Output.append(chunk, size_t(n));
        else if (errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    if (error == 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.Status = WEXITSTATUS(status);
    return result;
}
