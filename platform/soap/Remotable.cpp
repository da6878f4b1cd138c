/*
 * Reports data objects as they are destroyed, and empties arrays of them front to back.
 */
#include "Remotable.h"

void (*TRemotable::DestroyObserver)(const TRemotable&) = nullptr;

TRemotable::~TRemotable() {
    if (DestroyObserver) DestroyObserver(*this);
}

void TRemotableArrayBase::Clear() {
    // Resetting one by one fixes the order, which std::vector::clear leaves unspecified.
    for (auto& item : Items)
        item.reset();
    Items.clear();
}
