#include "U_Especie_Cobranca.h"

TF_Especie_Cobranca* F_Especie_Cobranca = nullptr;

TF_Especie_Cobranca::TF_Especie_Cobranca(TComponent* owner) : TForm(owner) {
    SetCaption("Espécie Cobrança");
    Position = poScreenCenter;
    KeyPreview = true;
    SetClientWidth(630);
    SetClientHeight(341);
}
