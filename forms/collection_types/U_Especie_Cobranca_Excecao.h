#pragma once
// The surcharge exceptions by product line of one collection type, opened from its editor: a
// read-only grid over the editor's DS_Especie_Excecao_Linha and three buttons that add, alter and
// delete through the exception editor. Each exception is written when its editor saves it; leaving
// the list saves and undoes nothing.
#include "U_Especie_Cobranca_Excecao.form.h"
#include "forms/framework/U_Global_Form7.h"

class TQuery;
class TSpeedButton;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridColumn;
class TcxStyleRepository;
class TcxGridTableViewStyleSheet;
class TF_Especie_Cobranca_Detalhe;
class TF_Especie_Cobranca_Excecao_Detalhe;

class TF_Especie_Cobranca_Excecao : public TCF_DetailGrid7, public TF_Especie_Cobranca_ExcecaoComponents {
  public:
    // The owner is the collection-type editor whose exceptions are listed.
    explicit TF_Especie_Cobranca_Excecao(TComponent* owner = nullptr);
    ~TF_Especie_Cobranca_Excecao() override;
    std::string ClassName() const override { return "TF_Especie_Cobranca_Excecao"; }

    TcxGridColumn *grdExcecaoLinhaProdutoTBCODIGO_LINHA, *grdExcecaoLinhaProdutoTBDESCRICAO_LINHA,
        *grdExcecaoLinhaProdutoTBPERC_ACRESC_PRE_AUTORIZADO;
    TcxStyleRepository* cxStyleRepository1;
    TcxGridTableViewStyleSheet* GridTableViewStyleSheetWindowsStandard;
    // Created with the list and released with it.
    TF_Especie_Cobranca_Excecao_Detalhe* F_Especie_Cobranca_Excecao_Detalhe = nullptr;

    void FormCreate(TObject* sender);
    void FormDestroy(TObject* sender);
    void b_IncluiExcecaoClick(TObject* sender);
    void b_AlteraExcecaoClick(TObject* sender);
    void b_ExcluiExcecaoClick(TObject* sender);
    void grdExcecaoLinhaProdutoTBCellDblClick(TObject* sender);
    void B_GravaClick(TObject* sender);

  private:
    void CreateStyleSheet();
    TQuery* Excecoes() const;
    TF_Especie_Cobranca_Detalhe* detalhe_;
};

// The collection-type editor a component belongs to, through its owners (or the one open).
TF_Especie_Cobranca_Detalhe* OwningEspecieCobrancaDetalhe(const TComponent* component);
