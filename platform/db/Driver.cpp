/*
 * Keeps the driver factories by name and supplies the default value conversions and row reading
 * that cursors inherit. Names are upper-cased on both registration and lookup, so case does not
 * matter.
 */
#include "Driver.h"
#include "CursorRows.h"
#include "FieldFactory.h"
#include "rtl/Exceptions.h"
#include "rtl/ProcessState.h"
#include "rtl/StrUtils.h"
#include <map>

namespace {
std::map<std::string, std::function<std::unique_ptr<DbDriver>()>>& Registry() {
    // Built on first use, so drivers can register during static initialization in any order.
    static std::map<std::string, std::function<std::unique_ptr<DbDriver>()>> drivers;
    return drivers;
}
} // namespace

void RegisterDriver(const std::string& name, std::function<std::unique_ptr<DbDriver>()> factory) {
    AssertProcessSetup("the database driver registry");
    // Registering a name again replaces its earlier factory.
    Registry()[UpperCase(name)] = std::move(factory);
}

std::unique_ptr<DbDriver> CreateDriver(const std::string& name) {
    const auto it = Registry().find(UpperCase(name));
    if (it == Registry().end()) throw EDatabaseError("Driver '" + name + "' not found");
    // Runs the factory on each call, and the caller owns the result.
    return it->second();
}

Variant DbCursor::ValueAs(int i, TFieldType type) const {
    return ConvertToFieldType(type, Value(i));
}

void DbCursor::ReadRow(const CursorRowReader& reader, ColumnStore& store, size_t row) const {
    reader.ReadCells(*this, store, row);
}

Variant DbCursor::KeptAs(const Variant& kept, TFieldType type) const {
    return ConvertToFieldType(type, kept);
}
