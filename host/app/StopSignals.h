#pragma once
// How karvo-host serve is asked to stop. Blocks SIGINT and SIGTERM in this thread and every thread
// started after it, and takes them in a thread of its own: a running print command is ended first
// (the screens' thread may be waiting for it), then `stop` runs. They stay blocked: a second signal
// during the shutdown changes nothing.
#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

class StopSignals {
  public:
    explicit StopSignals(std::function<void()> stop);
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

  private:
    sigset_t set_{};
    std::atomic<bool> done_{false};
    std::thread waiter_;
};
