#pragma once
// A TrueType font file cut down to the glyphs a document shows, for embedding. Glyph numbers stay as
// they are (pages address glyphs by number): the outlines of the glyphs not used are emptied, the
// glyphs after the last used one are left off, and only the tables a PDF reader draws with are
// kept (no character map, names or layout tables: the document maps glyphs itself).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `glyphs` in any order; glyph 0 and the parts of composite glyphs come along by themselves.
// Nothing when the file is not a TrueType font with glyph outlines or is damaged.
std::optional<std::string> SubsetTrueType(std::string_view font, const std::vector<uint16_t>& glyphs);

// The six capital letters that name a subset ("ABCDEF+Name"), from its glyphs: the same subset of a
// font gets the same tag.
std::string SubsetTag(const std::vector<uint16_t>& glyphs);
