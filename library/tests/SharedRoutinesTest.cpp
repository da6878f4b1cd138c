/*
 * Checks the session unit's shared routines against demo data in memory, without loading the
 * plug-in. Each test gets a new host database and a second TDatabase, named Data_Base, that works
 * on the host's handle; the tests' own statements and queries find it by that name. The expected
 * values rest on demo rows such as companies 1 and 5 and bank 341, so a change to the demo data
 * can break them.
 */
#include "db/Database.h"
#include "db/Query.h"
#include "host/app/HostDatabase.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include "session/U_KARVO.h"
#include "vcl/Graphics.h"
#include <gtest/gtest.h>

namespace {
// The library's database attached to a demo host database, as DBSync leaves it.
class SharedRoutines : public ::testing::Test {
  protected:
    void SetUp() override {
        host = OpenDemoMemoryDatabase();
        library = std::make_unique<TDatabase>();
        library->SetDatabaseName("Data_Base");
        library->SetHandle(host->Handle());
        // Exec finds the database by name, so the name and the handle must be set before this
        // first statement. It makes company 1 the current one, which the tests then rely on.
        Exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    }
    void Exec(const std::string& sql) {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.SetText(sql);
        q.ExecSQL();
    }
    // Declared before library so that it is destroyed after it: library uses this database's
    // handle.
    std::unique_ptr<TDatabase> host;
    std::unique_ptr<TDatabase> library;
};
} // namespace

TEST_F(SharedRoutines, CompanyNameAndLogo) {
    EXPECT_EQ(GetCompanyName(0), "<Todas>");
    EXPECT_EQ(GetCompanyName(-1), "<Todas>");
    EXPECT_EQ(GetCompanyName(999), "");
    const std::string name = GetCompanyName(1);
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(name, AnsiUpperCase(name));
    EXPECT_EQ(GetCurrentCompany().AsInteger(), 1);
    const auto logo = GetCompanyLogo(); // company 1 has one
    ASSERT_NE(logo, nullptr);
    EXPECT_GT(logo->Width(), 0);
    // The logo follows the current company. Company 5 starts without one, and the update below
    // then stores bytes that are no image; both cases must give null.
    Exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(5); END;");
    EXPECT_EQ(GetCompanyLogo(), nullptr);
    Exec("UPDATE KARVO_FIS.EMPRESA SET LOGOTIPO = 'not an image' WHERE CODIGO_EMPRESA = 5");
    EXPECT_EQ(GetCompanyLogo(), nullptr); // an unreadable image is no logo
}

TEST_F(SharedRoutines, LookupValueAndRecord) {
    EXPECT_EQ(LookupValue("KARVO_FIN.BANCO", "NOME", "CODIGO_BANCO", "", 341).IsNull(), false);
    EXPECT_TRUE(LookupValue("KARVO_FIN.BANCO", "NOME", "CODIGO_BANCO", "", Null).IsNull());
    // The extra condition is joined to the key match: bank 341 exists, as the first lookup shows,
    // but the condition rules it out, so the result is Null.
    EXPECT_TRUE(LookupValue("KARVO_FIN.BANCO", "NOME", "CODIGO_BANCO", "CODIGO_BANCO <> 341", 341).IsNull());
    EXPECT_TRUE(LookupRecord("KARVO_FIN.CREDENCIADORA_CARTAO", "RAZAO_SOCIAL", "ID_CREDENCIADORA_CARTAO", "",
                             9999) == nullptr);
    auto record = LookupRecord("KARVO.AUTO_TEXTO", "NOME, ID_PROCESSO_NOTIFICACAO, NULL VAZIO",
                               "ID_AUTO_TEXTO", "ID_PROCESSO_NOTIFICACAO = 1", 1);
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->Count(), 3);
    EXPECT_EQ((*record)[1].AsString(), "1");
    EXPECT_FALSE((*record)[2].IsNull()); // a null column comes as the empty text, not null
    EXPECT_EQ((*record)[2].AsString(), "");
}

TEST_F(SharedRoutines, SequencesAndConfiguration) {
    // The spaces around the name must not matter: this call and the next one draw from the same
    // sequence, hence first + 1. The error text below likewise shows the name without its spaces.
    const double first = NextSequenceValue("  karvo_fin.sq_especie_cobranca ");
    EXPECT_EQ(NextSequenceValue("karvo_fin.sq_especie_cobranca"), first + 1);
    try {
        NextSequenceValue(" KARVO_FIN.SQ_NAO_EXISTE ");
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Sequence KARVO_FIN.SQ_NAO_EXISTE não existe!");
    }
    EXPECT_FALSE(GetConfigValue("plano_contas_unificado").IsNull());
}

TEST_F(SharedRoutines, RecordModifiedByState) {
    // Being in edit or insert state is not enough to count as modified; a field must have been
    // written. Each Cancel drops the previous change, so that the next case starts from an
    // unmodified record.
    EXPECT_FALSE(RecordModified(nullptr));
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO FROM KARVO_FIS.EMPRESA ORDER BY 1");
    EXPECT_FALSE(RecordModified(&q)); // closed
    q.Open();
    EXPECT_FALSE(RecordModified(&q)); // browse, blob untouched
    q.Edit();
    EXPECT_FALSE(RecordModified(&q));
    q.FieldByName("RAZAO_SOCIAL")->SetAsString("Outra");
    EXPECT_TRUE(RecordModified(&q));
    q.Cancel();
    q.Edit();
    q.FieldByName("LOGOTIPO")->SetValue(std::string("x"));
    EXPECT_TRUE(RecordModified(&q));
    q.Cancel();
    q.Insert();
    EXPECT_FALSE(RecordModified(&q));
    q.FieldByName("CODIGO_EMPRESA")->SetAsInteger(77);
    EXPECT_TRUE(RecordModified(&q));
}

TEST_F(SharedRoutines, ServerDateTimeIsTheServersClock) {
    const double now = Now().Value;
    // Date values count days, so 2.0 / 86400 is two seconds, room for the time that passes between
    // the two clock readings.
    EXPECT_NEAR(GetServerDateTime().Value, now, 2.0 / 86400);
}
