/*
 * Passes clipboard text to and from the screen driver, asserting the form thread before each
 * access; the object itself holds no text.
 */
#include "Clipboard.h"
#include "ScreenDriver.h"
#include "rtl/FormThread.h"

std::string TClipboard::AsText() const {
    AssertFormThread("the clipboard");
    return ScreenDriver().ClipboardText();
}
void TClipboard::SetAsText(const std::string& text) {
    AssertFormThread("the clipboard");
    ScreenDriver().SetClipboardText(text);
}

TClipboard* Clipboard() {
    static TClipboard clipboard;
    return &clipboard;
}
