#pragma once
// The storage type of each kind, and a slot that can hold any of them (parameters and results of a
// call have no data class of their own).
#include "Remotable.h"
#include "TypeInfo.h"
#include "XSTypes.h"
#include "rtl/Variant.h"
#include <memory>
#include <string>
#include <variant>
#include <vector>

using TValueSlot =
    std::variant<std::string, int32_t, int64_t, int16_t, uint8_t, double, bool, std::unique_ptr<TXSDecimal>,
                 std::unique_ptr<TXSDateTime>, Variant, std::unique_ptr<TRemotable>, TByteDynArray,
                 std::unique_ptr<TXMLData>, TRemotableArrayBase, std::vector<std::string>,
                 std::vector<int32_t>, std::vector<int64_t>, std::vector<int16_t>, std::vector<double>,
                 std::vector<bool>, std::vector<Variant>>;

// A slot holding the empty value of the type's storage. Raises for an array of a kind that has none.
TValueSlot MakeSlot(const TTypeRef& type);
void* SlotStorage(TValueSlot& slot);
const void* SlotStorage(const TValueSlot& slot);
