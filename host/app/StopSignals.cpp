/*
 * Turns a stop signal into ordinary function calls on a waiting thread, so the work is not bound
 * by the limits of a signal handler. The constructor blocks the signals and starts the waiter; the
 * destructor wakes it if need be and joins it.
 */
#include "StopSignals.h"
#include "render/PrintCommand.h"
#include <pthread.h>

StopSignals::StopSignals(std::function<void()> stop) {
    sigemptyset(&set_);
    sigaddset(&set_, SIGINT);
    sigaddset(&set_, SIGTERM);
    // A new thread inherits the signal mask, so this comes before the waiter starts, and the
    // object must be built before other threads. A thread with SIGTERM unblocked could take it by
    // the default action, which ends the process.
    pthread_sigmask(SIG_BLOCK, &set_, nullptr);
    waiter_ = std::thread([this, stop = std::move(stop)] {
        int signal = 0;
        sigwait(&set_, &signal);
        // Tells the destructor's own SIGTERM from a real request: on plain destruction neither the
        // print commands nor `stop` are touched.
        if (done_) return;
        StopPrintCommands();
        stop();
    });
}

StopSignals::~StopSignals() {
    // Set before the signal is sent, or the waiter could wake, still read false and run `stop`.
    done_ = true;
    // SIGTERM is blocked in the waiter, so if it has not reached sigwait yet the signal stays
    // pending and is not lost.
    pthread_kill(waiter_.native_handle(), SIGTERM); // wakes the waiter when no signal came
    // The waiter uses set_ and done_ through `this`, so it has to end before the members are
    // destroyed.
    waiter_.join();
}
