#pragma once
// The host's freight-bill form, as host and plug-in both know it. The host builds the form (its
// components, queries and filters); the plug-in reads the members below, in their declared order,
// and calls the two methods, which travel with both.
#include "vcl/CustomForm.h"
#include <string>

class TQuery;
class TDBGrid;
class TDBLookupComboBox;
class TCheckBox;
class TRDprint;
class TcxDateEdit;

class TF_Fretes_CTRC : public TForm {
  public:
    explicit TF_Fretes_CTRC(TComponent* owner = nullptr) : TForm(owner) {}
    std::string ClassName() const override { return "TF_Fretes_CTRC"; }

    TQuery* Q_Fretes = nullptr;                     // the list; its current record is the bill printed
    TDBGrid* DBGrid1 = nullptr;                     // multi-select: SelectedRows are the bills to print
    TDBLookupComboBox* DBLookupComboBox1 = nullptr; // the company
    TCheckBox* cbPendentes = nullptr;
    TCheckBox* cbImpressos = nullptr;
    TCheckBox* cbCancelados = nullptr;
    TRDprint* RDprint1 = nullptr;
    TQuery* Q_PropriedadeRural = nullptr;       // parameter Propriedade
    TcxDateEdit* AdrockDateTimeEdit1 = nullptr; // first emission date
    TcxDateEdit* AdrockDateTimeEdit2 = nullptr; // last emission date

    // Every carriage return and line feed becomes one space; the length stays.
    std::string RemoveLineBreaks(const std::string& text) const;
    // Re-opens the list with the status boxes, the company and the period of the form.
    void RefreshFreightList();
};
