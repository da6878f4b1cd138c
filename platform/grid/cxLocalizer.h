#pragma once
// Translations of the grid pack's own texts, loaded from a file; while a localizer is active, its
// language's texts replace the built-in ones (cxGetResourceString).
//
// File format (UTF-8; a byte-order mark is skipped):
//
//     ; a comment (also '#')
//     [Português]
//     scxGridGroupByBoxCaption=Arraste um cabeçalho de coluna aqui para agrupar
//     [Español]
//     scxGridGroupByBoxCaption=Arrastre un encabezado de columna aquí para agrupar
//
// Every section is one language, named by its header and numbered from 0 in file order. Each line
// "name=text" gives the text of one resource: the name is trimmed, the text runs to the end of the
// line as it stands. Lines outside sections, blank lines and lines without '=' are ignored; a name
// given twice in a section keeps its last text.
#include "rtl/Component.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Active localizers translate every grid of the process; they come and go on the forms' thread only
// (asserted).
class TcxLocalizer : public TComponent {
  public:
    explicit TcxLocalizer(TComponent* owner = nullptr) : TComponent(owner) {}
    ~TcxLocalizer() override;
    std::string ClassName() const override { return "TcxLocalizer"; }

    std::string FileName;
    // Raises Exception when the file cannot be read; replaces the languages loaded before.
    void LoadFromFile(const std::string& path);
    void LoadFromText(std::string_view text);

    int LanguageCount() const { return static_cast<int>(languages_.size()); }
    const std::string& Languages(int i) const { return languages_.at(static_cast<size_t>(i)).name; }
    int LanguageIndex() const { return languageIndex_; }
    // Raises EInvalidOperation for an index outside the languages loaded.
    void SetLanguageIndex(int index);
    std::string Language() const { return languageIndex_ >= 0 ? Languages(languageIndex_) : std::string(); }
    bool Active() const { return active_; }
    void SetActive(bool v);

    // The active language's text for `name`; `defaultText` when inactive or untranslated.
    std::string Translate(std::string_view name, std::string_view defaultText) const;

  private:
    struct LanguageTexts {
        std::string name;
        std::map<std::string, std::string> texts;
    };
    std::vector<LanguageTexts> languages_;
    int languageIndex_ = -1;
    bool active_ = false;
};

// A built-in text of the grid pack, translated by the last activated localizer that has it.
std::string cxGetResourceString(std::string_view name, std::string_view defaultText);
