#pragma once
// The collection-type browse screen the host opens.
#include "vcl/CustomForm.h"

class TF_Especie_Cobranca : public TForm {
  public:
    explicit TF_Especie_Cobranca(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Especie_Cobranca"; }
};

extern TF_Especie_Cobranca* F_Especie_Cobranca;
