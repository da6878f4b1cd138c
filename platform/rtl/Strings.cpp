/*
 * Implements a list of texts, each with an attached object pointer, and a string list that can
 * keep itself sorted. Edits to the texts or their order end in Changed, which counts them and
 * calls OnChange unless an update is open; EndUpdate then reports once for the batch. The
 * delimited and name=value forms are read from and written to the same items. TStringList finds
 * places by binary search, which works only while items_ stays in the order that Compare gives.
 */
#include "Strings.h"
#include "Exceptions.h"
#include "StrUtils.h"
#include <algorithm>

namespace {
[[noreturn]] void IndexError(int i) {
    throw EListError("List index out of bounds (" + std::to_string(i) + ")");
}
} // namespace

const std::string& TStrings::operator[](int i) const {
    if (i < 0 || i >= Count()) IndexError(i);
    return items_[static_cast<size_t>(i)].text;
}

void TStrings::SetString(int i, std::string s) {
    if (i < 0 || i >= Count()) IndexError(i);
    items_[static_cast<size_t>(i)].text = std::move(s);
    Changed();
}

TObject* TStrings::Objects(int i) const {
    if (i < 0 || i >= Count()) IndexError(i);
    return items_[static_cast<size_t>(i)].object;
}

void TStrings::SetObject(int i, TObject* o) {
    if (i < 0 || i >= Count()) IndexError(i);
    // Attaching an object counts as no change: neither changes_ nor OnChange is touched.
    items_[static_cast<size_t>(i)].object = o;
}

int TStrings::Add(std::string s) {
    items_.push_back({std::move(s), nullptr});
    Changed();
    return Count() - 1;
}

int TStrings::AddObject(std::string s, TObject* o) {
    const int i = Add(std::move(s));
    if (i >= 0) SetObject(i, o);
    return i;
}

void TStrings::Insert(int i, std::string s) {
    if (i < 0 || i > Count()) IndexError(i);
    items_.insert(items_.begin() + i, {std::move(s), nullptr});
    Changed();
}

void TStrings::Delete(int i) {
    if (i < 0 || i >= Count()) IndexError(i);
    items_.erase(items_.begin() + i);
    Changed();
}

void TStrings::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

// The target is the final position, counted after the removal: in a, b, c a move from 0 to 2 gives
// b, c, a. Both indexes are checked before the erase, so a failed move leaves the list intact.
void TStrings::Move(int from, int to) {
    if (from == to) return;
    if (from < 0 || from >= Count()) IndexError(from);
    if (to < 0 || to >= Count()) IndexError(to);
    Item it = items_[static_cast<size_t>(from)];
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, it);
    Changed();
}

int TStrings::IndexOf(std::string_view s) const {
    for (int i = 0; i < Count(); ++i)
        if (AnsiCompareText(items_[static_cast<size_t>(i)].text, s) == 0) return i;
    return -1;
}

int TStrings::IndexOfObject(const TObject* o) const {
    for (int i = 0; i < Count(); ++i)
        if (items_[static_cast<size_t>(i)].object == o) return i;
    return -1;
}

void TStrings::Assign(const TStrings& other) {
    // Without this test the clear below would empty the source as well.
    if (&other == this) return;
    BeginUpdate();
    items_.clear();
    for (const auto& it : other.items_)
        AddObject(it.text, it.object);
    EndUpdate();
}

void TStrings::AddStrings(const TStrings& other) {
    BeginUpdate();
    for (const auto& it : other.items_)
        AddObject(it.text, it.object);
    EndUpdate();
}

std::string TStrings::Text() const {
    size_t size = 0;
    for (const auto& it : items_)
        size += it.text.size() + 2;
    std::string r;
    r.reserve(size);
    for (const auto& it : items_)
        r.append(it.text).append(sLineBreak);
    return r;
}

// CR, LF and CRLF each end one line, and a break at the very end adds no empty line: a, LF, LF, b,
// LF gives a, an empty line and b.
void TStrings::SetText(std::string_view text) {
    BeginUpdate();
    items_.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t p = start;
        while (p < text.size() && text[p] != '\r' && text[p] != '\n')
            ++p;
        Add(std::string(text.substr(start, p - start)));
        if (p < text.size() && text[p] == '\r') ++p;
        if (p < text.size() && text[p] == '\n') ++p;
        start = p;
    }
    EndUpdate();
}

std::string TStrings::DelimitedText(char delimiter, char quote) const {
    // A lone empty item is written as two quotes, since plain empty text would read back as an
    // empty list.
    if (Count() == 1 && items_[0].text.empty()) return std::string(2, quote);
    std::string r;
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[static_cast<size_t>(i)].text;
        // Quote only what SetDelimitedText would split or misread: with a comma and double quotes,
        // the items a b and c give "a b",c.
        const bool needsQuote = std::any_of(s.begin(), s.end(), [&](char c) {
            return static_cast<unsigned char>(c) <= ' ' || c == quote || c == delimiter;
        });
        if (i > 0) r += delimiter;
        r += needsQuote ? QuotedStr(s, quote) : s;
    }
    return r;
}

// Delimiters and blanks both separate unquoted items, so "a b,c" gives a, b and c with a comma as
// delimiter. A quoted item may hold either, and takes text to the end if its quote is never
// closed.
void TStrings::SetDelimitedText(std::string_view text, char delimiter, char quote) {
    BeginUpdate();
    Clear();
    size_t p = 0;
    auto blank = [&](size_t i) {
        return i < text.size() && text[i] != '\0' && static_cast<unsigned char>(text[i]) <= ' ';
    };
    while (blank(p))
        ++p;
    while (p < text.size()) {
        std::string s;
        if (text[p] == quote) {
            ++p;
            while (p < text.size()) {
                if (text[p] == quote) {
                    if (p + 1 < text.size() && text[p + 1] == quote) {
                        s += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                s += text[p++];
            }
        } else {
            const size_t b = p;
            while (p < text.size() && static_cast<unsigned char>(text[p]) > ' ' && text[p] != delimiter)
                ++p;
            s = std::string(text.substr(b, p - b));
        }
        Add(s);
        while (blank(p))
            ++p;
        if (p < text.size() && text[p] == delimiter) {
            // A delimiter as the last character means one more, empty item, which the loop would
            // not reach: "a," gives a and an empty item.
            if (p + 1 == text.size()) Add("");
            do {
                ++p;
            } while (blank(p));
        }
    }
    EndUpdate();
}

// The first '=' divides name from value, so "a=b=c" has the name a and the value b=c; a line
// without one gives empty text for both.
std::string TStrings::Names(int i) const {
    const std::string& s = (*this)[i];
    const auto eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(0, eq);
}

std::string TStrings::ValueFromIndex(int i) const {
    const std::string& s = (*this)[i];
    const auto eq = s.find('=');
    return eq == std::string::npos ? std::string() : s.substr(eq + 1);
}

int TStrings::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[static_cast<size_t>(i)].text;
        const auto eq = s.find('=');
        if (eq != std::string::npos && AnsiCompareText(std::string_view(s).substr(0, eq), name) == 0)
            return i;
    }
    return -1;
}

std::string TStrings::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

// An empty value removes the line. Replacing rewrites the name in the caller's spelling and keeps
// the attached object, since SetString touches only the text.
void TStrings::SetValue(std::string_view name, std::string_view value) {
    const int i = IndexOfName(name);
    if (value.empty()) {
        if (i >= 0) Delete(i);
    } else if (i >= 0) {
        SetString(i, std::string(name) + "=" + std::string(value));
    } else {
        Add(std::string(name) + "=" + std::string(value));
    }
}

void TStrings::EndUpdate() {
    // Only the outermost call brings the count to zero; it reports even if nothing was edited in
    // between.
    if (--updating_ == 0) Changed();
}

void TStrings::Changed() {
    ++changes_;
    if (updating_ == 0 && OnChange) OnChange();
}

std::vector<std::string> TStrings::ToVector() const {
    std::vector<std::string> v;
    for (const auto& it : items_)
        v.push_back(it.text);
    return v;
}

TStringList::TStringList(std::initializer_list<std::string> lines) {
    for (const auto& l : lines)
        Add(l);
}

int TStringList::Compare(std::string_view a, std::string_view b) const {
    if (CaseSensitive) return a < b ? -1 : (a > b ? 1 : 0);
    return AnsiCompareText(a, b);
}

// On return index is the match, or the place where s would keep the order. With dupAccept the
// search goes on leftwards after a match, so b in a, b, b, c gives 1, the first equal item;
// otherwise setting lo to mid ends the loop at once.
bool TStringList::Find(std::string_view s, int& index) const {
    int lo = 0, hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = Compare(items_[static_cast<size_t>(mid)].text, s);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) {
                found = true;
                if (Duplicates != TDuplicates::dupAccept) lo = mid;
            }
        }
    }
    index = lo;
    return found;
}

int TStringList::Add(std::string s) {
    if (!sorted_) return TStrings::Add(std::move(s));
    int at;
    if (Find(s, at)) {
        // The existing item stays, no change is raised and its index is returned.
        if (Duplicates == TDuplicates::dupIgnore) return at;
        if (Duplicates == TDuplicates::dupError) throw EListError("String list does not allow duplicates");
    }
    items_.insert(items_.begin() + at, {std::move(s), nullptr});
    Changed();
    return at;
}

void TStringList::Insert(int i, std::string s) {
    if (sorted_) throw EListError("Operation not allowed on sorted list");
    TStrings::Insert(i, std::move(s));
}

int TStringList::IndexOf(std::string_view s) const {
    // Goes through Compare, so unlike TStrings::IndexOf this honours CaseSensitive.
    if (!sorted_) {
        for (int i = 0; i < Count(); ++i)
            if (Compare(items_[static_cast<size_t>(i)].text, s) == 0) return i;
        return -1;
    }
    int at;
    return Find(s, at) ? at : -1;
}

void TStringList::Sort() {
    // Stable, so equal items keep their order; whole items move, so objects stay with their texts.
    std::stable_sort(items_.begin(), items_.end(),
                     [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; });
    Changed();
}

void TStringList::SetSorted(bool v) {
    // Existing items must be in order before the flag lets Find search them. Turning the flag off
    // leaves the order as it is.
    if (v && !sorted_) Sort();
    sorted_ = v;
}
