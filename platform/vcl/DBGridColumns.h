#pragma once
// The columns of a data grid. Without columns of its own (state default) the grid shows one column
// per visible field of its dataset; adding a column makes the set the grid's own (customized).
// Title caption, alignment and width follow the field until they are set.
#include "Graphics.h"
#include "rtl/Alignment.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TDBGrid;
class TColumn;
class TField;

class TColumnTitle {
  public:
    explicit TColumnTitle(const TColumn* column) : column_(column) {}
    std::string Caption() const; // the field's display label until set
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    TAlignment Alignment = taLeftJustify;
    TFont Font;
    TColor Color = clBtnFace;

  private:
    const TColumn* column_;
    std::optional<std::string> caption_;
};

class TColumn {
  public:
    explicit TColumn(TDBGrid* grid) : grid_(grid) {}
    TColumn(const TColumn&) = delete;
    TColumn& operator=(const TColumn&) = delete;

    std::string FieldName;
    TField* Field() const; // the grid's dataset field of that name, when open
    TColumnTitle Title{this};
    TAlignment Alignment() const;
    void SetAlignment(TAlignment a) { alignment_ = a; }
    int Width() const;
    void SetWidth(int w) { width_ = w; }
    bool Visible = true;
    bool ReadOnly = false;
    TColor Color = clWindow;
    TFont Font;
    int Index() const;
    TDBGrid* Grid() const { return grid_; }
    // The field's display text in the current record.
    std::string DisplayText() const;

  private:
    TDBGrid* grid_;
    std::optional<TAlignment> alignment_;
    std::optional<int> width_;
};

enum class TDBGridColumnsState { csDefault, csCustomized };
using enum TDBGridColumnsState;

class TDBGridColumns {
  public:
    explicit TDBGridColumns(TDBGrid* grid) : grid_(grid) {}
    int Count() const { return static_cast<int>(items_.size()); }
    TColumn* Items(int i) const { return items_.at(static_cast<size_t>(i)).get(); }
    TColumn* operator[](int i) const { return Items(i); }
    // A column of the grid's own (the default ones go first).
    TColumn* Add();
    void Delete(int i);
    void Clear();
    TDBGridColumnsState State() const { return state_; }
    // Back to one column per visible field.
    void RebuildColumns();
    int IndexOf(const TColumn* c) const;

  private:
    TDBGrid* grid_;
    std::vector<std::unique_ptr<TColumn>> items_;
    TDBGridColumnsState state_ = csDefault;
};
