/*
 * Extends TCustomDBMemo with the grid pack's properties, style and data binding, which shares the
 * memo's link_ and receives DataChange as its callback.
 */
#pragma once
// The data-aware memo of the grid pack.
#include "cxEdit.h"
#include "cxEditProperties.h"
#include "vcl/DBMemo.h"

class TcxDBMemo : public TCustomDBMemo {
  public:
    explicit TcxDBMemo(TComponent* owner = nullptr)
        : TCustomDBMemo(owner), dataBinding_(link_, [this] { DataChange(); }) {}
    std::string ClassName() const override { return "TcxDBMemo"; }
    TcxTextEditProperties& Properties() { return properties_; }
    TcxEditStyle Style;
    TcxDBEditDataBinding& DataBinding() { return dataBinding_; }

  protected:
    // Either flag alone makes the memo read-only, so clearing one does not override the other.
    bool IsReadOnly() const override { return ReadOnly || properties_.ReadOnly; }
    void Change() override;

  private:
    TcxTextEditProperties properties_;
    TcxDBEditDataBinding dataBinding_;
};
