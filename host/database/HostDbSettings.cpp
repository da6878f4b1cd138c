/*
 * Reads the host's settings from environment variables; an unset variable leaves its field at the
 * empty default.
 */
#include "HostDbSettings.h"

#include <cstdlib>

namespace hostdb {

HostDbSettings HostDbSettings::FromEnvironment() {
    HostDbSettings settings;
    if (const char* password = std::getenv("KARVO_ROLE_PASSWORD")) settings.rolePassword = password;
    if (const char* timeout = std::getenv("KARVO_LOCK_TIMEOUT")) settings.lockTimeout = timeout;
    return settings;
}

} // namespace hostdb
