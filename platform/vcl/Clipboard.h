#pragma once
// The clipboard, kept by the screen driver (a browser's clipboard, or the scripted driver's record).
#include <string>

class TClipboard {
  public:
    std::string AsText() const;
    void SetAsText(const std::string& text);
    bool HasText() const { return !AsText().empty(); }
    void Clear() { SetAsText({}); }
};

// The process's clipboard, through the screen driver; on the forms' thread only (asserted).
TClipboard* Clipboard();
