#pragma once
// Event handler types. Handlers are assignable members, so a handler can be detached and re-attached.
#include "Keys.h"
#include "rtl/Object.h"
#include <functional>

// A typed character as a Unicode code point; 13 is Enter, 27 Escape, 0 a swallowed key.
using TKeyChar = char32_t;

using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyEvent = std::function<void(TObject* sender, WORD& key, TShiftState shift)>;
using TKeyPressEvent = std::function<void(TObject* sender, TKeyChar& key)>;
