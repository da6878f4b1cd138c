/*
 * Drives one form by component names: a call finds its component, passes it to the matching
 * TUserInput function and returns the same object, so steps can be chained. Type and Press hand
 * over only text or a key, and Close acts on the form itself.
 */
#include "SimulatedUser.h"
#include "Menus.h"

namespace {
// Direct components are tried before nested ones, so a name owned by the form wins over the same
// name deeper down. Among nested owners the earlier one wins.
TComponent* Search(const TComponent* owner, std::string_view name) {
    if (TComponent* c = owner->FindComponent(name)) return c;
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (TComponent* c = Search(owner->Components(i), name)) return c;
    return nullptr;
}
} // namespace

// A missing name throws, so the result is never null.
TComponent* TSimulatedUser::FindNamed(std::string_view name) const {
    TComponent* c = Search(&form_, name);
    if (!c)
        throw EDriverFailure(TUserInput::Describe(&form_) + " has no component '" + std::string(name) + "'");
    return c;
}

TSimulatedUser& TSimulatedUser::Click(std::string_view name) {
    TUserInput::Click(Find<TControl>(name));
    return *this;
}

TSimulatedUser& TSimulatedUser::DblClick(std::string_view name) {
    TUserInput::DblClick(Find<TControl>(name));
    return *this;
}

TSimulatedUser& TSimulatedUser::Focus(std::string_view name) {
    TUserInput::Focus(Find<TWinControl>(name));
    return *this;
}

TSimulatedUser& TSimulatedUser::EnterText(std::string_view name, std::string_view text) {
    TUserInput::EnterText(Find<TWinControl>(name), text);
    return *this;
}

TSimulatedUser& TSimulatedUser::Type(std::string_view text) {
    TUserInput::TypeText(text);
    return *this;
}

TSimulatedUser& TSimulatedUser::Press(WORD key, TShiftState shift) {
    TUserInput::PressKey(key, shift);
    return *this;
}

TSimulatedUser& TSimulatedUser::Choose(std::string_view name, int index) {
    TUserInput::Choose(Find<TControl>(name), index);
    return *this;
}

TSimulatedUser& TSimulatedUser::ChooseMenuItem(std::string_view name) {
    // The item is looked up by component name, not by caption.
    TUserInput::ChooseMenuItem(Find<TMenuItem>(name));
    return *this;
}

TSimulatedUser& TSimulatedUser::Close() {
    TUserInput::CloseForm(&form_);
    return *this;
}
