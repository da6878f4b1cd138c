#include "Clipboard.h"
#include "ScreenDriver.h"

std::string TClipboard::AsText() const {
    return ScreenDriver().ClipboardText();
}
void TClipboard::SetAsText(const std::string& text) {
    ScreenDriver().SetClipboardText(text);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
