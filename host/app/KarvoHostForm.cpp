#include "KarvoHostForm.h"
#include "FreightScreen.h"
#include "host/loader/PluginLibrary.h"
#include "vcl/Button.h"
#include "vcl/Label.h"

TF_KarvoHost::TF_KarvoHost(TComponent* owner, PluginLibrary& plugin, std::string databaseName)
    : TForm(owner), plugin_(plugin), databaseName_(std::move(databaseName)) {
    SetName("F_KarvoHost");
    SetCaption("KARVO");
    Left = 16;
    Top = 16;
    SetClientWidth(360);
    SetClientHeight(170);
    // The host runs until it is stopped; its main window stays.
    OnCloseQuery = [](TObject*, bool& canClose) { canClose = false; };

    LabelTitulo = new TLabel(this);
    LabelTitulo->SetName("LabelTitulo");
    LabelTitulo->SetParent(this);
    LabelTitulo->SetCaption("Sistema KARVO - módulos do plug-in");
    LabelTitulo->Font.Style.Include(fsBold);
    LabelTitulo->SetBounds(24, 16, 312, 16);

    auto button = [this](const char* name, const char* caption, int top) {
        auto* b = new TButton(this);
        b->SetName(name);
        b->SetParent(this);
        b->SetCaption(caption);
        b->SetBounds(24, top, 312, 40);
        b->TabStop = true;
        return b;
    };
    B_EspecieCobranca = button("B_EspecieCobranca", "Espécies de Cobrança", 48);
    B_EspecieCobranca->OnClick = [this](TObject* s) { B_EspecieCobrancaClick(s); };
    B_Fretes = button("B_Fretes", "Fretes CTRC", 104);
    B_Fretes->OnClick = [this](TObject* s) { B_FretesClick(s); };
}

void TF_KarvoHost::B_EspecieCobrancaClick(TObject*) {
    plugin_.EspecieCobranca(true);
}

void TF_KarvoHost::B_FretesClick(TObject*) {
    ShowFreightScreen(Owner(), plugin_, databaseName_);
}
