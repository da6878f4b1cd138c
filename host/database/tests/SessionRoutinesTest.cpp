// Current company, user rights per user and screen, NLS settings: state kept per connection.
#include "HostDbFixture.h"

#include "host/database/DemoDatabase.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace hostdb::testing {
namespace {

// Both connections open the same file, so a company code stored in the database would show up in
// the other one. Different answers from the two prove that the code is held per connection.
TEST(CurrentCompany, IsNullUntilSetAndBelongsToItsConnection) {
    const std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "_hostdb_company_per_connection.db";
    // Replacement is requested because this test has no set-up step to delete a leftover file, and
    // an existing one would otherwise make the call throw.
    CreateDemoDatabase(path, {}, true);
    {
        HostDb first(HostDb::Content::RoutinesOnly, {}, path);
        HostDb second(HostDb::Content::RoutinesOnly, {}, path);
        EXPECT_EQ(first.Call("KARVO.PKG_KARVO.GET_EMPRESA"), std::nullopt);

        // The argument is SQL text, so this passes the real number 1.0. A real without a fraction
        // is accepted and reads back as "1".
        first.Call("KARVO.PKG_KARVO.SET_EMPRESA", "1.0");
        second.Call("KARVO.PKG_KARVO.SET_EMPRESA", "4");
        EXPECT_EQ(first.Call("KARVO.PKG_KARVO.GET_EMPRESA"), "1");
        EXPECT_EQ(second.Call("KARVO.PKG_KARVO.GET_EMPRESA"), "4");

        // The product reads the company's data through the routine, not an argument.
        const std::string companyName =
            "SELECT RAZAO_SOCIAL FROM \"KARVO_FIS.EMPRESA\" WHERE CODIGO_EMPRESA = "
            "KARVO__PKG_KARVO__GET_EMPRESA()";
        EXPECT_EQ(first.Scalar(companyName), "Karvo Transportes e Logística Ltda");
        EXPECT_EQ(second.Scalar(companyName), "Agropecuária Serra Verde S.A.");

        // Setting NULL clears the company again instead of failing, and leaves the other
        // connection at 4.
        first.Call("KARVO.PKG_KARVO.SET_EMPRESA", "NULL");
        EXPECT_EQ(first.Call("KARVO.PKG_KARVO.GET_EMPRESA"), std::nullopt);
        EXPECT_EQ(second.Call("KARVO.PKG_KARVO.GET_EMPRESA"), "4");
    }
    std::filesystem::remove(path);
}

// The value decides, not its SQL type: 1.5 is a number but has a fraction, 'ABC' is not a number,
// while the string '6' is accepted.
TEST(CurrentCompany, RefusesACodeThatIsNotAWholeNumber) {
    HostDb db(HostDb::Content::RoutinesOnly);
    for (const char* bad : {"1.5", "'ABC'"})
        EXPECT_NE(
            db.ErrorOf("SELECT KARVO__PKG_KARVO__SET_EMPRESA(" + std::string(bad) + ")").find("ORA-06502"),
            std::string::npos)
            << bad;
    db.Call("KARVO.PKG_KARVO.SET_EMPRESA", "'6'");
    EXPECT_EQ(db.Call("KARVO.PKG_KARVO.GET_EMPRESA"), "6");
}

// One user and screen with the three flags expected for them. The flags are negative: "1"
// withholds the right, "0" grants it, and nullopt means the routine returned NULL.
struct RightsCase {
    const char* usuario; // SQL literal
    const char* tela;    // SQL literal
    Cell noInsert, noUpdate, noDelete;
};

// All cases run on one connection, so each must replace the user and screen of the one before. The
// unknown user therefore has to give nulls and not the rights read earlier. The cases also show
// that letter case and surrounding spaces in the user name are ignored.
TEST(UserRights, FollowTheSessionUserAndScreen) {
    HostDb db;
    const RightsCase cases[] = {
        {"'ADMIN'", "'ESPECIE_COBRANCA'", "0", "0", "0"},
        {"'consulta'", "'especie_cobranca'", "1", "1", "1"},
        {"' FATURISTA '", "'ESPECIE_COBRANCA'", "0", "1", "1"},
        {"'FINANCEIRO'", "'ESPECIE_COBRANCA'", "0", "0", "1"},
        {"'FINANCEIRO'", "'CONHECIMENTO_TRANSPORTE'", std::nullopt, std::nullopt, std::nullopt},
        {"'DESCONHECIDO'", "'ESPECIE_COBRANCA'", std::nullopt, std::nullopt, std::nullopt},
        {"NULL", "'ESPECIE_COBRANCA'", std::nullopt, std::nullopt, std::nullopt},
        {"'ADMIN'", "NULL", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const RightsCase& c : cases) {
        // Rights belong to the pair, so both values are set before reading: FINANCEIRO has flags
        // for one screen and nulls for the other.
        db.Call("KARVO.PKG_KARVO.SET_USUARIO", c.usuario);
        db.Call("KARVO.PKG_KARVO.SET_TELA", c.tela);
        const Row rights =
            db.Select("SELECT KARVO__PKG_KARVO__GET_NO_INSERT(), KARVO__PKG_KARVO__GET_NO_UPDATE(), "
                      "KARVO__PKG_KARVO__GET_NO_DELETE()")
                .at(0);
        EXPECT_EQ(rights, (Row{c.noInsert, c.noUpdate, c.noDelete})) << c.usuario << " / " << c.tela;
    }
}

TEST(UserRights, AreKeptPerConnectionAndReadFromTheTableEachTime) {
    HostDb db;
    db.Call("KARVO.PKG_KARVO.SET_USUARIO", "'FATURISTA'");
    db.Call("KARVO.PKG_KARVO.SET_TELA", "'ESPECIE_COBRANCA'");
    EXPECT_EQ(db.Call("KARVO.PKG_KARVO.GET_NO_UPDATE"), "1");
    // Neither user nor screen is set again after this update, so the change from "1" to "0" can
    // only come from a fresh read of the table.
    db.Exec("UPDATE \"KARVO.PERMISSAO_TELA\" SET NO_UPDATE = 0 WHERE USUARIO = 'FATURISTA'");
    EXPECT_EQ(db.Call("KARVO.PKG_KARVO.GET_NO_UPDATE"), "0");

    // This connection has the demo data too, so the null comes from the user not being set and not
    // from missing permission rows.
    HostDb other; // a new connection has no user until the host sets one
    EXPECT_EQ(other.Call("KARVO.PKG_KARVO.GET_NO_UPDATE"), std::nullopt);
}

// Reading a setting before SET_NLS_PARAMETERS gives NULL, and so does an unknown name afterwards.
// Neither is an error. Names are matched without regard to letter case.
TEST(NlsParameters, AreRecordedForTheSessionOnlyWhenSet) {
    HostDb db(HostDb::Content::RoutinesOnly);
    EXPECT_EQ(db.Call("KARVO.GET_NLS_PARAMETER", "'NLS_DATE_FORMAT'"), std::nullopt);
    db.Call("KARVO.SET_NLS_PARAMETERS");
    EXPECT_EQ(db.Call("KARVO.GET_NLS_PARAMETER", "'nls_date_format'"), "DD/MM/YYYY");
    EXPECT_EQ(db.Call("KARVO.GET_NLS_PARAMETER", "'NLS_NUMERIC_CHARACTERS'"), ",.");
    EXPECT_EQ(db.Call("KARVO.GET_NLS_PARAMETER", "'NLS_UNKNOWN'"), std::nullopt);
}

// Only asks the dialect whether it knows the names; no routine is called, so no tables are needed.
// The mixed spelling is deliberate, as lookups must ignore letter case.
TEST(Registration, NamesEverySchemaAndRoutineToTheDialect) {
    HostDb db(HostDb::Content::RoutinesOnly);
    for (const char* schema : {"karvo", "KARVO_FIN", "karvo_fis", "KARVO_GER", "KARVO_VEN", "KARVO_MAT"})
        EXPECT_TRUE(db.Dialect().IsSchema(schema)) << schema;
    for (const char* routine :
         {"KARVO.PKG_KARVO.SET_EMPRESA", "karvo.pkg_karvo.get_empresa", "karvo.pkg_karvo.get_NO_INSERT",
          "karvo.pkg_karvo.get_NO_UPDATE", "karvo.pkg_karvo.get_NO_DELETE", "KARVO.SET_NLS_PARAMETERS",
          "karvo.pkg_erro.mensagem_erro", "KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia",
          "KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia", "KARVO.FORMATA_CNPJ",
          "KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS"})
        EXPECT_TRUE(db.Dialect().IsRoutine(routine)) << routine;
}

} // namespace
} // namespace hostdb::testing
