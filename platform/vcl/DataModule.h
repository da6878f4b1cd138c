#pragma once
// A non-visual container of components with creation and destruction events.
#include "Events.h"
#include "rtl/Component.h"

class TDataModule : public TComponent {
  public:
    explicit TDataModule(TComponent* owner = nullptr);
    ~TDataModule() override;
    std::string ClassName() const override { return "TDataModule"; }
    // Runs OnCreate once (an exception there goes to the application's handler).
    virtual void AfterConstruction();
    TNotifyEvent OnCreate, OnDestroy;

  protected:
    // Runs OnDestroy once, then destroys the owned components; a data module class whose OnDestroy
    // handler uses members of its own calls this first thing in its destructor.
    void BeginDestroy();

  private:
    bool created_ = false;
    bool destroyFired_ = false;
};
