#pragma once
// The editor of one collection type. It has no dataset of its own for the row: its data controls
// show and edit the browse form's working row (DS_Especie_Cobranca), and saving is the detail base's.
// The type decides what the form offers: the due-date choice (not for "Cobrança"), the card settings
// (only for "Cartão"), and, with banks 341 and 399, the registered-collection choice.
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
class TUpdateSQL;
class TF_Especie_Cobranca_Excecao;

class TF_Especie_Cobranca_Detalhe : public TF_DetailGrid2 {
  public:
    explicit TF_Especie_Cobranca_Detalhe(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Especie_Cobranca_Detalhe"; }

    // KARVO.CONFIG_KARVO.PLANO_CONTAS_UNIFICADO when shown: 1 makes the commitment an analytic account.
    int plano_contas_unificado = 0;

    TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *lblImpressaoVencto;
    TDBText *DBText1, *DBText3, *DBText5;
    TDBEdit *DBEdit2, *DBEdit4, *DBEdit5, *dbeDescricaoMeioPagamento, *edtValorMinimoParcela;
    TcxDBRadioGroup *AdrockDBRadioGroup1, *dbrgImpressaoVencto, *cxDBRadioGroup2;
    TSpeedButton *B_Especie, *b_empenho;
    TQuery *Q_Floating, *Q_ListaModPgto;
    TDataSource *DS_Floating, *DS_ListaModPgto;
    TcxDBLookupComboBox* cxDBLookupComboBox1;
    TDBLookupComboBox* DBLCB_MeioPgtoSefaz;
    TDBCheckBox *DBCheckBox1, *cbValidaValorMinimoParcela;
    TGroupBox* GroupBox1; // "Parâmetros para Venda sobre o Valor Mínimo"
    TLabel *Label9, *Label10, *Label11;
    TDBEdit *DBEdit7, *DBEdit8;
    TPanel* PnlCobrancaSemRegistro;
    TDBComboBox* DBComboBox1;
    // The card settings.
    TGroupBox* gbIntegracao;
    TDBEdit *edtTipoAPI, *edtAPI, *edtAcrescimoPreAutorizacao, *edtAutoTextoEmailNotificacao,
        *edtHistoricoTituloCartao;
    TSpeedButton *btnTipoAPI, *btnAPI, *btnAutoTextoEmailNotificacao, *btnHistoricoTituloCartao;
    TDBText *txtTipoAPI, *txtCNPJCredenciadora, *txtAPI, *txtAutoTextoEmailNotificacao,
        *txtHistoricoTituloCartao;
    TButton* btnExcecao;
    TcxDBSpinEdit* edtMaximoParcelas;
    // The accounting account of the titles per company.
    TGroupBox* gbContaContabilTitulo;
    TcxGrid* cxGridCCTitulo;
    // The surcharge exceptions by product line of this type, each written when its editor saves it
    // (U_Especie_Cobranca_Excecao_Linha.cpp); the list shown by btnExcecao while it is open.
    TQuery* Q_Especie_Excecao_Linha;
    TUpdateSQL* Upd_Especie_Excecao_Linha;
    TDataSource* DS_Especie_Excecao_Linha;
    TF_Especie_Cobranca_Excecao* F_Especie_Cobranca_Excecao = nullptr;

    void FormShow(TObject* sender) override;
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

  private:
    THandlerTable Handlers();
    void PlaceControls();
    void PlaceExcecaoLinha();
    // The type handler; the two amounts are reset only when the user picked a type.
    void AplicaTipo(bool typeClicked);
    void ExibeImpressaoVencimento(bool visible);
    void HabilitaValorMinimoParcela(bool enabled);
    void HabilitaIntegracao(bool card);
    bool Editing() const;
};
