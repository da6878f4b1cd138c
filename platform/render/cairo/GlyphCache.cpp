/*
 * Turns characters into glyphs of one scaled font and lays a line out by adding up their advances.
 * Place asks Of for each character, and Of calls LookUp only on a miss, so a failed lookup is
 * remembered too. Characters below 0x800 live in two parallel arrays, the rest in a hash map.
 */
#include "render/cairo/GlyphCache.h"
#include "rtl/Utf8.h"

TGlyphCache::TGlyph TGlyphCache::LookUp(char32_t c) const {
    TGlyph glyph;
    const std::string utf8 = Utf8Encode(c);
    cairo_glyph_t* found = nullptr;
    int count = 0;
    // A character that comes out as several glyphs counts as lacking, because Place handles one
    // glyph per character.
    if (cairo_scaled_font_text_to_glyphs(font_, 0, 0, utf8.data(), int(utf8.size()), &found, &count, nullptr,
                                         nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1 && found[0].index != 0) {
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font_, found, 1, &extents);
        glyph = {found[0].index, extents.x_advance};
    }
    cairo_glyph_free(found);
    return glyph;
}

const TGlyphCache::TGlyph& TGlyphCache::Of(char32_t c) {
    if (c >= kDirectEnd) {
        const auto known = others_.find(c);
        return known != others_.end() ? known->second : others_.emplace(c, LookUp(c)).first->second;
    }
    // Full size at once: the array never grows afterwards, so references handed out stay valid.
    if (direct_.empty()) {
        direct_.resize(kDirectEnd);
        known_.assign(kDirectEnd, false);
    }
    if (!known_[c]) {
        direct_[c] = LookUp(c);
        known_[c] = true;
    }
    return direct_[c];
}

bool TGlyphCache::Place(std::u32string_view text, std::vector<cairo_glyph_t>& glyphs, double& width) {
    glyphs.clear();
    double x = 0;
    for (const char32_t c : text) {
        const TGlyph& glyph = Of(c);
        if (glyph.Index == 0) return false;
        glyphs.push_back({glyph.Index, x, 0});
        x += glyph.Advance;
    }
    width = x;
    return true;
}
