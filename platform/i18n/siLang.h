#pragma once
// The translation component of a form: for components of its owner (by name) and a property, one
// text per language (numbered from 1). Switching the language sets every property to that language's
// text; a missing or empty translation falls back to the first language's text. Linked to a
// dispatcher, it follows the dispatcher's active language.
//
//     siLang->Add("Novo1", "Caption", {"&Novo", "&Nuevo", "&New"});
//
// Properties understood: Caption, Hint and Text of controls, Caption and Hint of menu items; other
// component kinds register a setter (RegisterTranslatedProperty).
#include "siLangDispatcher.h"
#include "vcl/ComponentRef.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TsiLang : public TComponent {
  public:
    explicit TsiLang(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TsiLang() override;
    std::string ClassName() const override { return "TsiLang"; }

    TsiLangDispatcher* LangDispatcher() const { return dispatcher_; }
    // Linking takes over the dispatcher's active language at once.
    void SetLangDispatcher(TsiLangDispatcher* dispatcher);

    int ActiveLanguage() const { return activeLanguage_; }
    void SetActiveLanguage(int language);
    TNotifyEvent OnChangeLanguage;

    void Add(std::string componentName, std::string property, std::vector<std::string> texts);
    // The text used for the language (with the fall-back), empty when none is known.
    std::string Text(std::string_view componentName, std::string_view property, int language) const;
    // Sets every known property to the active language's text.
    void Apply();

  private:
    friend class TsiLangDispatcher;
    struct Entry {
        std::string component;
        std::string property;
        std::vector<std::string> texts;
    };
    const Entry* Find(std::string_view component, std::string_view property) const;
    TsiLangDispatcher* dispatcher_ = nullptr;
    int activeLanguage_ = 1;
    std::vector<Entry> entries_;
};

// Sets a text property of a component; false when it does not know the component or property.
using TTranslatedPropertySetter =
    std::function<bool(TComponent* component, std::string_view property, const std::string& text)>;
// Registered while the process starts or a library loads, then frozen (rtl/ProcessState.h).
void RegisterTranslatedProperty(TTranslatedPropertySetter setter);
