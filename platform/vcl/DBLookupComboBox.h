#pragma once
// A combo box showing, for the key stored in the field, the ListField text of the ListSource record
// whose KeyField holds that key. Choosing an entry edits the record and stores its key at once.
#include "ControlDataLink.h"
#include "WinControl.h"
#include "rtl/Variant.h"
#include <vector>

class TDBLookupComboBox : public TWinControl, public TFieldBinding {
  public:
    explicit TDBLookupComboBox(TComponent* owner = nullptr);
    ~TDBLookupComboBox() override { link_.Detach(); }
    std::string ClassName() const override { return "TDBLookupComboBox"; }
    void DescribeForDrawing(TControlDrawing& d) const override;

    void SetDataField(std::string name) { link_.FieldName = std::move(name); }
    bool ReadOnly = false;
    void SetReadOnly(bool v) { ReadOnly = v; }

    TDataSource* ListSource() const { return listSource_.Get(); }
    void SetListSource(TDataSource* ds) { listSource_.Set(ds); }
    std::string KeyField;
    std::string ListField; // the first of a ';' list is shown
    int DropDownRows = 7;

    // The field's value when bound to one, else the key last chosen or set.
    Variant KeyValue() const;
    // Positions the box on a key (with a field: only what it shows; the field keeps its value).
    void SetKeyValue(const Variant& key);
    // The list text of the key shown, empty when the list has no such key.
    std::string Text() const override;
    // The list's entries for drawing: texts and keys, in list order.
    std::vector<std::string> ListTexts() const;
    std::vector<Variant> ListKeys() const;

    TNotifyEvent OnCloseUp, OnDropDown;
    bool FocusOnClick() const override { return true; }
    void KeyDown(WORD& key, TShiftState shift) override;

  protected:
    void UserChoose(int index) override;

  private:
    void SelectKey(const Variant& key);
    std::string ShownField() const;
    TComponentRef<TDataSource> listSource_;
    Variant keyValue_ = ::Null;
    bool keySet_ = false;
};
