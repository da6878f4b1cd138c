#pragma once
// A reference to a component that turns null when the component is destroyed, so the framework never
// holds a dangling pointer (the popup menu of a control, the active control of a form, ...).
#include "rtl/Component.h"
#include <memory>

// Watches one component through free notification; internal to TComponentRef.
class TComponentWatch : public TComponent {
  public:
    std::string ClassName() const override { return "TComponentWatch"; }
    TComponent* Target = nullptr;

  protected:
    void Notification(TComponent* c, TOperation op) override {
        if (op == TOperation::opRemove && c == Target) Target = nullptr;
    }
};

template <class T> class TComponentRef {
  public:
    TComponentRef() = default;
    TComponentRef(const TComponentRef& o) { Set(o.Get()); }
    TComponentRef& operator=(const TComponentRef& o) {
        Set(o.Get());
        return *this;
    }
    TComponentRef(TComponentRef&&) noexcept = default;
    TComponentRef& operator=(TComponentRef&&) noexcept = default;

    T* Get() const { return watch_ && watch_->Target ? typed_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Set(T* p) {
        if (p == Get()) return;
        if (watch_ && watch_->Target) {
            watch_->RemoveFreeNotification(watch_->Target);
            watch_->Target = nullptr;
        }
        typed_ = p;
        if (!p) return;
        if (!watch_) watch_ = std::make_unique<TComponentWatch>();
        watch_->Target = p;
        watch_->FreeNotification(p);
    }

  private:
    std::unique_ptr<TComponentWatch> watch_;
    T* typed_ = nullptr;
};
