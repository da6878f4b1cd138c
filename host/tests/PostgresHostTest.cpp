// karvo-host on a PostgreSQL server: init-db there, then the commands give what they give on a
// database file with the same demo data.
#include "HostFolderFixture.h"
#include "host/database/tests/PgScratchDatabase.h"
#include "rtl/Exceptions.h"
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

class HostOnServer : public HostFolder {
  protected:
    void SetUp() override {
        const auto server = PgScratchDatabase::Server();
        if (!server) GTEST_SKIP() << PgScratchDatabase::NoServer;
        HostFolder::SetUp();
        ::setenv("KARVO_ROLE_PASSWORD", "papel-de-teste", 1);
        scratch_ = std::make_unique<PgScratchDatabase>(*server);
        serverDb = scratch_->ConnInfo();
        Run(InitDbCommand, {"--db", serverDb});
    }
    void TearDown() override {
        if (folder.empty()) return; // skipped before anything was made
        scratch_.reset();
        ::unsetenv("KARVO_ROLE_PASSWORD");
        HostFolder::TearDown();
    }
    std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::unique_ptr<PgScratchDatabase> scratch_;
    std::string serverDb;
};

TEST_F(HostOnServer, SqlGivesTheSameRowsAsOnAFile) {
    for (const char* statement : {
             "SELECT CODIGO_BANCO, NOME FROM KARVO_FIN.BANCO ORDER BY CODIGO_BANCO",
             "SELECT * FROM KARVO_FIS.EMPRESA ORDER BY CODIGO_EMPRESA",
             "SELECT * FROM KARVO_FIN.ESPECIE_COBRANCA ORDER BY ID_ESPECIE_COBRANCA",
             "SELECT * FROM KARVO_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER",
             "SELECT SEQUENCIAL_CTRC, DATA_EMISSAO, OBSERVACAO, VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO "
             "FROM KARVO_FIS.CONHECIMENTO_TRANSPORTE ORDER BY SEQUENCIAL_CTRC",
             "SELECT KARVO.FORMATA_CNPJ(CNPJ) CNPJ FROM KARVO_FIS.EMPRESA WHERE CODIGO_EMPRESA = 4",
             "UPDATE KARVO_FIN.BANCO SET NOME = NOME WHERE CODIGO_BANCO IN (341, 399)",
             "SELECT KARVO_FIN.SQ_ESPECIE_COBRANCA.NEXTVAL ID FROM DUAL",
         })
        EXPECT_EQ(Run(SqlCommand, {"--db", serverDb, statement}), Run(SqlCommand, {"--db", db, statement}))
            << statement;
}

TEST_F(HostOnServer, BillsAndPrintedBillsAreTheSameAsOnAFile) {
    EXPECT_EQ(Run(BillsCommand, {"--db", serverDb}), Run(BillsCommand, {"--db", db}));
    for (const char* layout : {"valdrin", "torvessa"}) {
        const std::string onServer = (folder / (std::string(layout) + "-server.prn")).string();
        const std::string onFile = (folder / (std::string(layout) + "-file.prn")).string();
        Run(PrintCommand,
            {layout, "--db", serverDb, "--bills", "1,2,3,5,8", "--to", "escp", "--out", onServer});
        Run(PrintCommand, {layout, "--db", db, "--bills", "1,2,3,5,8", "--to", "escp", "--out", onFile});
        EXPECT_FALSE(ReadFile(onFile).empty());
        EXPECT_EQ(ReadFile(onServer), ReadFile(onFile)) << layout;
    }
}

TEST_F(HostOnServer, InitDbRecreatesOnlyWhenAskedAndRefusesAPasswordInTheConnectionString) {
    std::ostringstream out;
    EXPECT_THROW(InitDbCommand({"--db", serverDb}, out), Exception);
    EXPECT_EQ(InitDbCommand({"--db", serverDb, "--force"}, out), 0);
    try {
        SqlCommand({"--db", "postgresql://karvo:segredo-na-url@127.0.0.1/karvo", "SELECT 1 FROM DUAL"}, out);
        ADD_FAILURE() << "a password in the connection string was taken";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("must not hold a password"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("segredo-na-url"), std::string::npos);
    }
}

} // namespace
