#pragma once
// Popup menus and their items. Items are owned like any component (normally by the form) and hang
// in their menu's item tree; a key reaches an item through its shortcut.
#include "Events.h"
#include "ShortCuts.h"
#include "rtl/Component.h"
#include <string>
#include <string_view>
#include <vector>

class TMenuItem : public TComponent {
  public:
    explicit TMenuItem(TComponent* owner = nullptr);
    ~TMenuItem() override;
    std::string ClassName() const override { return "TMenuItem"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string c) { caption_ = std::move(c); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    bool Checked() const { return checked_; }
    void SetChecked(bool v) { checked_ = v; }
    TShortCut ShortCut = scNone;
    std::string Hint;
    TNotifyEvent OnClick;
    // Runs OnClick when the item is enabled.
    virtual void Click();
    bool IsLine() const { return caption_ == "-"; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int i) const { return items_.at(static_cast<size_t>(i)); }
    TMenuItem* Parent() const { return parent_; }
    int MenuIndex() const;
    void Add(TMenuItem* item);
    void Insert(int index, TMenuItem* item);
    void Remove(TMenuItem* item);
    int IndexOf(const TMenuItem* item) const;
    // The item (this one or below) with that shortcut that can be clicked: enabled, under enabled items.
    TMenuItem* FindShortCut(TShortCut shortCut);

  private:
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    TMenuItem* parent_ = nullptr;
    std::vector<TMenuItem*> items_;
};

class TPopupMenu : public TComponent {
  public:
    explicit TPopupMenu(TComponent* owner = nullptr);
    ~TPopupMenu() override;
    std::string ClassName() const override { return "TPopupMenu"; }

    TMenuItem* Items() { return &items_; }
    const TMenuItem* Items() const { return &items_; }
    bool AutoPopup = true;
    TNotifyEvent OnPopup;
    // Clicks the enabled item with that shortcut; false when there is none.
    bool IsShortCut(TShortCut shortCut);
    // Opens the menu (its OnPopup runs; the user then picks an item through the screen driver).
    void Popup(int x, int y);

  private:
    TMenuItem items_;
};

// A caption with its accelerator marker removed ("&Novo" -> "Novo"; "&&" stands for "&").
std::string StripHotkey(std::string_view caption);
