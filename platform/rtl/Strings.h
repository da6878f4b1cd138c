#pragma once
// Text lists. Text joins lines with CR LF (every line, the last included, ends with it);
// CommaText and DelimitedText quote as the original does; a list may keep an object per line.
#include "Object.h"
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* sLineBreak = "\r\n";

class TStrings : public TObject {
  public:
    std::string ClassName() const override { return "TStrings"; }
    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& operator[](int i) const;
    const std::string& Strings(int i) const { return (*this)[i]; }
    void SetString(int i, std::string s);
    TObject* Objects(int i) const;
    void SetObject(int i, TObject* o);

    virtual int Add(std::string s);
    int AddObject(std::string s, TObject* o);
    virtual void Insert(int i, std::string s);
    void Delete(int i);
    void Clear();
    void Move(int from, int to);
    virtual int IndexOf(std::string_view s) const; // without regard to case
    int IndexOfObject(const TObject* o) const;
    void Assign(const TStrings& other);
    void AddStrings(const TStrings& other);

    std::string Text() const;
    void SetText(std::string_view text); // splits at CR LF, CR or LF
    std::string CommaText() const { return DelimitedText(','); }
    void SetCommaText(std::string_view text) { SetDelimitedText(text, ','); }
    std::string DelimitedText(char delimiter, char quote = '"') const;
    void SetDelimitedText(std::string_view text, char delimiter, char quote = '"');

    std::string Names(int i) const;
    std::string ValueFromIndex(int i) const;
    std::string Values(std::string_view name) const;
    void SetValue(std::string_view name, std::string_view value); // empty value removes the line
    int IndexOfName(std::string_view name) const;

    void BeginUpdate() { ++updating_; }
    void EndUpdate();
    std::function<void()> OnChange;
    // Counts every change of the lines, those made between BeginUpdate and EndUpdate too: whoever
    // keeps something made from the lines (a joined text) knows whether it still holds.
    uint64_t ChangeCount() const { return changes_; }

    std::vector<std::string> ToVector() const;

  protected:
    void Changed();
    struct Item {
        std::string text;
        TObject* object = nullptr;
    };
    std::vector<Item> items_;

  private:
    int updating_ = 0;
    uint64_t changes_ = 0;
};

enum class TDuplicates { dupIgnore, dupAccept, dupError };

class TStringList : public TStrings {
  public:
    TStringList() = default;
    TStringList(std::initializer_list<std::string> lines);
    std::string ClassName() const override { return "TStringList"; }
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v);
    TDuplicates Duplicates = TDuplicates::dupIgnore;
    bool CaseSensitive = false;

    int Add(std::string s) override;
    void Insert(int i, std::string s) override;
    int IndexOf(std::string_view s) const override;
    bool Find(std::string_view s, int& index) const; // binary search of a sorted list
    void Sort();

  private:
    int Compare(std::string_view a, std::string_view b) const;
    bool sorted_ = false;
};
