#pragma once
// The editor of one collection type. It has no dataset of its own for the row: its data controls
// show and edit the browse form's working row (DS_Especie_Cobranca), and saving is the detail base's.
// The type decides what the form offers: the due-date choice (not for "Cobrança"), the card settings
// (only for "Cartão"), and, with banks 341 and 399, the registered-collection choice.
#include "U_Especie_Cobranca_Detalhe.form.h"
#include "forms/framework/U_DetailGrid2.h"

class TButton;
class TDataSource;
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBText;
class TGroupBox;
class TLabel;
class TPanel;
class TQuery;
class TSpeedButton;
class TcxDBLookupComboBox;
class TcxDBRadioGroup;
class TcxDBSpinEdit;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TUpdateSQL;
class TDataSet;
class TF_Especie_Cobranca_Excecao;

class TF_Especie_Cobranca_Detalhe : public TF_DetailGrid2, public TF_Especie_Cobranca_DetalheComponents {
  public:
    explicit TF_Especie_Cobranca_Detalhe(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Especie_Cobranca_Detalhe"; }

    // KARVO.CONFIG_KARVO.PLANO_CONTAS_UNIFICADO when shown: 1 makes the commitment an analytic account.
    int plano_contas_unificado = 0;

    // The surcharge exceptions by product line of this type, each written when its editor saves it
    // (U_Especie_Cobranca_Excecao_Linha.cpp); the list shown by btnExcecao while it is open.
    TF_Especie_Cobranca_Excecao* F_Especie_Cobranca_Excecao = nullptr;

    void FormCreate(TObject* sender) override;
    void FormShow(TObject* sender) override;
    // Saves the row; the pending changes of its accounts are written in the same transaction.
    void Grava() override;
    void FormActivate(TObject* sender) override;
    void AdrockDBRadioGroup1Click(TObject* sender);
    void AdrockDBRadioGroup1PropertiesChange(TObject* sender);
    void DBEdit4Exit(TObject* sender);
    void DBEdit4KeyDown(TObject* sender, WORD& Key, TShiftState Shift);
    void B_EspecieClick(TObject* sender);
    void DBEdit5Exit(TObject* sender);
    void DBEdit5KeyDown(TObject* sender, WORD& Key, TShiftState Shift);
    void b_empenhoClick(TObject* sender);
    void DBLCB_MeioPgtoSefazExit(TObject* sender);
    void cbValidaValorMinimoParcelaClick(TObject* sender);
    void cxDBRadioGroup2Click(TObject* sender);
    void semRegistro();
    void btnExcecaoClick(TObject* sender);
    void Q_Especie_Excecao_LinhaBeforeOpen(TDataSet* DataSet);
    void Q_Especie_Excecao_LinhaAfterOpen(TDataSet* DataSet);
    void Q_Especie_Excecao_LinhaAfterInsert(TDataSet* DataSet);
    void Q_Especie_Excecao_LinhaBeforePost(TDataSet* DataSet);

    // The card settings (U_Especie_Cobranca_Integracao.cpp).
    void edtTipoAPIExit(TObject* sender);
    void edtTipoAPIKeyDown(TObject* sender, WORD& Key, TShiftState Shift);
    void btnTipoAPIClick(TObject* sender);
    void edtAPIExit(TObject* sender);
    void edtAPIKeyDown(TObject* sender, WORD& Key, TShiftState Shift);
    void btnAPIClick(TObject* sender);
    void edtAutoTextoEmailNotificacaoExit(TObject* sender);
    void edtAutoTextoEmailNotificacaoKeyDown(TObject* sender, WORD& Key, TShiftState Shift);
    void btnAutoTextoEmailNotificacaoClick(TObject* sender);
    void edtHistoricoTituloCartaoExit(TObject* sender);
    void edtHistoricoTituloCartaoKeyDown(TObject* sender, WORD& Key, TShiftState Shift);
    void btnHistoricoTituloCartaoClick(TObject* sender);

    // The accounts per company (U_Especie_Cobranca_ContaContabil.cpp).
    void Q_Conta_Contabil_TituloBeforeOpen(TDataSet* DataSet);
    void Q_Conta_Contabil_TituloAfterInsert(TDataSet* DataSet);
    void Q_Conta_Contabil_TituloBeforePost(TDataSet* DataSet);
    void Q_Conta_Contabil_TituloAfterPost(TDataSet* DataSet);
    void Q_Conta_Contabil_TituloAfterDelete(TDataSet* DataSet);
    void cxGridCCTituloLevel1ContaContTituloEmpresaPropertiesButtonClick(TObject* Sender, int AButtonIndex);
    void cxGridCCTituloLevel1ContaContTituloEmpresaPropertiesValidate(TObject* Sender, Variant& DisplayValue,
                                                                      std::string& ErrorText, bool& Error);
    void cxGridCCTituloLevel1ContaContTituloContaContabilPropertiesButtonClick(TObject* Sender,
                                                                               int AButtonIndex);
    void cxGridCCTituloLevel1ContaContTituloContaContabilPropertiesValidate(TObject* Sender,
                                                                            Variant& DisplayValue,
                                                                            std::string& ErrorText,
                                                                            bool& Error);
    void B_AdicionaClick(TObject* sender);
    void B_ExcluiClick(TObject* sender);

  private:
    // The data controls edit the browse form's working row.
    void BindWorkingRow();
    // The type handler; the two amounts are reset only when the user picked a type.
    void AplicaTipo(bool typeClicked);
    void ExibeImpressaoVencimento(bool visible);
    void HabilitaValorMinimoParcela(bool enabled);
    void HabilitaIntegracao(bool card);
    bool Editing() const;

    // The grid's column editors' events, which form files do not bind.
    void BindAccountColumnEvents();
    std::string SQLPesquisaEmpresa();
    std::string SQLPesquisaContaContabil();
    void ValidaEmpresa(bool fromValidate);
    void ValidaContaContabil(bool fromValidate);
    // Saves the collection type (when it is being edited) and keeps it in edit, so its accounts have
    // a parent row in the database.
    void GravaEspecieAntes();
    // Applies the pending changes of the accounts; in a transaction of its own unless one is open.
    void AplicaContasContabeis();
    void RecarregaContasContabeis();
    bool writingAccounts_ = false; // the accounts' own events leave the writing to the caller
};
