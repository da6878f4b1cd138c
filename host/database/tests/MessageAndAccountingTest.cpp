// Message translation rules and the online-accounting check with its inconsistency table.
#include "HostDbFixture.h"

#include <gtest/gtest.h>

namespace hostdb::testing {
namespace {

// The texts below are compared whole, so a change of wording in the rules has to be made here too.
const std::string Unique =
    "Registro já cadastrado: já existe um registro com a mesma chave ou o mesmo código.";
const std::string Referenced = "Operação não permitida: o registro está relacionado a outro cadastro (código "
                               "inexistente no cadastro relacionado ou registros dependentes).";
const std::string Required = "Campo obrigatório não informado. Preencha todos os campos obrigatórios e grave "
                             "novamente.";
const std::string Invalid = "Valor inválido: o dado informado não atende às regras do cadastro.";

Cell Translate(HostDb& db, const std::string& raw) {
    return db.Scalar("SELECT KARVO__PKG_ERRO__MENSAGEM_ERRO(:m)", {{"m", raw}});
}

// Makes the engine fail for real and translates the message it gave, so the rules are tested
// against the engine's own wording and not a copy of it. The added prefix shows that a rule finds
// its text in the middle of a message.
TEST(MessageRules, TranslateTheEnginesOwnConstraintFailures) {
    HostDb db;
    struct Case {
        const char* statement;
        const std::string& expected;
    };
    const Case cases[] = {
        {"INSERT INTO \"KARVO_FIN.BANCO\" (CODIGO_BANCO, NOME) VALUES (341, 'Duplicado')", Unique},
        {"DELETE FROM \"KARVO_FIN.ESPECIE_COBRANCA\" WHERE ID_ESPECIE_COBRANCA = 1", Referenced},
        {"INSERT INTO \"KARVO_FIN.BANCO\" (CODIGO_BANCO, NOME) VALUES (900, NULL)", Required},
        {"INSERT INTO \"KARVO_FIN.ESPECIE_COBRANCA_LINHA\" VALUES (90, 8, 4, 150)", Invalid},
    };
    for (const Case& c : cases) {
        const std::string raw = db.ErrorOf(c.statement);
        // An empty message means the statement went through, and there would be nothing to
        // translate.
        ASSERT_FALSE(raw.empty()) << c.statement;
        EXPECT_EQ(Translate(db, "Erro ao gravar: " + raw), c.expected) << raw;
    }
}

TEST(MessageRules, TranslateServerCodesAndLeaveOtherTextUnchanged) {
    HostDb db;
    EXPECT_EQ(Translate(db, "ORA-00001: unique constraint (KARVO_FIN.PK_BANCO) violated"), Unique);
    // Lower case must match as well, and this code has a text of its own, more exact than
    // Referenced.
    EXPECT_EQ(Translate(db, "ora-02292: integrity constraint violated - child record found"),
              "Registro não pode ser excluído, pois existem registros dependentes dele.");
    EXPECT_EQ(Translate(db, "ORA-01400: cannot insert NULL into (\"KARVO_FIN\".\"BANCO\".\"NOME\")"),
              Required);
    EXPECT_EQ(Translate(db, "ORA-12899: value too large for column"),
              "O valor informado excede o tamanho máximo permitido para o campo.");
    EXPECT_EQ(Translate(db, "Sequence karvo_fin.sq_inexistente não existe!"),
              "Sequence karvo_fin.sq_inexistente não existe!");
    // This error number has no rule, so the text comes back whole, code included.
    EXPECT_EQ(Translate(db, "ORA-20150: Cliente bloqueado para faturamento"),
              "ORA-20150: Cliente bloqueado para faturamento");
    EXPECT_EQ(Translate(db, ""), std::nullopt);
}

// Rules 5 and 6 are added to the table and answer ahead of the ones that matched these texts
// before: the order of keys lets a special case override a general one.
TEST(MessageRules, FollowTheRuleTableInKeyOrder) {
    HostDb db;
    db.Exec("INSERT INTO \"KARVO.MENSAGEM_ERRO\" VALUES (5, '%ORA-00001%BANCO%', 'Banco já cadastrado.')");
    EXPECT_EQ(Translate(db, "ORA-00001: unique constraint (KARVO_FIN.PK_BANCO) violated"),
              "Banco já cadastrado.");
    // PK_CARTEIRA lacks the BANCO that rule 5 asks for, so the general rule for the same code
    // answers.
    EXPECT_EQ(Translate(db, "ORA-00001: unique constraint (KARVO_FIN.PK_CARTEIRA) violated"), Unique);
    // The underscore stands for one character, so ORA-0_400: matches ORA-01400:, and with no
    // leading percent sign the code must open the text.
    db.Exec(
        "INSERT INTO \"KARVO.MENSAGEM_ERRO\" VALUES (6, 'ORA-0_400:%', 'Preencha os campos obrigatórios.')");
    EXPECT_EQ(Translate(db, "ORA-01400: cannot insert NULL"), "Preencha os campos obrigatórios.");
    EXPECT_EQ(Translate(db, "Falha: ORA-01400: cannot insert NULL"), Required); // anchored pattern
}

// Each test gets a fresh database and session, so arming and pending findings do not carry over
// from one test to another.
class AccountingCheck : public ::testing::Test {
  protected:
    HostDb db;
    const std::string insertType =
        "INSERT INTO \"KARVO_FIN.ESPECIE_COBRANCA\" (ID_ESPECIE_COBRANCA, DESCRICAO, "
        "TIPO) VALUES (50, 'Boleto Sicredi', 'CO')";
    Cell Inconsistencies() {
        return db.Scalar("SELECT COUNT(*) FROM \"KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO\"");
    }
    void Arm(int flag) {
        db.Call("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM", std::to_string(flag));
    }
};

// The insert is undone with the failure, yet its findings wait in the session until
// GRAVA_INCONSISTENCIA puts them in the table.
TEST_F(AccountingCheck, WhileArmedFailsWritesAndKeepsTheFindingsForGravaInconsistencia) {
    db.Call("KARVO.PKG_KARVO.SET_EMPRESA", "1");
    Arm(1);
    const std::string failure = db.ErrorOf(insertType);
    EXPECT_NE(failure.find("CTB_ONLINE"), std::string::npos) << failure;
    EXPECT_EQ(db.Scalar("SELECT COUNT(*) FROM \"KARVO_FIN.ESPECIE_COBRANCA\" WHERE ID_ESPECIE_COBRANCA = 50"),
              "0");
    EXPECT_EQ(Inconsistencies(), "0"); // nothing written until the package is asked to

    db.Call("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
    const Rows rows =
        db.Select("SELECT CODIGO_EMPRESA, CHAVE, ESPECIE, DOCUMENTO, LENGTH(DESCRICAO_ERRO), DATA "
                  "FROM \"KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO\" ORDER BY DATA, ESPECIE");
    // One refused insert leaves two findings; within the same day, ordering by ESPECIE puts the E
    // row before the L row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(rows[0][1], "50");
    EXPECT_EQ(rows[0][2], "ESPÉCIE COBRANÇA");
    EXPECT_EQ(rows[0][3], "Boleto Sicredi");
    EXPECT_GT(std::stoi(*rows[0][4]), 250); // long enough to be cut by the report's grid
    EXPECT_TRUE(rows[0][5]->ends_with(" 00:00:00"));
    EXPECT_EQ(rows[1][2], "LOTE CONTÁBIL");

    db.Call("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"); // already written: nothing new
    EXPECT_EQ(Inconsistencies(), "2");
}

// The refused update leaves MULTA at 2, a delete passes even while armed, and findings pending
// from the update are still written after the check is disarmed.
TEST_F(AccountingCheck, CoversUpdatesAndStopsWhenDisarmed) {
    Arm(1);
    EXPECT_NE(db.ErrorOf("UPDATE \"KARVO_FIN.ESPECIE_COBRANCA\" SET MULTA = 3 WHERE ID_ESPECIE_COBRANCA = 1")
                  .find("ORA-20901: CTB_ONLINE"),
              std::string::npos);
    EXPECT_EQ(db.Scalar("SELECT MULTA FROM \"KARVO_FIN.ESPECIE_COBRANCA\" WHERE ID_ESPECIE_COBRANCA = 1"),
              "2");
    EXPECT_EQ(db.ErrorOf("DELETE FROM \"KARVO_FIN.ESPECIE_COBRANCA\" WHERE ID_ESPECIE_COBRANCA = 3"), "");

    Arm(0);
    EXPECT_EQ(db.ErrorOf(insertType), "");
    db.Call("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
    EXPECT_EQ(Inconsistencies(), "2"); // only the update's findings
}

TEST_F(AccountingCheck, ZeraInconsistenciaDropsThePendingFindings) {
    Arm(1);
    // The returned message is not needed; the call only makes findings pending.
    db.ErrorOf(insertType);
    db.Call("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA");
    db.Call("KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA");
    EXPECT_EQ(Inconsistencies(), "0");
}

TEST_F(AccountingCheck, IsArmedPerConnection) {
    Arm(1);
    HostDb other; // its own database and session: unarmed
    EXPECT_EQ(other.ErrorOf(insertType), "");
}

} // namespace
} // namespace hostdb::testing
