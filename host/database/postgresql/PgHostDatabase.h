#pragma once
// The host database on a PostgreSQL server: the same tables, keys, sequences and demo rows as the
// embedded engine's, the server routines in PL/pgSQL and the role KARVO_USER enforced by the server.
#include "host/database/HostDbSettings.h"

class PgConnection;
namespace oracle {
class OracleDialect;
}

namespace hostdb::pg {

// Tells a PostgreSQL connection's dialect the host's schemas and routines (a connection hook).
void RegisterHostNames(oracle::OracleDialect& dialect);

// Creates the product's schemas with the demo data in the database of `connection`, in one
// transaction, as the login of that connection (which owns them and must be allowed to create
// roles, extensions and to set log_min_error_statement on a routine). The role's password is
// settings.rolePassword, stored only as a bcrypt hash; an empty one leaves the role impossible to
// enable. Existing product schemas are dropped first when `overwrite` is set; otherwise
// EDatabaseError says so and nothing changes.
void CreateDemoDatabase(PgConnection& connection, const HostDbSettings& settings, bool overwrite);

} // namespace hostdb::pg
