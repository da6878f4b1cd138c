#pragma once
// The host's server-side routines on the embedded engine, installed on each connection.
//
// Every connection that runs product SQL, or writes KARVO_FIN.ESPECIE_COBRANCA (its triggers call
// the accounting check), needs these routines. Installing them also turns foreign-key enforcement
// on for the connection, as the server always enforces its constraints. Package state (current
// company, user, screen, NLS settings, armed accounting check, pending inconsistencies, role) is
// held per connection, like an Oracle session's; installing again on the same connection starts
// that state afresh.
//
// Routines (Oracle name -> behaviour):
//   KARVO.PKG_KARVO.SET_EMPRESA(n) / GET_EMPRESA      current company; NULL until set
//   KARVO.PKG_KARVO.SET_USUARIO(u) / SET_TELA(t)      user and screen of the session (upper-cased)
//   KARVO.PKG_KARVO.GET_NO_INSERT / _UPDATE / _DELETE the flag of KARVO.PERMISSAO_TELA for that user
//                                                     and screen; NULL without a row
//   KARVO.SET_NLS_PARAMETERS                          Brazilian language and formats for the session
//   KARVO.GET_NLS_PARAMETER(name)                     a value set by it; NULL before
//   KARVO.PKG_ERRO.MENSAGEM_ERRO(text)                user text by the rules of KARVO.MENSAGEM_ERRO;
//                                                     the text unchanged when no rule matches
//   KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(n)   n <> 0 arms the online-accounting check,
//                                                     0 disarms it
//   KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.VALIDA_ESPECIE_COBRANCA(id, descricao)  called by the
//                                                     triggers of ESPECIE_COBRANCA; while armed it
//                                                     records pending inconsistencies and fails with
//                                                     "ORA-20901: CTB_ONLINE - ..."
//   KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA  moves the pending inconsistencies
//                                                     into KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO
//   KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA   drops the pending inconsistencies
//   KARVO.FORMATA_CNPJ(x)                             14 digits -> 99.999.999/9999-99, 11 digits ->
//                                                     999.999.999-99, anything else unchanged
//   KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(key)   1 when an account of the same company has a
//                                                     CLASSIFICACAO below the account's, else 0
//   ORA_SET_ROLE(role, password)                      target of SET ROLE; KARVO_USER needs the
//                                                     configured password
// The server clock that SYSDATE reads is the dialect's (OracleDialect::SetServerClockOffset).
#include "HostDbSettings.h"
#include "db/engines/sqlite/SqliteTarget.h"
#include "db/oracle/OracleDialect.h"

struct sqlite3;

namespace hostdb {

// The host's schemas, as the product names them.
inline constexpr const char* HostSchemas[] = {"KARVO",     "KARVO_FIN", "KARVO_FIS",
                                              "KARVO_GER", "KARVO_VEN", "KARVO_MAT"};

// Registers the schemas and routines with the dialect and creates the routines' functions on the
// connection. Raises EDatabaseError when the engine refuses a registration.
void InstallHostRoutines(sqlite3* db, oracle::OracleDialect& dialect, const HostDbSettings& settings);

} // namespace hostdb
