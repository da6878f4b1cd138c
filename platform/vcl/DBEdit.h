#pragma once
// Data-aware edit boxes. The box shows the field (its display text, or its plain text while focused
// for editing); typing puts the dataset into edit; the text is written to the field when the box is
// left or the record is posted; Escape drops the typed text.
#include "ControlDataLink.h"
#include "CustomEdit.h"

class TCustomDBEdit : public TCustomEdit, public TFieldBinding {
  public:
    explicit TCustomDBEdit(TComponent* owner = nullptr);
    ~TCustomDBEdit() override;
    std::string ClassName() const override { return "TCustomDBEdit"; }

    void SetDataField(std::string name);

    void DoEnter() override;
    // Writes the text to the field first; when that fails the focus stays and the exit handler is not run.
    void DoExit() override;
    void KeyPress(TKeyChar& key) override;

  protected:
    bool EditCanModify() override;
    void Change() override;
    // The field's value as the box shows it, and the text written back.
    virtual std::string FieldText(TField* f, bool editing) const;
    virtual void WriteField(TField* f, const std::string& text);
    void DataChange();

  private:
    bool focused_ = false;
};

class TDBEdit : public TCustomDBEdit {
  public:
    using TCustomDBEdit::TCustomDBEdit;
    std::string ClassName() const override { return "TDBEdit"; }
};

// A date field as a date box shows it (short date format, empty for null), and the typed text stored
// back (empty clears the field; a text that is no date raises EConvertError).
std::string DateFieldText(const TField* f);
void StoreDateText(TField* f, const std::string& text);

// A date box: the date in the short date format; an empty box clears the field.
class TDBDateEdit : public TCustomDBEdit {
  public:
    using TCustomDBEdit::TCustomDBEdit;
    std::string ClassName() const override { return "TDBDateEdit"; }
    // The typed date (0 when the box is empty or holds no valid date).
    TDateTime Date() const;
    void SetDate(TDateTime d);

  protected:
    std::string FieldText(TField* f, bool editing) const override;
    void WriteField(TField* f, const std::string& text) override;
};
