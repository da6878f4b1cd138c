#pragma once
// The base of the browse screens: a toolbar and popup menu (New, Alter, Delete, Filter, Print,
// Exit), the screen's main query, the user's rights read when shown, filtering and ordering through
// the filter builder, sorting by a clicked grid title, and the refresh of the current row.
//
// A descendant calls the base FormCreate and then sets MainTable (a query of its own on "Data_Base"
// with cached updates and an update object); binds B_Novo to its B_NovoClick and overrides
// B_AlteraClick/B_ExcluiClick calling the base first; binds its grid's title click to OnCliqueTitulo;
// enables B_Print and sets one of Grid, cxGridTV, cxGridBandTV; and gives the form a caption.
#include "U_EntryGrid2.form.h"
#include "vcl/CustomForm.h"
#include "vcl/FormDescription.h"
#include <string>

class TQuery;
class TDBGrid;
class TColumn;
class TcxGridTableView;
class TcxGridBandedTableView;

class TF_EntryGrid2 : public TForm, public TF_EntryGrid2Components {
  public:
    explicit TF_EntryGrid2(TComponent* owner = nullptr);
    ~TF_EntryGrid2() override;
    std::string ClassName() const override { return "TF_EntryGrid2"; }

    std::string SQL_INICIAL_Filtro;
    std::string ULTIMO_CRITERIO_Filtro;
    std::string ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false, NO_Update = false, NO_Delete = false;
    // Not owned: components of the descendant.
    TQuery* MainTableFiltro = nullptr;
    TDBGrid* Grid = nullptr;
    TcxGridTableView* cxGridTV = nullptr;
    TcxGridBandedTableView* cxGridBandTV = nullptr;
    TQuery* MainTable = nullptr;

    void SetMaintableFiltro(TQuery* Query) { MainTableFiltro = Query; }
    std::string GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }
    // The last filter again, without the dialog, with `Condicao` as the fixed extra condition.
    void AplicaFiltro(const std::string& Condicao);
    // Re-reads the current row of MainTable by its key field and stores the values in the cached row,
    // writing nothing.
    void AtualizaValueFields(const std::string& pChaveUnica);

    virtual void FormCreate(TObject* sender);
    virtual void FormShow(TObject* sender);
    virtual void FormDestroy(TObject* sender);
    virtual void FormKeyPress(TObject* sender, TKeyChar& key);
    virtual void B_AlteraClick(TObject* sender);
    virtual void B_ExcluiClick(TObject* sender);
    virtual void B_FiltroClick(TObject* sender);
    virtual void B_PrintClick(TObject* sender);
    virtual void B_SairClick(TObject* sender);
    // A grid's title click: sorts the clicked column's query by that column.
    virtual void OnCliqueTitulo(TColumn* Column);
    void Novo1Click(TObject* sender);
    void Altera1Click(TObject* sender);
    void Exclui1Click(TObject* sender);
    void Filtro1Click(TObject* sender);
    void Imprime1Click(TObject* sender);
    void Sair1Click(TObject* sender);

  protected:
    // The handlers of this form's file by name; a descendant built without a form file adds its own
    // (a descendant's form file binds the inherited OnCliqueTitulo itself).
    THandlerTable Handlers();

  private:
    void RunFilter(const std::string& extraCondition, bool hidden);
};
