#pragma once
// The field class of a result column of the type its driver told; and the conversion of a value
// into a field's storage form.
#include "Driver.h"
#include "Field.h"
#include <memory>

std::unique_ptr<TField> CreateFieldForColumn(const DbColumnType& column);
// Numbers to the field's kind of number, numbers to dates as day counts, numbers to their plain
// text; anything else is kept as it is.
Variant ConvertToFieldType(TFieldType type, Variant raw);
// An integer as a variant: 32 bits when it fits, else 64, never cut short.
Variant IntegerVariant(int64_t value);
// The value as a 64-bit integer; EVariantError for a number beyond that range, which the variant's
// own conversion cannot represent.
int64_t CheckedInt64(const Variant& value);
