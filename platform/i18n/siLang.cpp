/*
 * Switches the texts of a form's components between languages. A dispatcher passes its active
 * language to each linked component, which stores it, looks up every entry's text and offers it to
 * a list of setters until one accepts. Dispatcher and components point at each other without
 * owning, so linking, unlinking and both destructors must keep the two sides in step.
 */
#include "siLang.h"
#include "rtl/ProcessState.h"
#include "rtl/StrUtils.h"
#include "vcl/Control.h"
#include "vcl/Menus.h"
#include <algorithm>

namespace {
// Created on first use, with controls and menu items first and registered setters after them. A
// setter returns false for a component or property it does not know, which lets the next one try.
std::vector<TTranslatedPropertySetter>& Setters() {
    static std::vector<TTranslatedPropertySetter> setters{
        [](TComponent* c, std::string_view property, const std::string& text) {
            auto* control = dynamic_cast<TControl*>(c);
            if (!control) return false;
            if (SameText(property, "Caption") || SameText(property, "Text"))
                control->SetText(text);
            else if (SameText(property, "Hint"))
                control->Hint = text;
            else
                return false;
            return true;
        },
        [](TComponent* c, std::string_view property, const std::string& text) {
            auto* item = dynamic_cast<TMenuItem*>(c);
            if (!item) return false;
            if (SameText(property, "Caption"))
                item->SetCaption(text);
            else if (SameText(property, "Hint"))
                item->Hint = text;
            else
                return false;
            return true;
        },
    };
    return setters;
}

void Fire(TObject* sender, const TNotifyEvent& event) {
    if (event) event(sender);
}
} // namespace

void RegisterTranslatedProperty(TTranslatedPropertySetter setter) {
    AssertProcessSetup("the translated properties");
    Setters().push_back(std::move(setter));
}

// Dispatcher

TsiLangDispatcher::~TsiLangDispatcher() {
    // Clears the back pointers, so a component destroyed later does not call Unlink on a
    // dispatcher that is gone.
    BeginDestroy();
    for (TsiLang* lang : links_)
        lang->dispatcher_ = nullptr;
    links_.clear();
}

// New places get numbered names: growing from 2 to 4 adds Language 3 and Language 4. A negative
// count is taken as 0, and an active language beyond the new count becomes 1.
void TsiLangDispatcher::SetNumOfLanguages(int n) {
    const int old = NumOfLanguages();
    langNames_.resize(static_cast<size_t>(std::max(n, 0)));
    for (int i = old; i < NumOfLanguages(); ++i)
        langNames_[static_cast<size_t>(i)] = "Language " + IntToStr(i + 1);
    if (activeLanguage_ > NumOfLanguages()) activeLanguage_ = 1;
}

std::string TsiLangDispatcher::LangName(int language) const {
    return language >= 1 && language <= NumOfLanguages() ? langNames_[static_cast<size_t>(language - 1)]
                                                         : std::string();
}

void TsiLangDispatcher::SetLangName(int language, std::string name) {
    if (language >= 1 && language <= NumOfLanguages())
        langNames_[static_cast<size_t>(language - 1)] = std::move(name);
}

void TsiLangDispatcher::SetActiveLanguage(int language) {
    if (language < 1 || language > NumOfLanguages()) language = 1;
    activeLanguage_ = language;
    // Works on a copy because a component's change handler may link or unlink others, which would
    // disturb the loop. The dispatcher's own event fires after all of them have switched.
    const auto links = links_;
    for (TsiLang* lang : links)
        lang->SetActiveLanguage(language);
    Fire(this, OnLanguageChanged);
}

void TsiLangDispatcher::Link(TsiLang* lang) {
    // Linking twice keeps one place, so a component is switched once per change.
    if (std::find(links_.begin(), links_.end(), lang) == links_.end()) links_.push_back(lang);
}

void TsiLangDispatcher::Unlink(TsiLang* lang) {
    std::erase(links_, lang);
}

// Translation component

TsiLang::~TsiLang() {
    BeginDestroy();
    if (dispatcher_) dispatcher_->Unlink(this);
}

void TsiLang::SetLangDispatcher(TsiLangDispatcher* dispatcher) {
    if (dispatcher == dispatcher_) return;
    // The old dispatcher must let go before the pointer is replaced. Passing null just detaches,
    // keeping the current language and texts.
    if (dispatcher_) dispatcher_->Unlink(this);
    dispatcher_ = dispatcher;
    if (dispatcher_) {
        dispatcher_->Link(this);
        SetActiveLanguage(dispatcher_->ActiveLanguage());
    }
}

void TsiLang::SetActiveLanguage(int language) {
    // There is no upper limit here: a number beyond an entry's texts is handled by the fall-back
    // in Text.
    if (language < 1) language = 1;
    activeLanguage_ = language;
    Apply();
    Fire(this, OnChangeLanguage);
}

void TsiLang::Add(std::string componentName, std::string property, std::vector<std::string> texts) {
    // Names match regardless of case, and adding the same pair again replaces its texts.
    for (auto& e : entries_)
        if (SameText(e.component, componentName) && SameText(e.property, property)) {
            e.texts = std::move(texts);
            return;
        }
    entries_.push_back({std::move(componentName), std::move(property), std::move(texts)});
}

const TsiLang::Entry* TsiLang::Find(std::string_view component, std::string_view property) const {
    for (const auto& e : entries_)
        if (SameText(e.component, component) && SameText(e.property, property)) return &e;
    return nullptr;
}

std::string TsiLang::Text(std::string_view componentName, std::string_view property, int language) const {
    const Entry* e = Find(componentName, property);
    if (!e || e->texts.empty()) return {};
    const auto i = static_cast<size_t>(language - 1);
    // With the texts A, empty and C, language 3 gives C, while 2 and 4 both give A. Testing
    // language first keeps 0 from being used as a wrapped index.
    if (language >= 1 && i < e->texts.size() && !e->texts[i].empty()) return e->texts[i];
    return e->texts.front();
}

void TsiLang::Apply() {
    TComponent* form = Owner();
    if (!form) return;
    for (const auto& e : entries_) {
        // An entry may name the owner itself or a component it owns. Unknown names are skipped.
        TComponent* target = SameText(form->Name(), e.component) ? form : form->FindComponent(e.component);
        if (!target) continue;
        const std::string text = Text(e.component, e.property, activeLanguage_);
        // An empty text leaves the property as it is instead of blanking it.
        if (text.empty()) continue;
        for (const auto& setter : Setters())
            if (setter(target, e.property, text)) break;
    }
}
