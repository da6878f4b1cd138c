#pragma once
// The class library's colours; clNone prints in the component's default font colour.
#include "rtl/Colors.h"

// The colour a text is drawn in, as 0x00BBGGRR: black for clNone and for anything that is not a
// plain colour (a system colour index has no ink of its own on paper).
inline int DrawnColor(int color) {
    return color == clNone || color < 0 || color > 0xFFFFFF ? 0 : color;
}
