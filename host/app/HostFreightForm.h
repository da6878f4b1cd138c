#pragma once
// The host's freight-bill form over its own tables: the list with its status, company and period
// filters (every status, the default company and a period covering every bill by default), the
// multi-select grid, the rural-property query and the print component.
#include "sdk/F_Fretes_CTRC.h"
#include "rtl/Variant.h"
#include <string>
#include <vector>

TF_Fretes_CTRC* CreateFreightForm(TComponent* owner, const std::string& databaseName, int company = 1);
// Selects the bills with these keys in the grid; raises, selecting nothing, when a key is not listed.
void SelectFreightBills(TF_Fretes_CTRC& form, const std::vector<std::string>& keys);
inline constexpr const char* kFreightKeyColumn = "SEQUENCIAL_CTRC";
