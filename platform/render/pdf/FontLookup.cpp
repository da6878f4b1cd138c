/*
 * Asks fontconfig for the best match to the print family in a given weight and slant, and accepts
 * it only if the file alone gives that face. An empty result stands for every refusal.
 */
#include "render/pdf/FontLookup.h"
#include <fontconfig/fontconfig.h>
#include <memory>

namespace {
struct PatternDestroy {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDestroy>;
} // namespace

std::string PrintFontFile(bool bold, bool italic) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) return {};
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(kPrintFontFamily));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The configuration's rules go first, then the defaults fill what is still unset; FcFontMatch
    // expects both done.
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return {};
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match || result != FcResultMatch) return {};
    FcChar8* file = nullptr;
    int index = 0;
    FcBool synthetic = FcFalse;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    // A path alone cannot name a later face of a file.
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch && index != 0) return {};
    if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &synthetic) == FcResultMatch && synthetic) return {};
    FcMatrix* slant = nullptr;
    // A nonzero xy shears upright letters into a false italic.
    if (FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &slant) == FcResultMatch && slant && slant->xy != 0)
        return {};
    // Copied into a string while `match` still owns the characters.
    return reinterpret_cast<const char*>(file);
}
