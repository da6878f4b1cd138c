#pragma once
// Value names several classes' declarations share.
#include "../ComponentClasses.h"
#include "../Control.h"
#include "../Graphics.h"
#include "rtl/Alignment.h"

// The colour names a form file writes ("clWhite"); DescribedColor also takes a number.
std::vector<std::string> ColorNames();
TColor DescribedColor(const std::string& value);

// Functions, not globals: other units' static declarations read them as the library loads.
const TChoiceNames<TAlignment>& Alignments();
const TChoiceNames<TAlign>& Aligns();
const TChoiceNames<TBorderStyle>& ControlBorders(); // bsNone, bsSingle

// TabStop for the classes whose components take the focus by default.
TPropertyDeclaration TabStopByDefault();
