#pragma once
// Grid columns: caption, widths, header alignment, visibility, editing options, the field they show
// (DataBinding.FieldName) and their editor properties. A column belongs to one view.
#include "cxEditProperties.h"
#include "rtl/Component.h"
#include <memory>
#include <string>

class TcxCustomGridTableView;
class TcxGridColumn;
class TField;

struct TcxGridColumnOptions {
    bool Editing = true;
    bool Focusing = true;
    bool Sorting = true;
    bool Filtering = true;
    bool Moving = true;
    bool HorzSizing = true;
};

class TcxGridItemDBDataBinding {
  public:
    explicit TcxGridItemDBDataBinding(const TcxGridColumn* column) : column_(column) {}
    std::string FieldName;
    TField* Field() const; // the view's dataset field of that name, when open

  private:
    const TcxGridColumn* column_;
};

class TcxGridColumn : public TComponent {
  public:
    explicit TcxGridColumn(TComponent* owner = nullptr);
    ~TcxGridColumn() override;
    std::string ClassName() const override { return "TcxGridColumn"; }

    std::string Caption;
    int Width = 64;
    int MinWidth = 20;
    TAlignment HeaderAlignmentHorz = taLeftJustify;
    TAlignment FooterAlignmentHorz = taLeftJustify;
    bool Visible = true;
    TcxGridColumnOptions Options;
    TcxGridItemDBDataBinding DataBinding{this};

    // The editor kind (a text edit until another is chosen).
    TcxCustomEditProperties* Properties() const { return properties_.get(); }
    template <class P> P* SetPropertiesClass() {
        auto p = std::make_unique<P>();
        P* raw = p.get();
        properties_ = std::move(p);
        return raw;
    }
    template <class P> P* PropertiesAs() const { return dynamic_cast<P*>(properties_.get()); }

    TcxCustomGridTableView* GridView() const { return view_; }
    void SetGridView(TcxCustomGridTableView* view);
    int Index() const; // position among the view's columns, the item index of record values

  private:
    friend class TcxCustomGridTableView;
    TcxCustomGridTableView* view_ = nullptr;
    std::unique_ptr<TcxCustomEditProperties> properties_;
};

class TcxGridDBColumn : public TcxGridColumn {
  public:
    using TcxGridColumn::TcxGridColumn;
    std::string ClassName() const override { return "TcxGridDBColumn"; }
};

struct TcxGridBandedColumnPosition {
    int BandIndex = 0;
    int ColIndex = 0;
    int RowIndex = 0;
};

class TcxGridDBBandedColumn : public TcxGridDBColumn {
  public:
    using TcxGridDBColumn::TcxGridDBColumn;
    std::string ClassName() const override { return "TcxGridDBBandedColumn"; }
    TcxGridBandedColumnPosition Position;
};
