/*
 * Guards registry writes by thread and phase: the assertion first looks for a deferred setup on
 * its own thread, then requires the main thread and, once frozen, an open setup.
 */
#include "ProcessState.h"
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
// Initialised while the loader runs this library's constructors: on the process's first thread.
const std::thread::id mainThread = std::this_thread::get_id();
std::atomic<bool> frozen{false};
int openSetups = 0; // main thread only
// Per thread, so one thread's deferred registration does not open writes for another.
thread_local int deferredSetups = 0;

[[noreturn]] void Stop(const char* what, const char* why) {
    std::fprintf(stderr, "fatal: %s written %s\n", what, why);
    std::abort();
}

void RequireMainThread(const char* what) {
    if (std::this_thread::get_id() != mainThread) Stop(what, "off the main thread");
}
} // namespace

void AssertProcessSetup(const char* what) {
    if (deferredSetups > 0) return;
    RequireMainThread(what);
    if (frozen.load() && openSetups == 0) Stop(what, "after the start, outside a library's load or unload");
}

void FreezeProcessState() {
    RequireMainThread("the process state's freeze");
    frozen = true;
}

TProcessSetup::TProcessSetup() {
    RequireMainThread("process state");
    // A count rather than a flag, so nested setups stay open until the last one ends.
    ++openSetups;
}

TProcessSetup::~TProcessSetup() {
    --openSetups;
}

TDeferredSetup::TDeferredSetup() {
    ++deferredSetups;
}

TDeferredSetup::~TDeferredSetup() {
    --deferredSetups;
}
