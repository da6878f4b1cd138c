#pragma once
// The collection-type browse screen the host opens: every collection type in a read-only grid, the
// browse toolbar, and the one working copy of the row (Q_Especie_Cobranca) that the detail form edits
// through DS_Especie_Cobranca. The rules every row passes through (new-row defaults, checks and
// derived texts at post) are this query's events.
#include "U_Especie_Cobranca.form.h"
#include "forms/framework/U_EntryGrid2.h"

class TDataSet;
class TDataSource;
class TDBGrid;
class TQuery;
class TUpdateSQL;
class TF_Especie_Cobranca_Detalhe;

class TF_Especie_Cobranca : public TF_EntryGrid2, public TF_Especie_CobrancaComponents {
  public:
    explicit TF_Especie_Cobranca(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Especie_Cobranca"; }

    void FormCreate(TObject* sender) override;
    void B_NovoClick(TObject* sender);
    void B_AlteraClick(TObject* sender) override;
    void B_ExcluiClick(TObject* sender) override;
    void B_PrintClick(TObject* sender) override;
    void DBGrid1DblClick(TObject* sender);
    void Q_Especie_CobrancaAfterOpen(TDataSet* DataSet);
    void Q_Especie_CobrancaAfterInsert(TDataSet* DataSet);
    void Q_Especie_CobrancaBeforePost(TDataSet* DataSet);

  private:
    // Runs one New, Alter or Delete on a detail form owned by this form, released on every way out.
    template <class Operation> void WithDetail(Operation operation);
};

extern TF_Especie_Cobranca* F_Especie_Cobranca;
// The detail form while a New, Alter or Delete runs.
extern TF_Especie_Cobranca_Detalhe* F_Especie_Cobranca_Detalhe;
