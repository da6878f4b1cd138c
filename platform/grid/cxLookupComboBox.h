#pragma once
// Lookup combo boxes: EditValue is a key of the list (Properties.ListSource, KeyFieldNames); the box
// shows that record's ListFieldNames text (the first of a ';' list). A choice of the user fires
// Properties.OnChange and OnEditValueChanged; the data-aware box writes the chosen key to its field
// at once (the field's own value changes the box silently).
#include "cxEdit.h"
#include "cxEditProperties.h"
#include "vcl/ComponentRef.h"
#include "vcl/WinControl.h"
#include <vector>

class TcxLookupComboBoxProperties : public TcxCustomEditProperties {
  public:
    std::string ClassName() const override { return "TcxLookupComboBoxProperties"; }
    TDataSource* ListSource() const { return listSource_.Get(); }
    void SetListSource(TDataSource* ds) { listSource_.Set(ds); }
    std::string KeyFieldNames;
    std::string ListFieldNames;
    bool ShowHeader = true;
    int DropDownRows = 8;

  private:
    TComponentRef<TDataSource> listSource_;
};

class TcxCustomLookupComboBox : public TWinControl {
  public:
    explicit TcxCustomLookupComboBox(TComponent* owner = nullptr);
    ~TcxCustomLookupComboBox() override { link_.Detach(); }
    std::string ClassName() const override { return "TcxCustomLookupComboBox"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    TcxLookupComboBoxProperties& Properties() { return properties_; }
    TcxEditStyle Style;

    Variant EditValue() const;
    // Positions the box on a key (fires Properties.OnChange when it changes).
    void SetEditValue(const Variant& key);
    std::string Text() const override;
    std::vector<std::string> ListTexts() const;
    std::vector<Variant> ListKeys() const;

    bool FocusOnClick() const override { return true; }
    void KeyDown(WORD& key, TShiftState shift) override;

  protected:
    void UserChoose(int index) override;
    TControlDataLink link_;

  private:
    void Choose(const Variant& key);
    TcxLookupComboBoxProperties properties_;
    Variant value_ = ::Null;
    bool own_ = false; // value_ holds a key set on the box itself
};

class TcxLookupComboBox : public TcxCustomLookupComboBox {
  public:
    using TcxCustomLookupComboBox::TcxCustomLookupComboBox;
    std::string ClassName() const override { return "TcxLookupComboBox"; }
};

class TcxDBLookupComboBox : public TcxCustomLookupComboBox {
  public:
    explicit TcxDBLookupComboBox(TComponent* owner = nullptr)
        : TcxCustomLookupComboBox(owner), dataBinding_(link_, {}) {}
    std::string ClassName() const override { return "TcxDBLookupComboBox"; }
    TcxDBEditDataBinding& DataBinding() { return dataBinding_; }

  private:
    TcxDBEditDataBinding dataBinding_;
};
