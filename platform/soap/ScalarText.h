#pragma once
// The XML text of scalar values, and back. Parsing raises EConvertError with a short reason.
#include "TypeInfo.h"
#include "rtl/Variant.h"
#include <string>
#include <string_view>

void AppendScalar(std::string& out, TXSKind kind, const void* storage);
void ParseScalar(std::string_view text, TXSKind kind, void* storage);
const char* XsdTypeName(TXSKind kind); // "string", "int", ... ("" for kinds without one)
// anyType values: the xsd type written beside the value, and the value read back by that type.
const char* VariantXsdType(const Variant& v);
std::string VariantText(const Variant& v);
Variant ParseVariant(std::string_view text, std::string_view xsdType);
