/*
 * Gives the tests their global application pointer, null at start.
 */
#include "vcl/ModuleApplication.h"

TApplication* Application = nullptr;
