#pragma once
// A first pass over received XML, before anything is read from it: refuses a DTD, entity references other
// than the five predefined ones and character references, and anything beyond the limits (size,
// depth, element count, length of one text or attribute value), using no memory of its own.
#include "SOAPCodec.h"
#include <string_view>

// Raises ESOAPError saying which rule the text breaks.
void CheckXmlBounds(std::string_view xml, const TSOAPReadLimits& limits);
