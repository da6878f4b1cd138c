#pragma once
// The shared lookup dialogs: pick one row of a query (three variants) or several (the multi-select
// lookup). One instance of each lives from the library's load to its exit.
#include "vcl/CustomForm.h"

enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

class TF_PesquisaGlobal : public TForm {
  public:
    explicit TF_PesquisaGlobal(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_PesquisaGlobal"; }
};

class TF_PesquisaGlobal2 : public TForm {
  public:
    explicit TF_PesquisaGlobal2(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_PesquisaGlobal2"; }
};

class TF_PesquisaGlobal5 : public TForm {
  public:
    explicit TF_PesquisaGlobal5(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_PesquisaGlobal5"; }
};

class TF_PesquisaGlobal5Report : public TForm {
  public:
    explicit TF_PesquisaGlobal5Report(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_PesquisaGlobal5Report"; }
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
