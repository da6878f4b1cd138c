#pragma once
// Each module (host executable, plug-in library, test executable) has its own application object,
// reached through its own `Application` pointer. The symbol is hidden so that the plug-in's pointer
// never binds to the host's. Every module that includes this header defines it once:
//
//     TApplication* Application = nullptr;
//
// The framework libraries themselves never use it.
#include "Application.h"

extern TApplication* Application __attribute__((visibility("hidden")));
