#pragma once
// Namespace roots by name: the scheme and host that contract units build their namespaces on. The
// host sets them at start, before it loads the library whose contracts use them; the contract units
// read them when they register. The first read fixes a root for the life of the process (a library
// loaded again registers with the same value), so each root has one value everywhere it is used.
#include <string>

// Sets a root; raises EInvalidOperation when the root was already read with another value. Set while
// the process starts, then frozen (rtl/ProcessState.h).
void SetNamespaceRoot(const std::string& name, const std::string& value);
// The root's value: the one set, or `fallback` when none was (which then stays the root's value).
const std::string& NamespaceRoot(const std::string& name, const std::string& fallback);
// Whether a value has the form of a root: "http://" or "https://", a host name or address with an
// optional port, then "/" exactly when `trailingSlash`; nothing else.
bool IsNamespaceRootForm(const std::string& value, bool trailingSlash);
