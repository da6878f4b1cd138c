/*
 * Feeds the error dialog's Translate with messages that carry the CTB_ONLINE marker and checks
 * that the recorded accounting rows appear in a modal grid, can be printed, and are gone from the
 * table afterwards. A test first obtains a message, mostly by running an update that fails while
 * the package check is armed, then registers a script for the modal screen, and calls Translate
 * last, since the script must be in place before the screen opens. The rows travel through the
 * database table, not through the message.
 */
#include "TestForms.h"
#include "db/Field.h"
#include "db/oracle/OracleDialect.h"
#include "forms/framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "grid/cxGridTableView.h"
#include "report/ReportPreview.h"
#include "report/ReportRender.h"
#include "rtl/DateTime.h"
#include "rtl/Formatting.h"
#include "rtl/Utf8.h"
#include "session/U_Erro.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
// The error dialog meets an error of the online accounting check.
class AccountingInconsistency : public FrameworkFixture {
  protected:
    // The base fixture comes first because it provides app and the database session. Company 1 is
    // then made current, and its name is what the screen and the report show as their heading.
    void SetUp() override {
        FrameworkFixture::SetUp();
        app->CreateForm(F_Erro);
        Exec("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(1); END;");
    }
    // The clock offset and the print command are set outside the fixture object, so they would
    // carry over into the next test if they were not put back here.
    void TearDown() override {
        oracle::OracleDialect::SetServerClockOffset(0);
        SetReportPrintCommand({});
        F_Erro = nullptr; // the application frees it
        FrameworkFixture::TearDown();
    }
    // Updates `rows` collection types with the check armed; the error message it raises.
    std::string FailingUpdate(int rows) {
        // The check is armed for one update only. The catch below swallows the exception, so the
        // disarming call runs after a failing update too.
        Exec("BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(1); END;");
        std::string message;
        try {
            // Setting the column to itself makes this a real update of the chosen rows that leaves
            // the stored text as it was.
            Exec("UPDATE KARVO_FIN.ESPECIE_COBRANCA SET DESCRICAO = DESCRICAO WHERE ID_ESPECIE_COBRANCA <= " +
                 std::to_string(rows));
        } catch (const Exception& e) {
            message = e.Message();
        }
        Exec("BEGIN KARVO_FIS.PKG_INCONSISTENCIA_CONTABIL.ARMA_CHECAGEM(0); END;");
        return message;
    }
    // Counts the rows waiting in the table; the tests expect 0 once Translate has returned or
    // thrown.
    int Inconsistencies() {
        TQuery q;
        q.DatabaseName = "Data_Base";
        q.SQL.SetText("select count(*) from KARVO_FIS.INCONSISTENCIA_CONTABILIZACAO");
        q.Open();
        return q.Fields()[0]->AsInteger();
    }
};
} // namespace

TEST_F(AccountingInconsistency, RowsAreListedWithTheCompanyPeriodAndCountThenReset) {
    // A TDateTime counts days, so the server runs 40 days ahead here. A period taken from the
    // local clock would miss expectedDay by 40 days and fail the comparison.
    oracle::OracleDialect::SetServerClockOffset(40); // the period comes from the server's clock
    const std::string expectedDay = FormatDateTime("dd/mm/yyyy", TDateTime(Now().Value + 40));
    const std::string message = FailingUpdate(1);
    ASSERT_NE(message.find("CTB_ONLINE"), std::string::npos);
    ASSERT_NE(message.find("CTB_ONLINE"), 0u); // the marker follows the error number

    // The form does not outlive Translate, so the script copies what it needs into this struct and
    // the checks run on the copies.
    struct Seen {
        std::string caption, empresa, periodo, footer;
        std::vector<std::string> headers;
        size_t gridRows = 0;
        std::string gridDescription, fullDescription;
        TReportDocument printed;
    } seen;
    screen.WhenModal<TF_ProcessarContabilizacaoInconsistencia>(
        "TF_ProcessarContabilizacaoInconsistencia", [&](TF_ProcessarContabilizacaoInconsistencia& f) {
            seen.caption = f.Caption();
            seen.empresa = f.sEmpresaContabil;
            seen.periodo = f.sPeriodoContabil;
            TcxGridDBTableView* view = f.cxGrid1DBTableView1;
            seen.footer = view->FooterText(f.cxGrid1DBTableView1CODIGO_EMPRESA);
            for (int i = 0; i < view->ColumnCount(); ++i)
                seen.headers.push_back(view->Columns(i)->Caption);
            const auto rows = view->DrawRows();
            seen.gridRows = rows.size();
            seen.gridDescription = rows.at(0).Cells.at(5);
            // Moves the dataset to its first row, so that the full text belongs to the same record
            // as the shortened text taken from rows.at(0).
            f.Q_Inconsistencia->First();
            seen.fullDescription = f.Q_Inconsistencia->FieldByName("DESCRICAO_ERRO")->AsString();
            seen.printed = f.Relatorio->Prepare();
            TSimulatedUser(f).Click("B_Sair");
        });
    F_Erro->Translate(nullptr, Exception(message));

    EXPECT_EQ(screen.ModalShows(), (std::vector<std::string>{"F_ProcessarContabilizacaoInconsistencia"}));
    EXPECT_EQ(seen.caption, "Inconsistências Contábeis");
    EXPECT_EQ(seen.empresa, "KARVO TRANSPORTES E LOGÍSTICA LTDA");
    EXPECT_EQ(seen.periodo, expectedDay + " a " + expectedDay);
    EXPECT_EQ(seen.headers,
              (std::vector<std::string>{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    EXPECT_EQ(seen.gridRows, 2u);
    EXPECT_EQ(seen.footer, "Total:2");
    // The grid shows the first 250 characters; the printed report the whole text, over several lines.
    ASSERT_GT(Utf8Length(seen.fullDescription), 250);
    // Utf8Length counts characters. A byte count would be higher for accented Portuguese text and
    // would not give 250.
    EXPECT_EQ(Utf8Length(seen.gridDescription), 250);
    EXPECT_TRUE(seen.fullDescription.starts_with(seen.gridDescription));
    ASSERT_EQ(seen.printed.Pages.size(), 1u);
    std::vector<const TPlacedItem*> texts;
    for (const TPlacedItem& item : seen.printed.Pages[0].Items)
        if (item.Kind == pkText) texts.push_back(&item);
    // Matches the whole text of an item and returns null when none has it, so EXPECT_TRUE on the
    // pointer means that the text was placed on the page.
    auto find = [&](const std::string& text) -> const TPlacedItem* {
        for (const TPlacedItem* t : texts)
            if (t->Text == text) return t;
        return nullptr;
    };
    const TPlacedItem* description = find(seen.fullDescription);
    ASSERT_TRUE(description);
    EXPECT_TRUE(description->WordWrap);
    EXPECT_GT(description->Height, 3 * 12);
    EXPECT_TRUE(find("Relação Inconsistências Contabilização"));
    EXPECT_TRUE(find("KARVO TRANSPORTES E LOGÍSTICA LTDA"));
    EXPECT_TRUE(find(expectedDay + " a " + expectedDay));
    EXPECT_TRUE(find("Karvo - Sistemas Corporativos - RB"));
    EXPECT_EQ(Inconsistencies(), 0);
}

TEST_F(AccountingInconsistency, NoRowsShowNothingAndTheTableIsStillReset) {
    // Nothing pending: the package records no row, so there is nothing to show.
    const std::string message = "ORA-20001: CTB_ONLINE - nada a contabilizar";
    // The message is written by hand and no update ran, so the marker is there while the table is
    // empty.
    F_Erro->Translate(nullptr, Exception(message));
    EXPECT_TRUE(screen.ModalShows().empty());
    EXPECT_EQ(Inconsistencies(), 0);
    EXPECT_EQ(F_Erro->MensagemTecnica(), ""); // the dialog itself is not involved
}

TEST_F(AccountingInconsistency, AFailingScreenStillReleasesTheFormAndResetsTheTable) {
    const std::string message = FailingUpdate(1);
    // The script throws while the form is on screen, which puts the release of the form and the
    // emptying of the table on the exception path.
    screen.WhenModal("TF_ProcessarContabilizacaoInconsistencia",
                     [](TCustomForm&) { throw Exception("relatório indisponível"); });
    // Counted before Translate creates its form, so an equal count afterwards means that the form
    // was freed despite the exception.
    const int formsBefore = app->ComponentCount();
    EXPECT_THROW(F_Erro->Translate(nullptr, Exception(message)), Exception);
    EXPECT_EQ(Inconsistencies(), 0);
    EXPECT_EQ(app->ComponentCount(), formsBefore);
}

TEST_F(AccountingInconsistency, PrintingSendsTheReportToThePrinter) {
    // The process id in the name keeps test processes that run at the same time from writing to
    // one file.
    const auto target =
        std::filesystem::temp_directory_path() / ("inconsistencias_" + std::to_string(getpid()) + ".pdf");
    // In place of a printer, dd copies its standard input to the target file, where the test can
    // read the PDF back.
    SetReportPrintCommand({"dd", "of=" + target.string(), "status=none"});
    const std::string message = FailingUpdate(2);
    screen.WhenModal("TF_ProcessarContabilizacaoInconsistencia",
                     [](TCustomForm& f) { TSimulatedUser(f).Click("B_Imprime").Click("B_Sair"); });
    F_Erro->Translate(nullptr, Exception(message));
    std::ifstream in(target, std::ios::binary);
    const std::string pdf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(target);
    EXPECT_TRUE(pdf.starts_with("%PDF-"));
    EXPECT_NE(pdf.find("/Type /Page"), std::string::npos);
}
