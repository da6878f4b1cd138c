#pragma once
// Routines the screens share. Each opens a short-lived query on "Data_Base", uses it and destroys
// it before returning; none keeps state between calls.
#include "db/Params.h"
#include "db/Query.h"
#include "rtl/Variant.h"
#include <memory>
#include <string>

class TBitmap;
class TControl;
class TWinControl;

TDateTime GetServerDateTime();
std::string GetCompanyName(double code);
// The current company's logo, or nothing when it has none or it cannot be read. The caller owns it.
std::unique_ptr<TBitmap> GetCompanyLogo();
Variant LookupValue(const std::string& table, const std::string& field, const std::string& keyField,
                    const std::string& condition, const Variant& key);
// The first row's columns as text parameters, or nothing when no row matches.
std::unique_ptr<TParams> LookupRecord(const std::string& table, const std::string& fields,
                                      const std::string& keyField, const std::string& condition,
                                      const Variant& key);
Variant GetConfigValue(const std::string& column);
Variant GetCurrentCompany();
double NextSequenceValue(const std::string& sequenceName);
bool RecordModified(TQuery* query);
std::string ReadSessionParameters();
void SetEditable(TControl* control, bool editable);
void RevealAndFocus(TWinControl* control);

// The name every query of the library runs on.
inline constexpr const char* kLibraryDatabase = "Data_Base";
