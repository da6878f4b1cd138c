#pragma once
// How text sits in its box, as the class library names it: controls, grid columns, fields and
// report labels all take it.
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;
