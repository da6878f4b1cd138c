#pragma once
// The font files of the type the pages are printed in, found with fontconfig the way the page
// pictures' text layout finds them, so that both show the same faces.
#include <string>

inline constexpr const char* kPrintFontFamily = "DejaVu Sans Mono";

// The file of the face for a bold and/or italic emphasis; empty when fontconfig finds no file of its
// own for it: a face inside a collection, or one it would embolden or slant by itself.
std::string PrintFontFile(bool bold, bool italic);
