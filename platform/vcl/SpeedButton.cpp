/*
 * Keeps the pressed state of buttons that share a parent and a non-zero GroupIndex, so that
 * pressing one releases the others.
 */
#include "SpeedButton.h"

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) {
    Width = 23;
    Height = 22;
}

void TSpeedButton::SetDown(bool v) {
    if (GroupIndex == 0) v = false;
    if (v == down_) return;
    if (!v && !AllowAllUp) {
        // The last button of a group that must keep one down stays down.
        bool otherDown = false;
        if (Parent())
            for (int i = 0; i < Parent()->ControlCount(); ++i)
                if (auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i)))
                    otherDown = otherDown || (b != this && b->GroupIndex == GroupIndex && b->down_);
        if (!otherDown) return;
    }
    down_ = v;
    // The others are released through down_ itself, so no Click runs for them.
    if (v && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
                b && b != this && b->GroupIndex == GroupIndex)
                b->down_ = false;
}

void TSpeedButton::UserClick() {
    // Pressing a button that is already down releases it only with AllowAllUp. The state changes
    // before Click, so code run by Click sees the new one.
    if (GroupIndex != 0) SetDown(!down_ || !AllowAllUp);
    Click();
}
