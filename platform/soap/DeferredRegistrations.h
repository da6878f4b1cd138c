#pragma once
// A library's contract registrations run when either registry is first read, not while the library
// loads: loading stays quick, and a process that never looks at a contract never pays for them.
// Every reader sees them, in the order they were deferred, after anything registered directly.
// Deferred while loading (main thread); a library unloaded before they ran cancels them, since they
// are code of that library. The one run happens under a lock, on whichever thread reads first.
void DeferRegistrations(void (*registerAll)());
void CancelDeferredRegistrations(void (*registerAll)());
