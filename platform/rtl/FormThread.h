#pragma once
// Forms and controls are touched on one thread only: the forms' thread, where their modal loops
// run and where a screen driver feeds the user's input. A driver that serves other threads (the web
// driver's HTTP threads) hands them copies, never a form. The driver that owns the forms' thread
// claims it; from then on AssertFormThread stops the process when another thread reaches a form
// through the framework's drawing and input paths.
#include <thread>

// Claims the calling thread as the forms' thread (again and again is fine).
void ClaimFormThread();
// Lets any thread touch forms again (the driver went).
void ReleaseFormThread();
// Aborts with a message naming `what` when a thread other than the claimed one calls it.
void AssertFormThread(const char* what);
