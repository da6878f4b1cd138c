#pragma once
// Deployment settings of the host database. Secrets live here, read from the environment by the
// host, never written into code, logs or the database.
#include <string>

namespace hostdb {

struct HostDbSettings {
    // Password that enables the role KARVO_USER. Empty means the role cannot be enabled at all.
    std::string rolePassword;
    // Milliseconds a statement of the host's connection waits for another connection's lock
    // ("LOCK TIMEOUT"); empty leaves the driver's default.
    std::string lockTimeout = {};

    // The settings of this process: rolePassword from KARVO_ROLE_PASSWORD, lockTimeout from
    // KARVO_LOCK_TIMEOUT (empty when unset).
    static HostDbSettings FromEnvironment();
};

} // namespace hostdb
