/*
 * Gives each column an object through which its current value is read, formatted and written.
 * TField holds the column's settings plus a dataset pointer and an index; the values stay in the
 * dataset, so Bind has to come before any write. The setters lead to SetValue, which passes the
 * value through the virtual Convert, and the derived classes differ mainly in that override, in
 * the text they show and in their data type. When the dataset moves to another record, the same
 * field object returns that record's value.
 */
#pragma once
// Fields: one object per column of an open dataset, reading and writing the current record.
#include "DbTypes.h"
#include "rtl/Component.h"
#include "rtl/Variant.h"
#include <functional>
#include <string>

// A forward declaration is enough, as only pointers to the dataset are kept and passed here.
class TDataSet;

class TField : public TComponent {
  public:
    TField(TComponent* owner, TFieldType type);
    std::string ClassName() const override { return "TField"; }

    std::string FieldName;
    std::string DisplayLabel; // empty means the field name
    std::string DisplayFormat;
    std::string EditMask;
    // CreateFieldForColumn fills this from the column's size for a TStringField; in the other
    // classes it stays 0 unless a caller sets it.
    int Size = 0;
    int DisplayWidth = 0;
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    TAlignment Alignment = taLeftJustify;
    TProviderFlags ProviderFlags = pfInUpdate | pfInWhere;
    std::function<void(TField*)> OnChange;
    std::function<void(TField*)> OnValidate;

    TFieldType DataType() const { return dataType_; }
    TDataSet* DataSet() const { return dataSet_; }
    // Counts from 1, so an unbound field, whose index is -1, answers 0.
    int FieldNo() const { return index_ + 1; }
    int Index() const { return index_; }
    std::string GetDisplayLabel() const { return DisplayLabel.empty() ? FieldName : DisplayLabel; }

    // Reading the current record (the edit buffer while editing).
    Variant Value() const;
    Variant AsVariant() const { return Value(); }
    bool IsNull() const;
    // TDateTimeField overrides this, and Text() and the base DisplayText() follow because they
    // call it virtually.
    virtual std::string AsString() const;
    virtual double AsFloat() const;
    virtual int AsInteger() const;
    virtual int64_t AsLargeInt() const;
    virtual bool AsBoolean() const;
    virtual TDateTime AsDateTime() const;
    virtual std::string DisplayText() const; // with DisplayFormat
    std::string Text() const { return AsString(); }
    Variant OldValue() const; // the value the record was read with (Null for a new record)
    Variant NewValue() const { return Value(); }

    // Writing: only in edit or insert state.
    void SetValue(const Variant& v);
    void SetAsVariant(const Variant& v) { SetValue(v); }
    virtual void SetAsString(const std::string& v);
    void SetAsFloat(double v) { SetValue(v); }
    void SetAsInteger(int v) { SetValue(v); }
    void SetAsDateTime(TDateTime v) { SetValue(v); }
    void SetAsBoolean(bool v) { SetValue(v); }
    // Relies on each Convert returning Null for Null; a new override has to keep to this.
    void Clear() { SetValue(::Null); }
    void FocusControl(); // asks the controls bound to this field to take the focus

    // Goes by data type, not by class: a TMemoField counts through ftMemo, while a TBlobField made
    // with ftBytes does not.
    bool IsBlob() const { return dataType_ == ftBlob || dataType_ == ftMemo || dataType_ == ftGraphic; }

    // Internal: called by the dataset.
    void Bind(TDataSet* ds, int index) {
        dataSet_ = ds;
        index_ = index;
    }
    // Converts a value into this field's storage form (raises on text that does not convert).
    virtual Variant Convert(const Variant& v) const;

  protected:
    // Being noreturn lets the typed readers end in a catch block without returning a value.
    [[noreturn]] void RaiseConvert(const std::string& what) const;

  private:
    TFieldType dataType_;
    TDataSet* dataSet_ = nullptr;
    int index_ = -1;
};

// Also the factory's fallback for column types without a class of their own; the data type is
// ftString even then.
class TStringField : public TField {
  public:
    explicit TStringField(TComponent* owner = nullptr) : TField(owner, ftString) {}
    std::string ClassName() const override { return "TStringField"; }
    Variant Convert(const Variant& v) const override; // the empty text is stored as Null
};

// Adds number parsing and DisplayFormat, but no Convert: a class derived directly from it has to
// supply one, or values are stored in whatever type they arrive.
class TNumericField : public TField {
  public:
    using TField::TField;
    std::string ClassName() const override { return "TNumericField"; }
    std::string DisplayText() const override;
    void SetAsString(const std::string& v) override;
};

class TIntegerField : public TNumericField {
  public:
    // Alignment is a member of TField, so it can only be assigned in the body, after the base has
    // set it to left.
    explicit TIntegerField(TComponent* owner = nullptr, TFieldType t = ftInteger) : TNumericField(owner, t) {
        Alignment = taRightJustify;
    }
    std::string ClassName() const override { return "TIntegerField"; }
    Variant Convert(const Variant& v) const override;
};

class TSmallintField : public TIntegerField {
  public:
    explicit TSmallintField(TComponent* owner = nullptr) : TIntegerField(owner, ftSmallint) {}
    std::string ClassName() const override { return "TSmallintField"; }
};

// Its Convert keeps every number as a 64-bit Variant, even 5, where TIntegerField would narrow it
// to 32 bits.
class TLargeintField : public TNumericField {
  public:
    explicit TLargeintField(TComponent* owner = nullptr) : TNumericField(owner, ftLargeint) {
        Alignment = taRightJustify;
    }
    std::string ClassName() const override { return "TLargeintField"; }
    Variant Convert(const Variant& v) const override;
};

class TFloatField : public TNumericField {
  public:
    explicit TFloatField(TComponent* owner = nullptr, TFieldType t = ftFloat) : TNumericField(owner, t) {
        Alignment = taRightJustify;
    }
    std::string ClassName() const override { return "TFloatField"; }
    Variant Convert(const Variant& v) const override;
};

// Values are stored as doubles, as in the base; only the data type and class name differ.
class TBCDField : public TFloatField {
  public:
    explicit TBCDField(TComponent* owner = nullptr) : TFloatField(owner, ftBCD) {}
    std::string ClassName() const override { return "TBCDField"; }
};

class TDateTimeField : public TField {
  public:
    explicit TDateTimeField(TComponent* owner = nullptr) : TField(owner, ftDateTime) {}
    std::string ClassName() const override { return "TDateTimeField"; }
    std::string AsString() const override;
    std::string DisplayText() const override;
    void SetAsString(const std::string& v) override;
    Variant Convert(const Variant& v) const override;
};

class TBlobField : public TField {
  public:
    explicit TBlobField(TComponent* owner = nullptr, TFieldType t = ftBlob) : TField(owner, t) {}
    std::string ClassName() const override { return "TBlobField"; }
    // Set when the value was written since the record was last read, posted or cancelled.
    bool Modified = false;
    // Null and an empty blob both give an empty string here; IsNull tells them apart.
    std::string AsBytes() const { return IsNull() ? std::string() : Value().AsString(); }
    Variant Convert(const Variant& v) const override;
};

class TMemoField : public TBlobField {
  public:
    explicit TMemoField(TComponent* owner = nullptr) : TBlobField(owner, ftMemo) {}
    std::string ClassName() const override { return "TMemoField"; }
};
