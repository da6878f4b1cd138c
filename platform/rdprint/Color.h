#pragma once
// The class library's "none" colour: text in the component's default font colour.
inline constexpr int clNone = 0x1FFFFFFF;
