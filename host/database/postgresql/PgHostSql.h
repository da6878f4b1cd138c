#pragma once
// The host database's objects on PostgreSQL that the embedded engine has in another form: server
// routines in PL/pgSQL, the collection-type trigger, the session mailbox per connection, the role
// KARVO_USER and the rights. The tables, reference data and demo rows are the same Oracle SQL on
// both engines (HostTablesSql.h, DemoDataSql.h).

namespace hostdb::pg {

extern const char* const RoutineSchemasSql;
extern const char* const SessionRoutinesSql;
extern const char* const ErrorMessageRoutineSql;
extern const char* const AccountingCheckRoutinesSql;
extern const char* const TaxAndAccountRoutinesSql;
extern const char* const CreateRoleSql;
extern const char* const RoleRoutinesSql;
extern const char* const GrantsSql;
extern const char* const SessionMailboxSql;
extern const char* const SessionMailboxGrantsSql;

} // namespace hostdb::pg
