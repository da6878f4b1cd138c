/*
 * Gives each contract namespace root through its own accessor. Setting finds the name in
 * kNamespaceRootSettings and passes that entry's default to the runtime's NamespaceRoot. The
 * accessor keeps the returned reference in a local static, so later calls skip the lookup and the
 * runtime's string must outlive them.
 */
#include "ContractNamespaces.h"
#include "soap/NamespaceRoots.h"
#include <cstring>

namespace {
// The setting's value (each accessor reads it once per loaded copy of this code; the runtime keeps
// it fixed).
const std::string& Setting(const char* name) {
    for (const TNamespaceRootSetting& s : kNamespaceRootSettings)
        if (std::strcmp(s.Name, name) == 0) return NamespaceRoot(s.Name, s.Default);
    // Reached only for a name absent from the table; the six accessors' names are all in it.
    return NamespaceRoot(name, "");
}
} // namespace

const std::string& DataContractRoot() {
    static const std::string& v = Setting("DataContractRoot");
    return v;
}
const std::string& SerializationRoot() {
    static const std::string& v = Setting("SerializationRoot");
    return v;
}
const std::string& ServiceNamespace() {
    static const std::string& v = Setting("ServiceNamespace");
    return v;
}
const std::string& TrackingRoot() {
    static const std::string& v = Setting("TrackingRoot");
    return v;
}
const std::string& PaymentNamespace() {
    static const std::string& v = Setting("PaymentNamespace");
    return v;
}
const std::string& MeatReaderRoot() {
    static const std::string& v = Setting("MeatReaderRoot");
    return v;
}
