/*
 * Shows the exceptions of one collection type and passes each add, alter or delete on to a second
 * form. The list holds no data itself: the grid, the buttons and the second form all work on the
 * exception query of the collection-type editor found through the owner. The constructor builds
 * the components and binds the grid, FormCreate makes the second form, and FormDestroy releases
 * it. FormCreate has to run before a button is used, because the handlers call that form without
 * testing it.
 */
#include "U_Especie_Cobranca_Excecao.h"
#include "U_Especie_Cobranca.h"
#include "U_Especie_Cobranca_Detalhe.h"
#include "U_Especie_Cobranca_Excecao_Detalhe.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "grid/cxGrid.h"
#include "grid/cxGridColumn.h"
#include "grid/cxGridTableView.h"
#include "grid/cxStyles.h"
#include "vcl/Create.h"
#include "vcl/SpeedButton.h"

// Starts at the component itself and climbs, so the nearest match wins. For the exception editor,
// the search begins at the list that owns it and goes on to the list's own owner. A null component
// skips the loop and gets the global form, which callers still test for null.
TF_Especie_Cobranca_Detalhe* OwningEspecieCobrancaDetalhe(const TComponent* component) {
    for (const TComponent* c = component; c; c = c->Owner())
        if (auto* detalhe = dynamic_cast<const TF_Especie_Cobranca_Detalhe*>(c))
            return const_cast<TF_Especie_Cobranca_Detalhe*>(detalhe);
    return F_Especie_Cobranca_Detalhe;
}

// The search starts from the owner passed in, and the result is kept for the life of the list.
TF_Especie_Cobranca_Excecao::TF_Especie_Cobranca_Excecao(TComponent* owner)
    : TCF_DetailGrid7(owner), detalhe_(OwningEspecieCobrancaDetalhe(owner)) {
    // This must come first: the columns below are looked up by name among the components it
    // creates.
    TF_Especie_Cobranca_ExcecaoComponents::BuildComponents(*this);
    grdExcecaoLinhaProdutoTBCODIGO_LINHA =
        DescribedComponent<TcxGridColumn>(*this, "grdExcecaoLinhaProdutoTBCODIGO_LINHA");
    grdExcecaoLinhaProdutoTBDESCRICAO_LINHA =
        DescribedComponent<TcxGridColumn>(*this, "grdExcecaoLinhaProdutoTBDESCRICAO_LINHA");
    grdExcecaoLinhaProdutoTBPERC_ACRESC_PRE_AUTORIZADO =
        DescribedComponent<TcxGridColumn>(*this, "grdExcecaoLinhaProdutoTBPERC_ACRESC_PRE_AUTORIZADO");

    // With no collection-type editor the grid stays unbound, and Excecoes() returns null, which
    // makes the three buttons do nothing.
    if (detalhe_)
        grdExcecaoLinhaProdutoTB->DataController().SetDataSource(detalhe_->DS_Especie_Excecao_Linha);
    grdExcecaoLinhaProdutoTB->OnCellDblClick = [this](TcxCustomGridTableView*, TcxGridTableDataCellViewInfo*,
                                                      TMouseButton, TShiftState, bool&) {
        grdExcecaoLinhaProdutoTBCellDblClick(grdExcecaoLinhaProdutoTB);
    };
    CreateStyleSheet();
}

TF_Especie_Cobranca_Excecao::~TF_Especie_Cobranca_Excecao() {
    // Runs here, in the most derived destructor, while this class's members still exist; by the
    // time a base destructor runs they are gone.
    BeginDestroy();
}

// The form's own "Windows Standard" sheet: system colours for rows, headers, footer and selection.
void TF_Especie_Cobranca_Excecao::CreateStyleSheet() {
    cxStyleRepository1 = new TcxStyleRepository(this);
    cxStyleRepository1->SetName("cxStyleRepository1");
    auto style = [this](const char* name, TColor color, TColor text) {
        TcxStyle* s = cxStyleRepository1->CreateStyle(name);
        s->Color = color;
        s->TextColor = text;
        return s;
    };
    GridTableViewStyleSheetWindowsStandard = new TcxGridTableViewStyleSheet(this);
    GridTableViewStyleSheetWindowsStandard->SetName("GridTableViewStyleSheetWindowsStandard");
    GridTableViewStyleSheetWindowsStandard->Caption = "Windows Standard";
    TcxGridStyleSlots& slots = GridTableViewStyleSheetWindowsStandard->Styles;
    slots.Content.Set(style("cxStyle1", clWindow, clWindowText));
    // One style object is shared by the footer, header, group-by box and indicator, so changing
    // its colours changes all four.
    TcxStyle* face = style("cxStyle2", clBtnFace, clBtnText);
    for (auto slot : {&TcxGridStyleSlots::Footer, &TcxGridStyleSlots::Header, &TcxGridStyleSlots::GroupByBox,
                      &TcxGridStyleSlots::Indicator})
        (slots.*slot).Set(face);
    slots.Inactive.Set(style("cxStyle3", clBtnFace, clWindowText));
    slots.Selection.Set(style("cxStyle4", clHighlight, clHighlightText));
    grdExcecaoLinhaProdutoTB->Styles.SetStyleSheet(GridTableViewStyleSheetWindowsStandard);
}

void TF_Especie_Cobranca_Excecao::FormCreate(TObject*) {
    F_Especie_Cobranca_Excecao_Detalhe = NewComponent<TF_Especie_Cobranca_Excecao_Detalhe>(this);
}

// The member is cleared before the form is freed, so nothing can reach a half-destroyed editor
// through it. The null test covers a list whose FormCreate never ran.
void TF_Especie_Cobranca_Excecao::FormDestroy(TObject*) {
    TF_Especie_Cobranca_Excecao_Detalhe* editor = F_Especie_Cobranca_Excecao_Detalhe;
    F_Especie_Cobranca_Excecao_Detalhe = nullptr;
    if (editor) editor->Free();
}

TQuery* TF_Especie_Cobranca_Excecao::Excecoes() const {
    return detalhe_ ? detalhe_->Q_Especie_Excecao_Linha : nullptr;
}

// An exception of a type that was never saved would point at no collection type, so the type is
// saved first, with its own rules; when they refuse it, no exception is added.
void TF_Especie_Cobranca_Excecao::b_IncluiExcecaoClick(TObject*) {
    if (!b_IncluiExcecao->Enabled() || !Excecoes()) return;
    // Only a type still being inserted is saved here; one in browse or edit state goes straight to
    // NovoRegistro. No result is tested, so a refusal has to leave as an exception, which skips
    // both Altera and the new exception.
    if (detalhe_->MainTable && detalhe_->MainTable->State() == dsInsert) {
        detalhe_->Grava();
        detalhe_->Altera();
    }
    F_Especie_Cobranca_Excecao_Detalhe->NovoRegistro(Excecoes());
}

// A double click on the grid calls this directly, without going through the button, so the Enabled
// and empty-list tests must be made here.
void TF_Especie_Cobranca_Excecao::b_AlteraExcecaoClick(TObject*) {
    if (!b_AlteraExcecao->Enabled() || !Excecoes() || Excecoes()->IsEmpty()) return;
    F_Especie_Cobranca_Excecao_Detalhe->AlteraRegistro(Excecoes());
}

// On an empty list there is nothing to delete (the base would ask and then fail).
void TF_Especie_Cobranca_Excecao::b_ExcluiExcecaoClick(TObject*) {
    if (!b_ExcluiExcecao->Enabled() || !Excecoes() || Excecoes()->IsEmpty()) return;
    F_Especie_Cobranca_Excecao_Detalhe->ExcluiRegistro(Excecoes());
}

void TF_Especie_Cobranca_Excecao::grdExcecaoLinhaProdutoTBCellDblClick(TObject*) {
    b_AlteraExcecaoClick(b_AlteraExcecao);
}

void TF_Especie_Cobranca_Excecao::B_GravaClick(TObject*) {
    Close();
}
