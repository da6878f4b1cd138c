#pragma once
// What the standalone editors of the grid pack share: their style (the background is Style.Color)
// and, for the data-aware ones, the data binding.
#include "vcl/ControlDataLink.h"
#include "vcl/Graphics.h"
#include <functional>
#include <string>

enum class TcxEditBorderStyle { ebsNone, ebsSingle, ebsThick, ebsFlat, ebs3D, ebsUltraFlat, ebsOffice11 };
using enum TcxEditBorderStyle;

struct TcxEditStyle {
    TColor Color = clWindow;
    TColor TextColor = clWindowText;
    TFont Font;
    TcxEditBorderStyle BorderStyle = ebs3D;
};

// DataBinding of a data-aware editor: the data source and field it shows and edits.
class TcxDBEditDataBinding {
  public:
    TcxDBEditDataBinding(TControlDataLink& link, std::function<void()> refresh)
        : link_(link), refresh_(std::move(refresh)) {}
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* ds) { link_.SetDataSource(ds); }
    const std::string& DataField() const { return link_.FieldName; }
    void SetDataField(std::string name) {
        link_.FieldName = std::move(name);
        if (refresh_) refresh_();
    }
    TField* Field() const { return link_.Field(); }

  private:
    TControlDataLink& link_;
    std::function<void()> refresh_;
};
