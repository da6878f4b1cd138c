#pragma once
// The listings a browse screen prints: one line per row of the grid's data set, one column per grid
// column, with the grid's captions and widths. CriaRelatorio builds the columns; the caller sets the
// title (QRLabel1) and previews the report. A column that does not fit across the portrait page
// turns the page to landscape; one that does not fit even then is left out.
#include "U_Listagem.form.h"
#include "U_Listagem5.form.h"
#include "U_Relatorio_Default.h"

class TDBGrid;
class TcxGridTableView;
class TcxGridBandedTableView;

// On a plain data grid: its visible columns, aligned as the grid aligns them.
class TF_Listagem : public TF_Relatorio_Default, public TF_ListagemComponents {
  public:
    explicit TF_Listagem(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Listagem"; }

    void CriaRelatorio(TDBGrid* Grid);
};

// On a plain data grid (every column, numbers to the right), a grid table view (every column, text,
// numbers and dates to the right) or a banded table view (its visible columns, as the table view).
class TF_Listagem5 : public TF_Relatorio_Default5, public TF_Listagem5Components {
  public:
    explicit TF_Listagem5(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_Listagem5"; }

    void CriaRelatorio(TDBGrid* Grid);
    void CriaRelatorio(TcxGridTableView* cxGridTV);
    void CriaRelatorio(TcxGridBandedTableView* cxGridBDTV);
};
