/*
 * Builds a printed report out of an on-screen grid by pairing a heading label with a data field
 * for each column taken. Each CriaRelatorio first points the report at the grid's data set, stops
 * if there is none, and then hands the columns in index order to AddColumn. The position for the
 * next column is kept nowhere but in the header band itself, so the order of the AddColumn calls
 * is the order on paper. The overloads differ in which columns they take and in how they align
 * them.
 */
#include "U_Listagem.h"
#include "db/DataSet.h"
#include "db/DataSource.h"
#include "db/Field.h"
#include "grid/cxGridColumn.h"
#include "grid/cxGridTableView.h"
#include "vcl/DBGrid.h"
#include <algorithm>

namespace {
// What one grid column gives the listing.
struct TListColumn {
    std::string Caption;
    int Width = 0;
    std::string FieldName;
    TAlignment HeaderAlignment = taLeftJustify;
    TAlignment DataAlignment = taLeftJustify;
};

// The report pieces a column pair is built into.
struct TListFrame {
    TQuickRep& Report;
    TQRBand& Header;
    TQRBand& Detail;
    std::vector<TQRPrintable*> Footer; // moved right when the page turns
    double Points;
};

// 10 pixels right of the rightmost printable of the band, or 1 in an empty band.
int NextLeft(const TQRCustomBand& band) {
    // Starting from -9 makes an empty band give 1. With one label at Left 1 and Width 50, right
    // becomes 51 and the next column starts at 61.
    int right = -9;
    for (const TQRPrintable* p : band.Printables())
        right = std::max(right, p->Left + p->Width);
    return right + 10;
}

// The extra printable width of landscape A4 over portrait.
constexpr int kLandscapeShift = 328;

// The report's DataSet must be set before the first call, because each data field takes it from
// there.
void AddColumn(TListFrame& frame, const TListColumn& column) {
    TDataSet* dataSet = frame.Report.DataSet;
    const int left = NextLeft(frame.Header);
    auto* label = new TQRLabel(&frame.Report);
    label->SetParent(&frame.Header);
    label->AutoSize = false;
    label->Left = left;
    // Centres the 15-pixel label in the band: a height of 25 gives a top of 5.
    label->Top = (frame.Header.Height - 15) / 2;
    label->Height = 15;
    label->SetCaption(column.Caption);
    label->Width = column.Width;
    label->Font = {frame.Points, true, false};
    label->Transparent = true;
    label->Alignment = column.HeaderAlignment;

    auto* text = new TQRDBText(&frame.Report);
    text->SetParent(&frame.Detail);
    text->AutoSize = false;
    text->DataSet = dataSet;
    text->DataField = column.FieldName;
    // Width and position are copied from the label, so that heading and data stay in line although
    // only the header band was measured.
    text->Width = label->Width;
    text->Left = label->Left;
    text->Top = 1;
    text->Height = frame.Detail.Height - 1;
    text->Font = {frame.Points, false, false};
    text->Alignment = column.DataAlignment;

    // With a detail band 718 wide, a column ending at 718 stays and one ending at 719 turns the
    // page. The orientation test lets this happen once, so the footer is not shifted again by
    // later columns.
    if (text->Left + text->Width > frame.Detail.Width() && frame.Report.Page.Orientation == poPortrait) {
        frame.Report.Page.Orientation = poLandscape;
        for (TQRPrintable* item : frame.Footer)
            item->Left += kLandscapeShift;
    }
    // The band's width is read again because the page may just have turned. Label and field go
    // together, so no heading is left without data.
    if (text->Left + text->Width > frame.Detail.Width()) {
        label->Free();
        text->Free();
    }
}

TDataSet* DataSetOf(TDataSource* source) {
    return source ? source->DataSet() : nullptr;
}

bool IsNumber(TFieldType type) {
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftLargeint:
        return true;
    default:
        return false;
    }
}

// The grid views right-align text and date-times as well as numbers.
TAlignment ViewAlignment(const TField* field) {
    // A column bound to no field has no type to judge by and goes left.
    if (!field) return taLeftJustify;
    const TFieldType type = field->DataType();
    return IsNumber(type) || type == ftString || type == ftDateTime ? taRightJustify : taLeftJustify;
}

TListColumn FromView(const TcxGridColumn* c) {
    const TAlignment alignment = ViewAlignment(c->DataBinding.Field());
    return {c->Caption, c->Width, c->DataBinding.FieldName, alignment, alignment};
}

// A template because the two listings inherit their bands from different bases. The frame holds
// references into the report and must not outlive it.
template <class Report> TListFrame Frame(Report& report, double points) {
    return {report,
            *report.ColumnHeaderBand1,
            *report.DetailBand1,
            {report.QRLabel5, report.QRSysData1, report.QRLabel6, report.QRSysData2},
            points};
}
} // namespace

TF_Listagem::TF_Listagem(TComponent* owner) : TF_Relatorio_Default(owner) {
    TF_ListagemComponents::BuildComponents(*this);
}

void TF_Listagem::CriaRelatorio(TDBGrid* Grid) {
    DataSet = DataSetOf(Grid->DataSource());
    if (!DataSet) return;
    TListFrame frame = Frame(*this, 9);
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        const TColumn* c = Grid->Columns()[i];
        if (!c->Visible) continue;
        // Title and data each keep their own alignment here, unlike in the other overloads.
        AddColumn(frame, {c->Title.Caption(), c->Width(), c->FieldName, c->Title.Alignment, c->Alignment()});
    }
}

TF_Listagem5::TF_Listagem5(TComponent* owner) : TF_Relatorio_Default5(owner) {
    TF_Listagem5Components::BuildComponents(*this);
}

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid) {
    DataSet = DataSetOf(Grid->DataSource());
    if (!DataSet) return;
    TListFrame frame = Frame(*this, 9);
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        const TColumn* c = Grid->Columns()[i];
        const TField* field = c->Field();
        // The alignment follows the field's type, not the grid's settings, and applies to the
        // heading too; a column without a field goes left.
        const TAlignment alignment = field && IsNumber(field->DataType()) ? taRightJustify : taLeftJustify;
        AddColumn(frame, {c->Title.Caption(), c->Width(), c->FieldName, alignment, alignment});
    }
}

void TF_Listagem5::CriaRelatorio(TcxGridTableView* cxGridTV) {
    DataSet = cxGridTV->DataController().DataSet();
    if (!DataSet) return;
    TListFrame frame = Frame(*this, 9);
    for (int i = 0; i < cxGridTV->ColumnCount(); ++i)
        AddColumn(frame, FromView(cxGridTV->Columns(i)));
}

void TF_Listagem5::CriaRelatorio(TcxGridBandedTableView* cxGridBDTV) {
    DataSet = cxGridBDTV->DataController().DataSet();
    if (!DataSet) return;
    TListFrame frame = Frame(*this, 9);
    // Hidden columns are skipped before AddColumn, so they take up no width on the page.
    for (int i = 0; i < cxGridBDTV->ColumnCount(); ++i)
        if (cxGridBDTV->Columns(i)->Visible) AddColumn(frame, FromView(cxGridBDTV->Columns(i)));
}
