/*
 * Checks that a localizer reads languages from sectioned text and that the active language
 * replaces the grid's built-in texts, which return once it is deactivated.
 */
#include "grid/cxGrid.h"
#include "grid/cxLocalizer.h"
#include "rtl/Exceptions.h"
#include <gtest/gtest.h>

namespace {
// Covers the awkward input: a byte order mark, both comment signs, a key before any section,
// spaces around the equals sign and a value that contains another one.
const char* kFile = "\xEF\xBB\xBF; grid texts\r\n"
                    "scxGridGroupByBoxCaption=ignored before any section\r\n"
                    "[Português]\r\n"
                    "scxGridGroupByBoxCaption = Arraste um cabeçalho aqui\r\n"
                    "scxGridNoDataInfoText=<Sem dados>\r\n"
                    "\r\n"
                    "[Español]\r\n"
                    "# comment\r\n"
                    "scxGridGroupByBoxCaption=Arrastre un encabezado aquí = agrupar\r\n";
} // namespace

TEST(LocalizerTest, SectionsAreLanguagesAndTheActiveOneTranslatesTheGridsTexts) {
    TcxLocalizer localizer;
    localizer.LoadFromText(kFile);
    ASSERT_EQ(localizer.LanguageCount(), 2);
    EXPECT_EQ(localizer.Languages(0), "Português");
    EXPECT_EQ(localizer.Translate("scxGridNoDataInfoText", "<No data>"), "<No data>"); // not active yet

    TcxGridDBTableView view;
    const std::string builtIn = view.GroupByBoxText();
    // Index 1 is the Spanish section. It has no text for the second key, so the caller's default
    // comes back.
    localizer.SetLanguageIndex(1);
    localizer.SetActive(true);
    EXPECT_EQ(view.GroupByBoxText(), "Arrastre un encabezado aquí = agrupar");
    EXPECT_EQ(localizer.Translate("scxGridNoDataInfoText", "<No data>"),
              "<No data>"); // untranslated in Spanish
    localizer.SetLanguageIndex(0);
    // Keys match whatever their case.
    EXPECT_EQ(localizer.Translate("SCXGRIDNODATAINFOTEXT", "<No data>"), "<Sem dados>");
    // Two languages allow the indexes 0 and 1.
    EXPECT_THROW(localizer.SetLanguageIndex(2), EInvalidOperation);
    localizer.SetActive(false);
    EXPECT_EQ(view.GroupByBoxText(), builtIn);
}

TEST(LocalizerTest, AMissingFileIsAnError) {
    TcxLocalizer localizer;
    EXPECT_THROW(localizer.LoadFromFile("/nonexistent/traducaodevexpress.ini"), Exception);
    // A failed load leaves no languages behind.
    EXPECT_EQ(localizer.LanguageCount(), 0);
}
