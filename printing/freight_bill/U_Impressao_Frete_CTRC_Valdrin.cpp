/*
 * Lays out one freight bill on the 48-line form and supplies the page callback for
 * PrintFreightBills. PrintBill reads the current record of Q_Fretes, takes sender and recipient
 * from the shared blocks, and places every item at a fixed row and column with an explicit pitch.
 * Unlike the 36-line layout it prints the carrier, driver and vehicle data, and its payer mark
 * depends on QUEMPAGA alone.
 */
#include "U_Impressao_Frete_CTRC_Valdrin.h"
#include "FreightBillDriver.h"
#include "db/Query.h"
#include "sdk/F_Fretes_CTRC.h"
#include "rdprint/RDprint.h"
#include "rtl/StrUtils.h"

namespace {
constexpr int P10 = rdStyle::Cpi10;
constexpr int P17 = rdStyle::Cpi17;

void PrintBill(TF_Fretes_CTRC& F, TRuralProperties& rural) {
    TQuery& q = *F.Q_Fretes;
    TFreightPrinter p{*F.RDprint1};
    auto text = [&](const char* column) { return q.FieldByName(column)->AsString(); };
    auto number = [&](const char* column, const char* mask) {
        return FormatNumber(q.FieldByName(column), mask);
    };

    p.Left(6, 86, P10, text("CODIGO_NATUREZA_OPERACAO"));
    const std::string emission = text("DATA_EMISSAO"); // "dd/mm/yyyy"
    // The form has separate boxes for day, month and year. Copy counts from 1, so "05/03/2024"
    // splits into "05", "03" and "2024"; a date text in another order or length would put the
    // wrong pieces in the boxes.
    p.Left(8, 83, P10, Copy(emission, 1, 2));
    p.Left(8, 90, P10, Copy(emission, 4, 2));
    p.Left(8, 97, P10, Copy(emission, 7, 4));

    const TFreightParty sender = SenderBlock(F, rural);
    p.Left(10, 11, P10, sender.Name);
    p.Left(12, 11, P10, sender.Address);
    p.Left(13, 11, P10, sender.City);
    p.Left(13, 76, P10, sender.State);
    p.Left(14, 11, P10, sender.TaxNumber);
    p.Left(15, 11, P10, sender.Registration);

    // The sender's strings are already copied and printed here, so this call may re-open the
    // rural-property query for another key.
    const TFreightParty recipient = RecipientBlock(F, rural);
    p.Left(17, 11, P10, recipient.Name);
    p.Left(19, 11, P10, recipient.Address);
    p.Left(20, 11, P10, recipient.City);
    p.Left(20, 76, P10, recipient.State);
    p.Left(21, 11, P10, recipient.TaxNumber);
    p.Left(22, 11, P10, recipient.Registration);

    // Payer 0 is marked at column 12, any other value at column 24.
    p.Left(24, q.FieldByName("QUEMPAGA")->AsInteger() == 0 ? 12 : 24, P10, "X");
    // The typed delivery city, else the recipient entity's own city (never the rural property's).
    TField* deliveryCity = q.FieldByName("CIDADE_DESTINATARIO");
    // This can differ from the city in row 20: for a rural recipient without a typed city, row 20
    // shows the property's city and this row shows CID_DESTIN.
    p.Left(24, 63, P10, deliveryCity->IsNull() ? text("CID_DESTIN") : deliveryCity->AsString());

    p.Left(28, 1, P17, text("DESCRICAO_NATUREZA"));
    p.Left(28, 29, P10, number("QTDE_VOLUMES", "0"));
    p.Left(28, 42, P10, text("ESPECIE"));
    p.Right(28, 71, P10, number("PESO_FATURA", "0.00"));
    // Printed as the field's own text, with no number mask, unlike the weight and the total on
    // this row.
    p.Right(28, 83, P10, text("M3_LITROS"));
    p.Left(28, 86, P10, number("NOTA_SAIDA_TRANSPORTADA", "000000"));
    p.Right(28, 130, P10, number("TOTAL_FATURA", "0.00"));

    // The pitch changes from item to item along this row, so moving a column means checking the
    // width of its neighbours at their own pitch.
    p.Right(32, 16, P17, number("PESO_FRETE", "0.00"));
    p.Right(32, 35, P10, number("VALOR_SUBTOTAL", "0.00"));
    p.Right(32, 47, P17, number("VALOR_SEC_CAT", "0.00"));
    p.Right(32, 58, P17, number("VALOR_DESPESAS", "0.00"));
    p.Right(32, 67, P17, number("VALOR_PEDAGIO", "0.00"));
    p.Right(32, 76, P17, number("VALOR_OUTROS", "0.00"));
    p.Right(32, 94, P10, number("VALOR_TOTAL", "0.00"));
    p.Right(32, 110, P10, number("BASE_CALCULO", "0.00"));
    p.Right(32, 119, P10, number("ALIQUOTA", "0.0"));
    p.Right(32, 130, P10, number("VALOR_ICMS", "0.00"));

    p.Left(36, 10, P10, text("RAZAO_SOCIAL_TRANSPORTADORA"));
    p.Left(36, 78, P10, text("NOME_MOTORISTA"));
    p.Left(37, 10, P10, text("ENDERECO_TRANSPORTADORA"));
    p.Left(37, 78, P10, text("CNH_MOTORISTA"));
    p.Left(37, 105, P10, text("RG_MOTORISTA"));
    p.Left(38, 10, P10, text("CIDADE_TRANSPORTADORA"));
    p.Left(38, 78, P10, text("PLACA"));
    p.Left(38, 112, P10, text("PLACA_CARRETA"));
    p.Left(39, 10, P10, text("CGC_TRANSPORTADORA"));
    p.Left(39, 47, P10, text("TELEFONE_TRANSPORTADORA"));
    p.Left(39, 78, P10, text("CIDADE_PLACA"));
    p.Left(40, 78, P10, text("FONE_MOTORISTA"));
    p.Left(40, 105, P10, text("CPF_MOTORISTA"));
    // Items are placed by coordinates, not by call order: this one belongs to row 34 although rows
    // 36 to 40 were sent before it.
    p.Left(34, 82, P17, ObservationLine(F));
}
} // namespace

void Impressao_Frete_CTRC_Valdrin(TF_Fretes_CTRC** formRef) {
    // Row 40 is the lowest that the callback uses, so the bill fits the 48 lines.
    PrintFreightBills(formRef, 48, PrintBill);
}
