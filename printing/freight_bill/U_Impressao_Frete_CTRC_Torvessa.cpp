/*
 * Lays out one freight bill on the 36-line form and supplies the page callback for
 * PrintFreightBills. PrintBill first asks the database how the bill's freight invoice is
 * collected, then places each item at a fixed row and column, reading from the current record of
 * Q_Fretes. The collection type serves only to pick the column of the payer mark. Sender and
 * recipient come from the shared blocks, which may re-open the rural-property query but leave
 * Q_Fretes on its record.
 */
#include "U_Impressao_Frete_CTRC_Torvessa.h"
#include "FreightBillDriver.h"
#include "db/Query.h"
#include "rdprint/RDprint.h"
#include "sdk/F_Fretes_CTRC.h"
#include "session/U_KARVO.h"

std::string FreightInvoiceCollectionType(double invoiceKey) {
    // A query of its own, so the position of the form's list is not disturbed while its bills are
    // being printed.
    TQuery q;
    q.DatabaseName = kLibraryDatabase;
    q.SQL.SetText(FreightInvoiceCollectionTypeSql);
    q.ParamByName("SEQUENCIAL_NOTA_FRETE").SetAsFloat(invoiceKey);
    q.Open();
    // An invoice without a linked title yields no row and is treated as "AV"; otherwise the single
    // selected column of the first row is the answer.
    return q.IsEmpty() ? "AV" : q.Fields()[0]->AsString();
}

int PayerMarkColumn(const std::string& collectionType, int quemPaga) {
    // Two pairs of boxes on the same row: "AV" gives column 24 for payer 0 and 30 for any other,
    // while every other type gives 50 and 57.
    if (collectionType == "AV") return quemPaga == 0 ? 24 : 30;
    return quemPaga == 0 ? 50 : 57;
}

namespace {
constexpr int Std = rdStyle::Default;

void PrintBill(TF_Fretes_CTRC& F, TRuralProperties& rural) {
    TQuery& q = *F.Q_Fretes;
    const std::string collectionType =
        FreightInvoiceCollectionType(q.FieldByName("SEQUENCIAL_NOTA_SAIDA_FRETE")->AsFloat());
    TFreightPrinter p{*F.RDprint1};
    auto text = [&](const char* column) { return q.FieldByName(column)->AsString(); };
    auto number = [&](const char* column, const char* mask) {
        return FormatNumber(q.FieldByName(column), mask);
    };

    p.Left(3, 120, Std, number("NUMERO_CTRC", "000000"));
    p.Left(2, 120, Std, text("CODIGO_NATUREZA_OPERACAO"));
    p.Left(4, 120, Std, text("DATA_EMISSAO"));

    // The block holds copies of the strings, so looking up the recipient's property later cannot
    // change what was read for the sender.
    const TFreightParty sender = SenderBlock(F, rural);
    p.Left(8, 12, Std, sender.Name);
    p.Left(9, 12, Std, sender.Address);
    p.Left(10, 12, Std, sender.City);
    p.Left(10, 60, Std, sender.State);
    p.Left(11, 41, Std, sender.TaxNumber);
    p.Left(11, 12, Std, sender.Registration);

    const TFreightParty recipient = RecipientBlock(F, rural);
    p.Left(8, 81, Std, recipient.Name);
    p.Left(9, 81, Std, recipient.Address);
    p.Left(10, 81, Std, recipient.City);
    p.Left(10, 130, Std, recipient.State);
    p.Left(11, 110, Std, recipient.TaxNumber);
    p.Left(11, 81, Std, recipient.Registration);

    p.Left(13, 12, Std, text("NOME_CONSIGNATARIO"));
    p.Left(14, 12, Std, text("ENDERECO_CONSIGNATARIO"));
    p.Left(15, 12, Std, text("CIDADE_CONSIGNATARIO"));
    p.Left(15, 60, Std, text("UF_CONSIGNATARIO"));

    p.Left(17, PayerMarkColumn(collectionType, q.FieldByName("QUEMPAGA")->AsInteger()), Std, "X");

    // Amounts are anchored at their last character: "1234,50" is seven characters long and, ending
    // at column 11, fills columns 5 to 11.
    p.Right(20, 11, Std, number("PESO_FRETE", "0.00"));
    p.Right(20, 29, Std, number("VALOR_SUBTOTAL", "0.00"));
    p.Right(20, 43, Std, "0,00"); // printed as such, whatever the decimal separator
    p.Right(20, 56, Std, "0,00");
    p.Right(20, 66, Std, number("VALOR_DESPESAS", "0.00"));
    p.Right(20, 76, Std, number("VALOR_OUTROS", "0.00"));
    p.Right(20, 94, Std, number("VALOR_TOTAL", "0.00"));
    p.Right(20, 110, Std, number("BASE_CALCULO", "0.00"));
    p.Right(20, 119, Std, number("ALIQUOTA", "0.0"));
    p.Right(20, 132, Std, number("VALOR_ICMS", "0.00"));

    p.Left(23, 3, Std, text("DESCRICAO_NATUREZA"));
    p.Left(23, 25, Std, number("QTDE_VOLUMES", "0"));
    p.Left(23, 37, Std, text("ESPECIE"));
    p.Right(23, 63, Std, number("PESO_FATURA", "0.00"));
    p.Right(23, 84, Std, number("TOTAL_FATURA", "0.00"));
    p.Left(25, 3, Std, number("NOTA_SAIDA_TRANSPORTADA", "000000"));
    p.Left(28, 6, Std, ObservationLine(F));
}
} // namespace

void Impressao_Frete_CTRC_Torvessa(TF_Fretes_CTRC** formRef) {
    // The callback's lowest row is 28, within the 36 lines set here.
    PrintFreightBills(formRef, 36, PrintBill);
}
