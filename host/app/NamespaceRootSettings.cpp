// The contracts' namespace roots as the host's environment sets them, handed to the SOAP runtime at
// start, before the plug-in is loaded and registers its contracts.
#include "Commands.h"
#include "contracts/common/ContractNamespaces.h"
#include "rtl/Exceptions.h"
#include "soap/NamespaceRoots.h"
#include <cstdlib>

void ApplyNamespaceRootSettings() {
    for (const TNamespaceRootSetting& s : kNamespaceRootSettings) {
        const char* value = std::getenv(s.Environment);
        if (!value) continue;
        if (!IsNamespaceRootForm(value, s.TrailingSlash))
            throw Exception(std::string(s.Environment) + " takes a scheme and host such as " + s.Default +
                            ", not '" + value + "'");
        SetNamespaceRoot(s.Name, value);
    }
}
