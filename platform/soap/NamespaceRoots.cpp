/*
 * Keeps a process-wide table of named namespace roots behind one mutex. Setting a root is allowed
 * until its first read, which marks the entry and fixes its value; from then on a different value
 * is refused. A separate check, which does not touch the table, decides whether a text has the
 * form of a root.
 */
#include "NamespaceRoots.h"
#include "rtl/Exceptions.h"
#include "rtl/ProcessState.h"
#include <cctype>
#include <map>
#include <mutex>

namespace {
struct Root {
    std::string Value;
    bool Read = false;
};
struct Roots {
    std::mutex Lock;
    std::map<std::string, Root> ByName; // nodes stay put: readers keep references to the values
};
Roots& Store() {
    static Roots roots;
    return roots;
}
} // namespace

void SetNamespaceRoot(const std::string& name, const std::string& value) {
    AssertProcessSetup("the namespace roots");
    Roots& s = Store();
    const std::lock_guard lock(s.Lock);
    // Creates the entry when the name is new. Until the first read, a later value simply replaces
    // an earlier one.
    Root& root = s.ByName[name];
    if (root.Read && root.Value != value)
        throw EInvalidOperation("namespace root " + name + " is already in use as " + root.Value);
    root.Value = value;
}

// The reference outlives the lock. That works because entries are not removed and a value that was
// read can no longer change.
const std::string& NamespaceRoot(const std::string& name, const std::string& fallback) {
    Roots& s = Store();
    const std::lock_guard lock(s.Lock);
    auto [it, added] = s.ByName.try_emplace(name);
    // Used only for a name not seen before, so a second caller's different fallback is ignored.
    if (added) it->second.Value = fallback;
    it->second.Read = true;
    return it->second.Value;
}

bool IsNamespaceRootForm(const std::string& value, bool trailingSlash) {
    size_t at = 0;
    // At most one scheme matches, leaving 7 or 8 characters to skip; zero means neither did.
    for (const char* scheme : {"http://", "https://"})
        if (value.rfind(scheme, 0) == 0) at = std::char_traits<char>::length(scheme);
    if (at == 0) return false;
    std::string rest = value.substr(at);
    if (trailingSlash) {
        if (rest.empty() || rest.back() != '/') return false;
        // Only one slash is taken off. Any other slash fails the host or port check below, which
        // is how paths are refused.
        rest.pop_back();
    }
    // Host: letters, digits, dots and hyphens; then an optional ":port".
    const size_t colon = rest.find(':');
    const std::string host = rest.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (const char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    if (colon == std::string::npos) return true;
    // With "host:8080" the port is "8080". One to five digits pass, and a second colon fails as a
    // non-digit.
    const std::string port = rest.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (const char c : port)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}
