#pragma once
// The hourglass cursor for a long operation; the default cursor comes back on every path.
#include "vcl/Screen.h"

class THourGlass {
  public:
    THourGlass() { Screen->SetCursor(crHourGlass); }
    ~THourGlass() { Screen->SetCursor(crDefault); }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
};
