#pragma once
// Freight-bill layout two: 36-line form in the default pitch; the payer mark depends on how the
// freight invoice is collected.
#include <string>

class TF_Fretes_CTRC;

void Impressao_Frete_CTRC_Torvessa(TF_Fretes_CTRC** formRef);
// The collection type of the freight invoice: "AV" when no receivable title is linked to it.
std::string FreightInvoiceCollectionType(double invoiceKey);
// Its statement, in the server's SQL, the invoice by :SEQUENCIAL_NOTA_FRETE.
inline constexpr const char* FreightInvoiceCollectionTypeSql =
    "SELECT DISTINCT TMP.tipo\n FROM ( \nSELECT EC.TIPO \n"
    "   FROM KARVO_FIN.RELACIONAMENTO_TITULO_RECEBER RC,\n   KARVO_FIN.ESPECIE_COBRANCA EC,     \n"
    "KARVO_FIN.TITULO_RECEBER TR    \n  WHERE TR.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA \n"
    "    AND TR.SEQUENCIAL_TITULO_RECEBER = RC.SEQUENCIAL_TITULO_RECEBER  \n"
    "    AND RC.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_FRETE  ) TMP";
// Column of the payer mark for a collection type and QUEMPAGA.
int PayerMarkColumn(const std::string& collectionType, int quemPaga);
