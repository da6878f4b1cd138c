#include "FreightPrintFixture.h"
#include "db/Query.h"
#include "host/app/HostFreightForm.h"
#include "rdprint/RDprint.h"
#include "rdprint/preview/RDprintPreview.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/SimulatedUser.h"
#include <set>
#include <sstream>

TEST_P(FreightPrint, OnePagePerSelectedBillAndTheListRefreshedAfterwards) {
    form->cbCancelados->SetChecked(false); // the list shows the filter again after printing
    const auto items = Print(true, {"1", "2", "3"});
    std::set<int> pages;
    for (const auto& it : items)
        pages.insert(it.page);
    EXPECT_EQ(pages, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, 48);
    EXPECT_TRUE(form->Q_Fretes->Active());
    EXPECT_FALSE(form->Q_Fretes->Locate(kFreightKeyColumn, 4)); // cancelled bill 4 left out
    EXPECT_FALSE(form->RDprint1->IsOpen());
}

TEST_P(FreightPrint, NoSelectionGivesAnEmptyJob) {
    EXPECT_TRUE(Print(true, {}).empty());
    EXPECT_TRUE(form->RDprint1->Job().Pages.size() <= 1);
    EXPECT_TRUE(form->Q_Fretes->Active());
}

TEST_P(FreightPrint, LayoutOneItems) {
    const auto bill2 = Print(true, {"2"}); // 05/03/2024, rural sender, CR LF observation
    EXPECT_EQ(At(bill2, 8, 83), "05");
    EXPECT_EQ(At(bill2, 8, 90), "03");
    EXPECT_EQ(At(bill2, 8, 97), "2024");
    EXPECT_EQ(At(bill2, 34, 82), "Entregar no silo 2.  Agendar a descarga com o Sr. Paulo.");
    EXPECT_EQ(At(bill2, 24, 24), "X"); // QUEMPAGA 1

    const auto bill3 = Print(true, {"3"}); // rural recipient, typed city, no typed state, NULL ICMS
    TQuery property;
    property.DatabaseName = host->DatabaseName();
    property.SQL.SetText("select UF from KARVO.PROPRIEDADE_RURAL where ID_PROPRIEDADE = 2");
    property.Open();
    EXPECT_EQ(At(bill3, 20, 11), "NOVA MUTUM");
    EXPECT_EQ(At(bill3, 20, 76), property.Fields()[0]->AsString());
    EXPECT_EQ(At(bill3, 24, 63), "NOVA MUTUM");
    EXPECT_EQ(At(bill3, 24, 24), "X");         // QUEMPAGA 3 marks the box of 1
    EXPECT_EQ(At(bill3, 32, 130 - 6), "0,00"); // four characters at 10 cpi take 6 columns of the grid
    EXPECT_EQ(At(bill3, 6, 86), "5353.1");

    const auto bill6 = Print(true, {"6"}); // PROPRIEDADE_RURAL_REMETENTE 2 is not rural
    form->Q_Fretes->Locate(kFreightKeyColumn, 6);
    EXPECT_EQ(At(bill6, 12, 11), form->Q_Fretes->FieldByName("END_REMETENTE")->AsString());
}

TEST_P(FreightPrint, EachBillOfAJobGetsItsOwnRuralProperty) {
    // One job, pages in the list's order: bill 1 names no property, bill 2 property 1 for its
    // sender, bill 3 property 2 for its recipient; a property read for one bill must not stand in
    // for another.
    auto property = [&](int id, const char* column) {
        TQuery q;
        q.DatabaseName = host->DatabaseName();
        q.SQL.SetText(std::string("select ") + column +
                      " from KARVO.PROPRIEDADE_RURAL where ID_PROPRIEDADE = " + std::to_string(id));
        q.Open();
        return q.Fields()[0]->AsString();
    };
    for (const bool layoutOne : {true, false}) {
        const auto items = Print(layoutOne, {"1", "2", "3"});
        const int taxRow = layoutOne ? 14 : 11, taxColumn = layoutOne ? 11 : 41;
        const int recipientTaxRow = layoutOne ? 21 : 11, recipientTaxColumn = layoutOne ? 11 : 110;
        EXPECT_EQ(At(items, taxRow, taxColumn, 2), property(1, "KARVO.FORMATA_CNPJ(CPF)"));
        EXPECT_EQ(At(items, recipientTaxRow, recipientTaxColumn, 3), property(2, "KARVO.FORMATA_CNPJ(CPF)"));
        EXPECT_NE(At(items, taxRow, taxColumn, 3),
                  property(1, "KARVO.FORMATA_CNPJ(CPF)")); // bill 3's sender is not rural
        // Each bill printed alone gives the same page.
        for (int page = 1; page <= 3; ++page)
            for (const auto& it : Print(layoutOne, {std::to_string(page)}))
                EXPECT_EQ(At(items, it.row, it.column, page), it.text)
                    << "bill " << page << ", row " << it.row << ", column " << it.column;
    }
}

TEST_P(FreightPrint, LayoutTwoPayerMarkFollowsTheCollectionTypeOfTheFreightInvoice) {
    struct Case {
        const char* bill;
        int column;
    } cases[] = {
        {"1", 50}, // titles of type CO, QUEMPAGA 0
        {"3", 30}, // invoice without titles counts as AV, QUEMPAGA 3
        {"6", 30}, // no invoice binds 0: AV, QUEMPAGA 1
    };
    for (const auto& c : cases) {
        const auto items = Print(false, {c.bill});
        EXPECT_EQ(At(items, 17, c.column), "X") << "bill " << c.bill;
        EXPECT_EQ(form->RDprint1->TamanhoQteLinhas, 36);
        for (const auto& it : items)
            EXPECT_LE(it.row, 28);
    }
}

TEST_P(FreightPrint, AFailingBillStillClosesTheJobAndRefreshesTheListBeforeTheErrorReachesTheHost) {
    form->Q_PropriedadeRural->SQL.SetText("select * from KARVO.TABELA_QUE_NAO_EXISTE where 1 = :Propriedade");
    form->cbImpressos->OnClick = nullptr; // unchecked without filtering: the refresh after printing does
    form->cbImpressos->SetChecked(false);
    EXPECT_THROW(Print(true, {"1", "2"}), EDatabaseError); // bill 2 has a rural sender
    EXPECT_FALSE(form->RDprint1->IsOpen());
    EXPECT_TRUE(form->Q_Fretes->Active());
    EXPECT_FALSE(form->Q_Fretes->Locate(kFreightKeyColumn, 2)); // printed bills filtered out now
}

TEST_P(FreightPrint, PrinterBytesSetSixLinesPerInchAndTheFormLengthOfTheLayout) {
    for (bool layoutOne : {true, false}) {
        form->RDprint1->Destination.Output = TRDprintOutput::Printer;
        SelectFreightBills(*form, {"1", "5"});
        out.str("");
        if (layoutOne)
            plugin->PrintValdrin(form);
        else
            plugin->PrintTorvessa(form);
        const std::string bytes = out.str();
        const std::string setup = std::string("\x1B"
                                              "2"
                                              "\x1B"
                                              "C") +
                                  char(layoutOne ? 48 : 36);
        EXPECT_NE(bytes.find(setup), std::string::npos);
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2); // a form feed per page
        EXPECT_NE(bytes.find("\x1B$"), std::string::npos);          // absolute horizontal positions
    }
}

TEST_P(FreightPrint, ThePreviewShowsThePagesModallyAndPrintsFromThere) {
    std::ostringstream printed;
    TRDprintDestination printer;
    printer.Output = TRDprintOutput::Printer;
    printer.Stream = &printed;
    TScreenPrintPreview preview(printer);
    form->RDprint1->Destination.Output = TRDprintOutput::Preview;
    form->RDprint1->Preview = &preview;
    size_t pages = 0;
    screen->WhenModal("F_RDprintPreview", [&](TCustomForm& shown) {
        pages = dynamic_cast<TRDprintPreviewForm&>(shown).Pages.size();
        TSimulatedUser(shown).Click("B_Imprimir").Click("B_Fechar");
    });
    SelectFreightBills(*form, {"1", "2"});
    plugin->PrintValdrin(form);
    EXPECT_EQ(pages, 2u);
    const std::string bytes = printed.str();
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\f'), 2);
    EXPECT_TRUE(form->Q_Fretes->Active()); // the list is refreshed once the preview is closed
}
