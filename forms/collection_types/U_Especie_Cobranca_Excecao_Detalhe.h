#pragma once
// The editor of one surcharge exception: the product line (chosen with the lookup or typed, fixed
// once the exception is stored) and its surcharge. It edits the collection-type editor's
// Q_Especie_Excecao_Linha, whose before-post event holds the checks; saving is the detail base's.
#include "U_Especie_Cobranca_Excecao_Detalhe.form.h"
#include "forms/framework/U_DetailGrid2.h"

class TDBEdit;
class TDBText;
class TLabel;

class TF_Especie_Cobranca_Excecao_Detalhe : public TF_DetailGrid2,
                                            public TF_Especie_Cobranca_Excecao_DetalheComponents {
  public:
    explicit TF_Especie_Cobranca_Excecao_Detalhe(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Especie_Cobranca_Excecao_Detalhe"; }

    void FormShow(TObject* sender) override;
    void B_NovoClick(TObject* sender) override;
    void B_LinhaClick(TObject* sender);
    void edtLinhaProdutoExit(TObject* sender);
    void edtLinhaProdutoKeyDown(TObject* sender, WORD& Key, TShiftState Shift);

  private:
    // The product line can be chosen (a new exception) or not (a stored one).
    void HabilitaLinha(bool enabled);
};
