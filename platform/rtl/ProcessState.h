#pragma once
// Process-wide registries (database drivers, connection hooks, the SOAP registries, translated
// properties, registrations between the library's units) follow one rule: they are written on the
// main thread only, while the process starts or a library loads or unloads. Once the host has
// started it freezes them, and from then on any thread may read them without a lock; a library
// loaded or unloaded later does so inside a TProcessSetup on the main thread.
// State of the forms (the current screen driver, the clipboard, the grid localizers, the default
// session) follows the forms' thread instead (FormThread.h).
//
// The main thread is the one that loaded this library: the process's first thread.

// Stops the process with a message naming `what` when called off the main thread, or after the
// freeze outside a TProcessSetup.
void AssertProcessSetup(const char* what);
// The start is over: further writes need a TProcessSetup.
void FreezeProcessState();

// Loading or unloading a library: writes are allowed while it lasts. Main thread only.
class TProcessSetup {
  public:
    TProcessSetup();
    ~TProcessSetup();
    TProcessSetup(const TProcessSetup&) = delete;
    TProcessSetup& operator=(const TProcessSetup&) = delete;
};

// Registrations a library deferred to their first use run once, under their registry's lock, on the
// thread that reads first; while this lasts that thread may write (readers wait on the lock).
class TDeferredSetup {
  public:
    TDeferredSetup();
    ~TDeferredSetup();
    TDeferredSetup(const TDeferredSetup&) = delete;
    TDeferredSetup& operator=(const TDeferredSetup&) = delete;
};
