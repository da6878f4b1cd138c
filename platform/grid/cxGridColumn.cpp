/*
 * Ties a column to its view and, through the view's data controller, to a dataset field.
 */
#include "cxGridColumn.h"
#include "cxGridTableView.h"
#include "db/DataSet.h"

TField* TcxGridItemDBDataBinding::Field() const {
    TcxCustomGridTableView* view = column_->GridView();
    TDataSet* ds = view ? view->DataController().DataSet() : nullptr;
    // Looked up afresh on each call, so a reopened dataset gives its current field. A closed
    // dataset or an empty name gives null.
    return ds && ds->Active() && !FieldName.empty() ? ds->FindField(FieldName) : nullptr;
}

TcxGridColumn::TcxGridColumn(TComponent* owner)
    : TComponent(owner), properties_(std::make_unique<TcxTextEditProperties>()) {}

TcxGridColumn::~TcxGridColumn() {
    BeginDestroy();
    if (view_) view_->RemoveColumn(this);
}

void TcxGridColumn::SetGridView(TcxCustomGridTableView* view) {
    if (view == view_) return;
    // view_ is not set here; that is left to the views' RemoveColumn and AddColumn.
    if (view_) view_->RemoveColumn(this);
    if (view) view->AddColumn(this);
}

int TcxGridColumn::Index() const {
    if (!view_) return -1;
    for (int i = 0; i < view_->ColumnCount(); ++i)
        if (view_->Columns(i) == this) return i;
    return -1;
}
