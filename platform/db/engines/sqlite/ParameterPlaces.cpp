/*
 * Matches a statement's bind parameters to a parameter list by name and keeps the result for the
 * next run. The statement is not part of the test for reuse, so one object must serve one
 * statement only.
 */
#include "ParameterPlaces.h"
#include "rtl/StrUtils.h"
#include <sqlite3.h>

bool ParameterPlaces::SameNames(const TParams& params) const {
    if (static_cast<size_t>(params.Count()) != names_.size()) return false;
    for (int i = 0; i < params.Count(); ++i)
        if (params[i].Name != names_[static_cast<size_t>(i)]) return false;
    return true;
}

const std::vector<int>& ParameterPlaces::Of(sqlite3_stmt* stmt, const TParams& params) {
    if (resolved_ && SameNames(params)) return places_;
    places_.clear();
    names_.clear();
    const int n = sqlite3_bind_parameter_count(stmt);
    for (int k = 1; k <= n; ++k) {
        const char* raw = sqlite3_bind_parameter_name(stmt, k);
        if (!raw) {
            places_.push_back(kPositional);
            continue;
        }
        const std::string_view name(raw + 1); // skip the ':'
        // SQLite numbers parameters from 1 and the list from 0, so the same position is k - 1.
        int place = k <= params.Count() && SameText(params[k - 1].Name, name) ? k - 1 : kNotFound;
        for (int i = 0; place == kNotFound && i < params.Count(); ++i)
            if (SameText(params[i].Name, name)) place = i;
        places_.push_back(place);
    }
    for (int i = 0; i < params.Count(); ++i)
        names_.push_back(params[i].Name);
    resolved_ = true;
    return places_;
}
