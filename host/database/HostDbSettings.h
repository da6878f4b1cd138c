#pragma once
// Deployment settings of the host database. Secrets live here, read from the environment by the
// host, never written into code, logs or the database.
#include <string>

namespace hostdb {

struct HostDbSettings {
    // Password that enables the role KARVO_USER. Empty means the role cannot be enabled at all.
    std::string rolePassword;

    // The settings of this process: rolePassword from KARVO_ROLE_PASSWORD (empty when unset).
    static HostDbSettings FromEnvironment();
};

} // namespace hostdb
