/*
 * Loads a pango font, takes the cairo font out of it and builds the glyph cache on that. When any
 * of this fails, the scaled font and the cache both stay null and the ascent stays 0.
 */
#include "render/cairo/PangoFont.h"

TPangoFont::TPangoFont(PangoContext* context, const PangoFontDescription* description)
    : font_(pango_context_load_font(context, description)) {
    if (font_ && PANGO_IS_CAIRO_FONT(font_))
        scaled_ = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font_));
    if (scaled_ && cairo_scaled_font_status(scaled_) != CAIRO_STATUS_SUCCESS) scaled_ = nullptr;
    if (!scaled_) return;
    glyphs_ = std::make_unique<TGlyphCache>(scaled_);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaled_, &extents);
    ascent_ = extents.ascent;
}

TPangoFont::~TPangoFont() {
    // The cache holds a pointer to a font that font_ owns, so it goes first.
    glyphs_.reset();
    if (font_) g_object_unref(font_);
}

void ApplyUnhintedFontOptions(PangoContext* context) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // The context takes its own copy, so the options can be destroyed here.
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context, FALSE);
}
