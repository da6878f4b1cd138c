#pragma once
// Chooses the field class of a result column from its declared type, or, for an expression,
// from the values it holds; and converts the engine's values into that field's storage form.
#include "Field.h"
#include <memory>
#include <string>
#include <vector>

std::unique_ptr<TField> CreateFieldForColumn(const std::string& declType, const std::vector<Variant>& sample);
Variant ConvertToFieldType(TFieldType type, Variant raw);
inline Variant ToFieldValue(const TField& field, Variant raw) {
    return ConvertToFieldType(field.DataType(), std::move(raw));
}
// An integer as a variant: 32 bits when it fits, else 64, never cut short.
Variant IntegerVariant(int64_t value);
// The value as a 64-bit integer; EVariantError for a number beyond that range, which the variant's
// own conversion cannot represent.
int64_t CheckedInt64(const Variant& value);
