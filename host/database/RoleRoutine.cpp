// ORA_SET_ROLE, the target of "SET ROLE r IDENTIFIED BY p". Only the role KARVO_USER exists; it is
// enabled when the password equals the configured one. The password never appears in a message.
#include "RoutineRegistrar.h"
#include "SecretCompare.h"

#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include <sqlite3.h>

namespace hostdb {

namespace {

void SetRole(sqlite3_context* context, sqlite3_value** args, HostSession& session) {
    const std::string role = AnsiUpperCase(Trim(TextArgument(args[0]).value_or("")));
    if (role != "KARVO_USER") throw EDatabaseError("ORA-01919: a função '" + role + "' não existe");
    const std::string password = TextArgument(args[1]).value_or("");
    const std::string& expected = session.settings.rolePassword;
    // An unset password never enables the role, even against an empty one.
    const bool matches = SecretEquals(password, expected);
    if (expected.empty() || !matches)
        throw EDatabaseError("ORA-01979: senha inválida ou ausente para a função 'KARVO_USER'");
    session.roleKarvoUser = true;
    sqlite3_result_null(context);
}

} // namespace

void RegisterRoleRoutine(RoutineRegistrar& registrar) {
    registrar.AddFunction("ORA_SET_ROLE", 2, SetRole);
}

} // namespace hostdb
