#include "FreightScreen.h"
#include "HostFreightForm.h"
#include "db/Query.h"
#include "grid/cxDateEdit.h"
#include "host/loader/PluginLibrary.h"
#include "vcl/BookmarkList.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/Dialogs.h"
#include "vcl/Label.h"

namespace {
void AddLabel(TF_Fretes_CTRC* f, const char* name, const char* caption, int left, int top, int width) {
    auto* label = new TLabel(f);
    label->SetName(name);
    label->SetParent(f);
    label->SetCaption(caption);
    label->SetBounds(left, top, width, 13);
}

TButton* AddButton(TF_Fretes_CTRC* f, const char* name, const char* caption, int left, int width) {
    auto* b = new TButton(f);
    b->SetName(name);
    b->SetParent(f);
    b->SetCaption(caption);
    b->SetBounds(left, 528, width, 28);
    b->TabStop = true;
    return b;
}

// The host asks for a selection before it prints anything.
bool AnySelected(const TF_Fretes_CTRC& f) {
    if (f.DBGrid1->SelectedRows().Count() > 0) return true;
    MessageDlg("Selecione ao menos um conhecimento para imprimir.", mtWarning, {mbOK}, 0);
    return false;
}

void AddColumn(TDBGrid* grid, const char* field, const char* title, int width) {
    TColumn* c = grid->Columns().Add();
    c->FieldName = field;
    c->Title.SetCaption(title);
    c->SetWidth(width);
}
} // namespace

TF_Fretes_CTRC* CreateFreightScreen(TComponent* owner, PluginLibrary& plugin,
                                    const std::string& databaseName) {
    TF_Fretes_CTRC* f = CreateFreightForm(owner, databaseName);
    f->SetCaption("Fretes CTRC");
    f->Position = poScreenCenter;
    f->SetClientHeight(564);

    AddLabel(f, "LabelSituacao", "Situação", 8, 6, 60);
    AddLabel(f, "LabelEmpresa", "Empresa", 290, 6, 60);
    AddLabel(f, "LabelPeriodo", "Período de emissão", 560, 6, 120);
    f->cbPendentes->SetBounds(8, 24, 90, 17);
    f->cbImpressos->SetBounds(100, 24, 90, 17);
    f->cbCancelados->SetBounds(192, 24, 90, 17);
    f->DBLookupComboBox1->SetBounds(290, 22, 260, 21);
    f->AdrockDateTimeEdit1->SetBounds(560, 22, 100, 21);
    AddLabel(f, "LabelAte", "a", 666, 25, 8);
    f->AdrockDateTimeEdit2->SetBounds(678, 22, 100, 21);
    f->DBGrid1->SetBounds(8, 52, 884, 468);

    // Every filter re-opens the list at once.
    auto refresh = [f](TObject*) { f->RefreshFreightList(); };
    for (TCheckBox* box : {f->cbPendentes, f->cbImpressos, f->cbCancelados}) {
        box->TabStop = true;
        box->OnClick = refresh;
    }
    f->DBLookupComboBox1->TabStop = true;
    f->DBLookupComboBox1->OnCloseUp = refresh;
    for (TcxDateEdit* date : {f->AdrockDateTimeEdit1, f->AdrockDateTimeEdit2}) {
        date->TabStop = true;
        date->OnExit = refresh;
    }
    f->DBGrid1->TabStop = true;

    TDBGrid* grid = f->DBGrid1;
    AddColumn(grid, "SEQUENCIAL_CTRC", "Sequencial", 70);
    AddColumn(grid, "NUMERO_CTRC", "Número", 60);
    AddColumn(grid, "DATA_EMISSAO", "Emissão", 76);
    AddColumn(grid, "STATUS", "Situação", 56);
    AddColumn(grid, "NOME_REMETENTE", "Remetente", 255);
    AddColumn(grid, "NOME_DESTINATARIO", "Destinatário", 255);
    AddColumn(grid, "VALOR_TOTAL", "Valor total", 90);

    // The fields are made again at each opening: the amount's format goes with every one.
    f->Q_Fretes->AfterOpen = [](TDataSet* ds) { ds->FieldByName("VALOR_TOTAL")->DisplayFormat = "0.00"; };
    f->Q_Fretes->Close();
    f->Q_Fretes->Open();

    TButton* valdrin = AddButton(f, "B_ImprimeValdrin", "Imprimir Valdrin", 8, 150);
    valdrin->OnClick = [f, &plugin](TObject*) {
        TF_Fretes_CTRC* form = f;
        if (AnySelected(*f)) plugin.PrintValdrin(form);
    };
    TButton* torvessa = AddButton(f, "B_ImprimeTorvessa", "Imprimir Torvessa", 166, 150);
    torvessa->OnClick = [f, &plugin](TObject*) {
        TF_Fretes_CTRC* form = f;
        if (AnySelected(*f)) plugin.PrintTorvessa(form);
    };
    TButton* close = AddButton(f, "B_Sair", "Sair", 812, 80);
    close->Cancel = true;
    close->ModalResult = mrCancel;
    return f;
}

void ShowFreightScreen(TComponent* owner, PluginLibrary& plugin, const std::string& databaseName) {
    struct Release {
        TF_Fretes_CTRC* form;
        ~Release() { form->Free(); }
    } screen{CreateFreightScreen(owner, plugin, databaseName)};
    screen.form->ShowModal();
}
