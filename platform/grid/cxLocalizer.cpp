/*
 * Parses translation text into one map per language and answers lookups through a process-wide
 * list of active localizers. Loading selects the first language, and SetActive adds the object to
 * the list or removes it. cxGetResourceString walks that list from newest to oldest and takes the
 * first text found. Names are upper-cased both when stored and when looked up, so their case does
 * not matter.
 */
#include "cxLocalizer.h"
#include "rtl/Exceptions.h"
#include "rtl/FormThread.h"
#include "rtl/StrUtils.h"
#include <algorithm>
#include <fstream>
#include <sstream>

namespace {
std::vector<const TcxLocalizer*>& ActiveLocalizers() {
    static auto* active = new std::vector<const TcxLocalizer*>; // localizers may go at exit
    return *active;
}
} // namespace

TcxLocalizer::~TcxLocalizer() {
    AssertFormThread("the grid localizers");
    std::erase(ActiveLocalizers(), this);
}

void TcxLocalizer::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Exception("Cannot open file \"" + path + "\"");
    std::ostringstream s;
    s << in.rdbuf();
    LoadFromText(s.str());
    // Set last, so a file that cannot be opened leaves both the old name and the old languages in
    // place.
    FileName = path;
}

void TcxLocalizer::LoadFromText(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    languages_.clear();
    languageIndex_ = -1;
    size_t start = 0;
    // The last line ends at text.size(), which moves start one past it and stops the loop: for
    // "a\nb" (size 3) start runs 0, 2, 4.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#') continue;
        if (trimmed.front() == '[' && trimmed.back() == ']') {
            // A repeated header starts another language entry instead of adding to the earlier
            // one.
            languages_.push_back({Trim(trimmed.substr(1, trimmed.size() - 2)), {}});
            continue;
        }
        const size_t eq = line.find('=');
        if (languages_.empty() || eq == std::string_view::npos) continue;
        const std::string name = Trim(line.substr(0, eq));
        // The text comes from the untrimmed line and only the first '=' splits it: " a = b=c"
        // stores " b=c" under "A".
        if (!name.empty()) languages_.back().texts[UpperCase(name)] = std::string(line.substr(eq + 1));
    }
    if (!languages_.empty()) languageIndex_ = 0;
}

void TcxLocalizer::SetLanguageIndex(int index) {
    if (index < 0 || index >= LanguageCount()) throw EInvalidOperation("Language index out of range");
    languageIndex_ = index;
}

void TcxLocalizer::SetActive(bool v) {
    if (v == active_) return;
    AssertFormThread("the grid localizers");
    active_ = v;
    auto& active = ActiveLocalizers();
    std::erase(active, this);
    if (v) active.push_back(this);
}

std::string TcxLocalizer::Translate(std::string_view name, std::string_view defaultText) const {
    if (active_ && languageIndex_ >= 0) {
        const auto& texts = languages_[static_cast<size_t>(languageIndex_)].texts;
        if (auto it = texts.find(UpperCase(name)); it != texts.end()) return it->second;
    }
    return std::string(defaultText);
}

std::string cxGetResourceString(std::string_view name, std::string_view defaultText) {
    const auto& active = ActiveLocalizers();
    // This marker tells a missing translation from one that is deliberately empty, which is
    // returned as it stands.
    const std::string missing = "\x01";
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
        std::string t = (*it)->Translate(name, missing);
        if (t != missing) return t;
    }
    return std::string(defaultText);
}
