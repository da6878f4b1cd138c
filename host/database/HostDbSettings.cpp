#include "HostDbSettings.h"

#include <cstdlib>

namespace hostdb {

HostDbSettings HostDbSettings::FromEnvironment() {
    HostDbSettings settings;
    if (const char* password = std::getenv("KARVO_ROLE_PASSWORD")) settings.rolePassword = password;
    return settings;
}

} // namespace hostdb
