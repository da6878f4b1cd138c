#include "U_PesquisaGlobal.h"

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;
TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;
TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;
TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
void Frame(TForm& form, const char* name, int width, int height) {
    form.SetName(name);
    form.SetCaption("Pesquisa ");
    form.Position = poScreenCenter;
    form.SetClientWidth(width);
    form.SetClientHeight(height);
}
} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(TComponent* owner) : TForm(owner) {
    Frame(*this, "F_PesquisaGlobal", 426, 336);
}

TF_PesquisaGlobal2::TF_PesquisaGlobal2(TComponent* owner) : TForm(owner) {
    Frame(*this, "F_PesquisaGlobal2", 705, 440);
    KeyPreview = true;
}

TF_PesquisaGlobal5::TF_PesquisaGlobal5(TComponent* owner) : TForm(owner) {
    Frame(*this, "F_PesquisaGlobal5", 540, 438);
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(TComponent* owner) : TForm(owner) {
    Frame(*this, "F_PesquisaGlobal5Report", 526, 380);
}
