#pragma once
// The connection setting "LOCK TIMEOUT", shared by the drivers: the milliseconds a statement waits
// for a lock another connection holds before it fails with the engine's message; 0 waits for ever.
#include "rtl/Strings.h"

// The setting of `params`, or `fallback` when it is not given; a value that is not a count of
// milliseconds is refused.
int LockTimeoutMs(const TStrings& params, int fallback);
