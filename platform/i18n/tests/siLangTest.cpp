/*
 * Checks that translations follow the active language, using a form whose components are found by
 * name. MainDispatcher supplies three languages, and DetailForm builds components first and
 * translations second, then links them to the dispatcher. The first test switches languages after
 * linking. The second links after switching, then destroys form and dispatcher in both orders, so
 * neither side may keep a pointer to the other.
 */
#include "i18n/siLang.h"
#include "vcl/CustomForm.h"
#include "vcl/Menus.h"
#include "vcl/SpeedButton.h"
#include <gtest/gtest.h>
#include <memory>

namespace {
// A form as the detail base builds it: menu items and a button, with their translations.
struct DetailForm {
    explicit DetailForm(TsiLangDispatcher* dispatcher) {
        form = std::make_unique<TForm>();
        form->SetName("F_DetailGrid2");
        Novo1 = Item("Novo1", "&Novo");
        Grava1 = Item("Grava1", "&Grava");
        Sair1 = Item("Sair1", "&Sair");
        B_Sair = new TSpeedButton(form.get());
        B_Sair->SetName("B_Sair");
        B_Sair->SetCaption("&Sair");
        lang = new TsiLang(form.get());
        lang->Add("Novo1", "Caption", {"&Novo", "&Nuevo", "&New"});
        lang->Add("Sair1", "Caption", {"&Sair", "&Salir", "E&xit"});
        // Empty texts stand for missing translations, so languages 2 and 3 must show "&Grava"
        // again.
        lang->Add("Grava1", "Caption", {"&Grava", "", ""});
        lang->Add("B_Sair", "Hint", {"Fechar a tela", "Cerrar la pantalla", "Close the screen"});
        lang->Add("F_DetailGrid2", "Caption", {"Detalhe", "Detalle", "Detail"});
        // No component here is named Gone1, so a language switch has to pass over an entry without
        // a target.
        lang->Add("Gone1", "Caption", {"a", "b", "c"});
        lang->SetLangDispatcher(dispatcher);
    }
    TMenuItem* Item(const std::string& name, const std::string& caption) {
        auto* item = new TMenuItem(form.get());
        item->SetName(name);
        item->SetCaption(caption);
        return item;
    }
    std::unique_ptr<TForm> form;
    TMenuItem *Novo1, *Grava1, *Sair1;
    TSpeedButton* B_Sair;
    TsiLang* lang;
};

std::unique_ptr<TsiLangDispatcher> MainDispatcher() {
    auto d = std::make_unique<TsiLangDispatcher>();
    d->SetName("siLangDispatcher_Main");
    d->SetLangNames({"Portuguese", "Spanish", "Spanglish"});
    // The count already is 3, so this keeps the names just set; only the third is then replaced.
    d->SetNumOfLanguages(3);
    d->SetLangName(3, "English");
    return d;
}
} // namespace

TEST(siLangTest, SwitchingTheDispatchersLanguageSwitchesEveryLinkedForm) {
    auto dispatcher = MainDispatcher();
    EXPECT_EQ(dispatcher->LangName(3), "English");
    EXPECT_EQ(dispatcher->ActiveLanguage(), 1);
    DetailForm a(dispatcher.get()), b(dispatcher.get());
    EXPECT_EQ(dispatcher->LinkCount(), 2);

    dispatcher->SetActiveLanguage(3);
    EXPECT_EQ(a.Novo1->Caption(), "&New");
    EXPECT_EQ(b.Sair1->Caption(), "E&xit");
    EXPECT_EQ(a.B_Sair->Hint, "Close the screen");
    EXPECT_EQ(a.B_Sair->Caption(), "&Sair"); // no caption translation given
    EXPECT_EQ(a.form->Caption(), "Detail");
    EXPECT_EQ(a.Grava1->Caption(), "&Grava"); // missing translation: the first language's text

    dispatcher->SetActiveLanguage(2);
    EXPECT_EQ(b.Novo1->Caption(), "&Nuevo");
    dispatcher->SetActiveLanguage(1);
    EXPECT_EQ(a.Sair1->Caption(), "&Sair");
    dispatcher->SetActiveLanguage(7); // outside the languages: the first
    EXPECT_EQ(dispatcher->ActiveLanguage(), 1);
}

TEST(siLangTest, AFormLinkedLaterTakesTheActiveLanguageAndFormsAndDispatchersMayGoFirst) {
    auto dispatcher = MainDispatcher();
    dispatcher->SetActiveLanguage(2);
    {
        DetailForm late(dispatcher.get());
        EXPECT_EQ(late.Novo1->Caption(), "&Nuevo");
        // Text finds the entry whatever the case of the names, and reads language 3 while 2 is
        // active.
        EXPECT_EQ(late.lang->Text("novo1", "caption", 3), "&New");
    }
    // The form went out of scope with its translation component, which must have unlinked itself.
    EXPECT_EQ(dispatcher->LinkCount(), 0);

    DetailForm orphan(dispatcher.get());
    dispatcher.reset();
    EXPECT_EQ(orphan.lang->LangDispatcher(), nullptr);
    // Without a dispatcher the component still switches its own form.
    orphan.lang->SetActiveLanguage(3);
    EXPECT_EQ(orphan.Novo1->Caption(), "&New");
}
