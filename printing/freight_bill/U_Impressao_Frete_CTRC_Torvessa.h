#pragma once
// Freight-bill layout two: 36-line form in the default pitch; the payer mark depends on how the
// freight invoice is collected.
#include <string>

class TF_Fretes_CTRC;

void Impressao_Frete_CTRC_Torvessa(TF_Fretes_CTRC** formRef);
// The collection type of the freight invoice: "AV" when no receivable title is linked to it.
std::string FreightInvoiceCollectionType(double invoiceKey);
// Column of the payer mark for a collection type and QUEMPAGA.
int PayerMarkColumn(const std::string& collectionType, int quemPaga);
