/*
 * Keeps the claimed thread as one atomic id, which claiming sets, releasing empties and the
 * assertion compares with the caller.
 */
#include "FormThread.h"
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {
std::atomic<std::thread::id> formThread{};
}

void ClaimFormThread() {
    formThread = std::this_thread::get_id();
}

void ReleaseFormThread() {
    formThread = std::thread::id{};
}

void AssertFormThread(const char* what) {
    const std::thread::id owner = formThread.load();
    // A default id means unclaimed, so any thread passes.
    if (owner == std::thread::id{} || owner == std::this_thread::get_id()) return;
    std::fprintf(stderr, "fatal: %s off the forms' thread\n", what);
    std::abort();
}
