#pragma once
// Freight-bill layout one: 48-line form, items at 10 and 17 characters per inch.
class TF_Fretes_CTRC;

void Impressao_Frete_CTRC_Valdrin(TF_Fretes_CTRC** formRef);
