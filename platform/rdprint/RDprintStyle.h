#pragma once
// Style argument of the print calls: a set of flags. No flag at all means the component's
// defaults (its default pitch and default emphasis). A pitch flag without emphasis flags prints
// that pitch without emphasis; emphasis flags without a pitch flag use the default pitch.
// When several pitch flags are given, the widest pitch (lowest cpi) wins.
namespace rdStyle {
inline constexpr int Default = 0;
inline constexpr int Bold = 1;
inline constexpr int Italic = 2;
inline constexpr int Underline = 4;
inline constexpr int Cpi10 = 16;
inline constexpr int Cpi12 = 32;
inline constexpr int Cpi17 = 64;
inline constexpr int Cpi20 = 128;
inline constexpr int EmphasisMask = Bold | Italic | Underline;
inline constexpr int PitchMask = Cpi10 | Cpi12 | Cpi17 | Cpi20;
} // namespace rdStyle
