/*
 * Declares a control that follows its field in one direction: DataChange copies the text in, and
 * no member writes it back.
 */
#pragma once
// The display text of a field, read-only.
#include "ControlDataLink.h"
#include "Label.h"

class TDBText : public TControl, public TFieldBinding {
  public:
    explicit TDBText(TComponent* owner = nullptr);
    // Detaches the link before the members its callbacks use are gone.
    ~TDBText() override { link_.Detach(); }
    std::string ClassName() const override { return "TDBText"; }
    void DescribeForDrawing(TControlDrawing& d) const override;
    void SetDataField(std::string name);
    TAlignment Alignment = taLeftJustify;
    bool AutoSize = false;
    bool WordWrap = false;
    bool Transparent = false;

  private:
    void DataChange();
};
