#pragma once
// The language dispatcher of a module: the languages (numbered from 1) and the active one. Setting
// the active language switches every translation component linked to it.
#include "rtl/Component.h"
#include "vcl/Events.h"
#include <string>
#include <vector>

class TsiLang;

class TsiLangDispatcher : public TComponent {
  public:
    explicit TsiLangDispatcher(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TsiLangDispatcher() override;
    std::string ClassName() const override { return "TsiLangDispatcher"; }

    int NumOfLanguages() const { return static_cast<int>(langNames_.size()); }
    // Keeps the names of the languages that remain; new ones are named "Language n".
    void SetNumOfLanguages(int n);
    // Languages are numbered from 1.
    std::string LangName(int language) const;
    void SetLangName(int language, std::string name);
    // The languages in order, replacing those before.
    void SetLangNames(std::vector<std::string> names) { langNames_ = std::move(names); }

    int ActiveLanguage() const { return activeLanguage_; }
    // A number outside 1..NumOfLanguages selects language 1.
    void SetActiveLanguage(int language);
    TNotifyEvent OnLanguageChanged;

    int LinkCount() const { return static_cast<int>(links_.size()); }

  private:
    friend class TsiLang;
    void Link(TsiLang* lang);
    void Unlink(TsiLang* lang);
    std::vector<std::string> langNames_;
    int activeLanguage_ = 1;
    std::vector<TsiLang*> links_;
};
