#pragma once
// The accounting inconsistencies the online accounting check recorded, listed in a grid with a row
// count and printed with the company and period. Opened by the error dialog, never by a menu.
#include "U_ProcessarContabilizacaoInconsistencia.form.h"
#include "U_RelatorioInconsistencia.form.h"
#include "U_Single_Form5.h"
#include "report/QuickRpt.h"

class TF_ProcessarContabilizacaoInconsistencia;

// The printed list over the rows of the form's inconsistencies, headed by its company and period.
class TRelatorioInconsistencia : public TQuickRep, public TRelatorioInconsistenciaComponents {
  public:
    explicit TRelatorioInconsistencia(TF_ProcessarContabilizacaoInconsistencia* form);
    void RelatorioBeforePrint(TQuickRep* sender, bool& PrintReport);

  private:
    TF_ProcessarContabilizacaoInconsistencia* form_;
};

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5,
                                                 public TF_ProcessarContabilizacaoInconsistenciaComponents {
  public:
    explicit TF_ProcessarContabilizacaoInconsistencia(TComponent* owner = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;
    std::string ClassName() const override { return "TF_ProcessarContabilizacaoInconsistencia"; }

    TRelatorioInconsistencia* Relatorio;

    std::string sEmpresaContabil; // the company line of the report
    std::string sPeriodoContabil; // the period line

    void FormCreate(TObject* sender) override;
    void B_ImprimeClick(TObject* sender);
};
