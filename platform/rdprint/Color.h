#pragma once
// The class library's colours; clNone prints in the component's default font colour.
#include "rtl/Colors.h"
