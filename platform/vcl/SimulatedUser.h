#pragma once
// The user at one form, finding controls by component name: a thin layer over TUserInput for
// scripts and tests. Every step fails with EDriverFailure when the user could not do it.
#include "CustomForm.h"
#include "ScreenDriver.h"
#include "UserInput.h"
#include <string_view>

class TSimulatedUser {
  public:
    explicit TSimulatedUser(TCustomForm& form) : form_(form) {}
    TCustomForm& Form() const { return form_; }

    // A component of the form (searched through owned components too), of class T.
    template <class T = TComponent> T* Find(std::string_view name) const {
        TComponent* c = FindNamed(name);
        auto* typed = dynamic_cast<T*>(c);
        if (!typed)
            throw EDriverFailure(TUserInput::Describe(c) + " '" + std::string(name) + "' of " +
                                 TUserInput::Describe(&form_) + " is not of the expected class");
        return typed;
    }

    TSimulatedUser& Click(std::string_view name);
    TSimulatedUser& DblClick(std::string_view name);
    TSimulatedUser& Focus(std::string_view name);
    TSimulatedUser& EnterText(std::string_view name, std::string_view text);
    TSimulatedUser& Type(std::string_view text);
    TSimulatedUser& Press(WORD key, TShiftState shift = {});
    TSimulatedUser& Choose(std::string_view name, int index);
    TSimulatedUser& ChooseMenuItem(std::string_view name);
    TSimulatedUser& Close();

  private:
    TComponent* FindNamed(std::string_view name) const;
    TCustomForm& form_;
};
