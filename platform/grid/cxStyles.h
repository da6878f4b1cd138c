#pragma once
// Grid styles: a repository of named styles (background, text colour, font), style sheets that
// assign styles to the parts of a grid view, and a view's own assignments over its sheet.
#include "rtl/Component.h"
#include "vcl/ComponentRef.h"
#include "vcl/Graphics.h"
#include <string>

class TcxStyle : public TComponent {
  public:
    explicit TcxStyle(TComponent* owner = nullptr) : TComponent(owner) {}
    std::string ClassName() const override { return "TcxStyle"; }
    TColor Color = clNone;     // clNone: not assigned
    TColor TextColor = clNone; // clNone: not assigned
    TFont Font;
    bool FontAssigned = false;
};

class TcxStyleRepository : public TComponent {
  public:
    explicit TcxStyleRepository(TComponent* owner = nullptr) : TComponent(owner) {}
    std::string ClassName() const override { return "TcxStyleRepository"; }
    // A style owned by the repository.
    TcxStyle* CreateStyle(const std::string& name = {});
};

// One slot per part of a view that a style can paint.
struct TcxGridStyleSlots {
    TComponentRef<TcxStyle> Content, ContentEven, ContentOdd, Inactive, Selection, Footer, Group, GroupByBox,
        Header, Indicator, Preview, BandHeader;
};

class TcxGridTableViewStyleSheet : public TComponent {
  public:
    explicit TcxGridTableViewStyleSheet(TComponent* owner = nullptr) : TComponent(owner) {}
    std::string ClassName() const override { return "TcxGridTableViewStyleSheet"; }
    std::string Caption;
    TcxGridStyleSlots Styles;
};

class TcxGridBandedTableViewStyleSheet : public TcxGridTableViewStyleSheet {
  public:
    using TcxGridTableViewStyleSheet::TcxGridTableViewStyleSheet;
    std::string ClassName() const override { return "TcxGridBandedTableViewStyleSheet"; }
};

// What a cell is painted with.
struct TcxCellStyle {
    TColor Color = clWindow;
    TColor TextColor = clWindowText;
    TFont Font;
};

// A view's styles: its own assignments first, then its style sheet's.
class TcxGridTableViewStyles {
  public:
    TcxGridTableViewStyleSheet* StyleSheet() const { return styleSheet_.Get(); }
    void SetStyleSheet(TcxGridTableViewStyleSheet* sheet) { styleSheet_.Set(sheet); }
    TcxGridStyleSlots Own;
    // The content style of a record: selection (or inactive selection when the grid has no focus),
    // else even/odd rows, else content.
    TcxCellStyle ContentStyle(int recordIndex, bool selected, bool gridFocused) const;
    TcxCellStyle HeaderStyle() const;
    TcxCellStyle FooterStyle() const;

  private:
    TcxStyle* Find(TComponentRef<TcxStyle> TcxGridStyleSlots::*slot) const;
    TComponentRef<TcxGridTableViewStyleSheet> styleSheet_;
};
