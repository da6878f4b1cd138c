/*
 * Fires the creation and destruction events at most once each, passing handler exceptions to
 * HandleUserException.
 */
#include "DataModule.h"
#include "Application.h"

TDataModule::TDataModule(TComponent* owner) : TComponent(owner) {}

TDataModule::~TDataModule() {
    BeginDestroy();
}

void TDataModule::AfterConstruction() {
    if (created_) return;
    created_ = true;
    if (!OnCreate) return;
    try {
        OnCreate(this);
    } catch (...) {
        HandleUserException(this);
    }
}

void TDataModule::BeginDestroy() {
    if (!destroyFired_) {
        // Set before the handler runs, because the destructor calls this again after a derived
        // class has done so.
        destroyFired_ = true;
        // OnDestroy is skipped if AfterConstruction never ran.
        if (created_ && OnDestroy) {
            try {
                OnDestroy(this);
            } catch (...) {
                HandleUserException(this);
            }
        }
    }
    TComponent::BeginDestroy();
}
