// The host program's own application pointer (the plug-in has another).
#include "vcl/ModuleApplication.h"

TApplication* Application = nullptr;
