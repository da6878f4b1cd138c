/*
 * Keeps two sets of links between components in step: the owner's list with each child's owner_,
 * and the two-way free-notification sets. owner_ changes only in InsertComponent and
 * RemoveComponent, which also notify the owner. Destruction passes through BeginDestroy, which
 * unhooks the component from both before it deletes what it owns.
 */
#include "Component.h"
#include "Exceptions.h"
#include "StrUtils.h"
#include <algorithm>
#include <memory>

TComponent::TComponent(TComponent* owner) {
    // Runs before derived constructors, so the owner's Notification sees a component that is still
    // a plain TComponent.
    if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
    BeginDestroy();
}

void TComponent::BeginDestroy() {
    if (destroying_) return;
    destroying_ = true;
    // Tell everyone holding a reference, then go from the owner's list, then take the owned ones down.
    auto notifies = freeNotifies_;
    // Walks a copy, because a handler may call RemoveFreeNotification and change the set.
    for (TComponent* c : notifies) {
        c->freeNotifies_.erase(this);
        c->Notification(this, TOperation::opRemove);
    }
    freeNotifies_.clear();
    if (owner_) owner_->RemoveComponent(this);
    DestroyComponents();
}

void TComponent::SetName(std::string_view name) {
    if (owner_ && !name.empty()) {
        TComponent* other = owner_->FindComponent(name);
        if (other && other != this)
            throw EInvalidOperation("A component named " + std::string(name) + " already exists");
    }
    name_ = std::string(name);
}

int TComponent::ComponentIndex() const {
    if (!owner_) return -1;
    const auto& v = owner_->components_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : components_)
        if (SameText(c->name_, name)) return c;
    return nullptr;
}

// Inserting into the present owner again moves the component to the end of the list.
void TComponent::InsertComponent(TComponent* c) {
    if (c->owner_) c->owner_->RemoveComponent(c);
    components_.push_back(c);
    c->owner_ = this;
    Notification(c, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it == components_.end()) return;
    components_.erase(it);
    c->owner_ = nullptr;
    Notification(c, TOperation::opRemove);
}

void TComponent::ChangeOwner(TComponent* newOwner) {
    if (owner_) owner_->RemoveComponent(this);
    if (newOwner) newOwner->InsertComponent(this);
}

void TComponent::DestroyComponents() {
    // Last created goes first, as the original does.
    while (!components_.empty()) {
        // Taken off the list before deletion, so its own BeginDestroy finds no owner to leave.
        TComponent* c = components_.back();
        RemoveComponent(c);
        std::unique_ptr<TComponent> owned(c);
    }
}

// Links both ways: whichever of the two is destroyed first tells the other and drops its link.
void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    other->freeNotifies_.insert(this);
    freeNotifies_.insert(other);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    if (!other) return;
    other->freeNotifies_.erase(this);
    freeNotifies_.erase(other);
}

void TComponent::Free() {
    std::unique_ptr<TComponent> self(this);
}

void TComponent::Notification(TComponent*, TOperation) {}
