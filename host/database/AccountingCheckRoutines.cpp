// KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL: the online-accounting check of collection types.
//
// Real accounting lives elsewhere; this check stands in for it so that the failure path can be
// exercised. ARMA_CHECAGEM(1) arms it for the connection. While armed, every insert or update of
// KARVO_FIN.ESPECIE_COBRANCA (its triggers call VALIDA_ESPECIE_COBRANCA) records the inconsistencies
// found and fails the statement with a message carrying the marker CTB_ONLINE. The failed statement
// is undone, so the findings are kept in the connection until GRAVA_INCONSISTENCIA writes them to
// KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO or ZERA_INCONSISTENCIA drops them.
#include "RoutineRegistrar.h"
#include "SqliteSupport.h"

#include <sqlite3.h>

namespace hostdb {

namespace {

constexpr const char* CheckFailure = "ORA-20901: CTB_ONLINE - Inconsistência na contabilização online";

void ArmaChecagem(sqlite3_context* context, sqlite3_value** args, HostSession& session) {
    const auto flag = IntegerArgument(args[0]);
    session.accountingCheckArmed = flag.value_or(0) != 0;
    sqlite3_result_null(context);
}

std::string EmpresaText(const HostSession& session) {
    return session.empresa ? std::to_string(*session.empresa) : std::string("(não definida)");
}

void ValidaEspecieCobranca(sqlite3_context* context, sqlite3_value** args, HostSession& session) {
    if (!session.accountingCheckArmed) {
        sqlite3_result_null(context);
        return;
    }
    const int64_t id = IntegerArgument(args[0]).value_or(0);
    const std::string descricao = TextArgument(args[1]).value_or("");
    const std::string hoje = ServerNowText().substr(0, 10) + " 00:00:00";
    session.pending.push_back(
        {session.empresa, hoje, id, "ESPÉCIE COBRANÇA", descricao,
         "Não foi encontrada a conta contábil de contrapartida da espécie de cobrança " + std::to_string(id) +
             " - " + descricao + " na empresa " + EmpresaText(session) +
             ". A contabilização online exige que toda espécie de cobrança usada em títulos a receber possua "
             "conta contábil analítica configurada por empresa (Conta Contábil Título) e histórico contábil "
             "padrão cadastrado. Verifique o cadastro da espécie e os parâmetros de integração contábil "
             "antes "
             "de gravar novamente; enquanto a inconsistência existir, nenhum lançamento será gerado para os "
             "títulos desta espécie."});
    session.pending.push_back({session.empresa, hoje, id, "LOTE CONTÁBIL", "LOTE ONLINE",
                               "Lote contábil online não gerado: débitos e créditos não conferem."});
    sqlite3_result_error(context, CheckFailure, -1);
}

void GravaInconsistencia(sqlite3_context* context, sqlite3_value**, HostSession& session) {
    sqlite3* db = sqlite3_context_db_handle(context);
    Statement insert(db,
                     "INSERT INTO \"KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO\" (CODIGO_EMPRESA, DATA, CHAVE, "
                     "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const PendingInconsistency& item : session.pending) {
        sqlite3_reset(insert.Handle());
        insert.Bind(1, item.codigoEmpresa);
        insert.Bind(2, item.data);
        insert.Bind(3, item.chave);
        insert.Bind(4, item.especie);
        insert.Bind(5, item.documento);
        insert.Bind(6, item.descricaoErro);
        insert.Step();
    }
    session.pending.clear();
    sqlite3_result_null(context);
}

void ZeraInconsistencia(sqlite3_context* context, sqlite3_value**, HostSession& session) {
    session.pending.clear();
    sqlite3_result_null(context);
}

} // namespace

void RegisterAccountingCheckRoutines(RoutineRegistrar& registrar) {
    registrar.AddRoutine("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM", 1, ArmaChecagem);
    registrar.AddRoutine("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.VALIDA_ESPECIE_COBRANCA", 2,
                         ValidaEspecieCobranca);
    registrar.AddRoutine("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", 0,
                         GravaInconsistencia);
    registrar.AddRoutine("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", 0, ZeraInconsistencia);
}

} // namespace hostdb
