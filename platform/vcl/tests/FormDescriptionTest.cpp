/*
 * Builds forms from plain data and checks that the result matches what was described. BuildForm
 * takes a form, a description whose property values are text, and a table that maps handler names
 * to callables. It can run again on the same form, which is how a descendant changes what it
 * inherited. Names, kinds and values are looked up in the declared classes, and whatever cannot be
 * resolved raises EFormDescription. Libraries can add classes of their own to those declarations.
 */
#include "vcl/FormDescription.h"
#include "VclFixture.h"
#include "vcl/ComponentClasses.h"
#include "vcl/Menus.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include <tuple>

namespace {
class FormDescription : public VclFixture {};

// The form's PopupMenu property names a component that is listed further down, so such references
// can only be resolved once the components exist. Both the button and the menu item use the same
// handler name.
const TFormDescription kBase = {
    .Name = "F_Base",
    .Caption = "Base",
    .ClientWidth = 300,
    .ClientHeight = 200,
    .Properties = {{"KeyPreview", "True"}, {"PopupMenu", "PopupMenu1"}, {"Position", "poScreenCenter"}},
    .Handlers = {{"OnShow", "FormShow"}},
    .Components = {
        {.Kind = "TPanel",
         .Name = "Panel1",
         .Bounds = TBounds{0, 0, 300, 37},
         .Properties = {{"Align", "alTop"}, {"Color", "clWhite"}}},
        {.Kind = "TSpeedButton",
         .Name = "B_Sair",
         .Parent = "Panel1",
         .Caption = "&Sair",
         .Hint = "Fechar a tela",
         .Bounds = TBounds{0, 5, 67, 26},
         .Properties = {{"Flat", "True"}, {"Font.Style", "[fsBold]"}, {"Font.Color", "clNavy"}},
         .Handlers = {{"OnClick", "B_SairClick"}}},
        {.Kind = "TPopupMenu", .Name = "PopupMenu1"},
        {.Kind = "TMenuItem",
         .Name = "Sair1",
         .Parent = "PopupMenu1",
         .Caption = "&Sair",
         .Properties = {{"ShortCut", "Ctrl+Del"}},
         .Handlers = {{"OnClick", "B_SairClick"}}},
    }};
} // namespace

TEST_F(FormDescription, BuildsComponentsSetsPropertiesAndBindsHandlersByName) {
    TForm form(app.get());
    int clicks = 0, shows = 0;
    // The keys must match the handler names in the description, and each callable must have the
    // type its event expects.
    THandlerTable handlers = {{"B_SairClick", TNotifyEvent([&](TObject*) { ++clicks; })},
                              {"FormShow", TNotifyEvent([&](TObject*) { ++shows; })}};
    BuildForm(form, kBase, handlers);
    EXPECT_EQ(form.Name(), "F_Base");
    EXPECT_EQ(form.Caption(), "Base");
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_TRUE(form.KeyPreview);
    auto* button = DescribedComponent<TSpeedButton>(form, "B_Sair");
    EXPECT_EQ(button->Parent(), DescribedComponent<TPanel>(form, "Panel1"));
    EXPECT_EQ(button->Hint, "Fechar a tela");
    EXPECT_EQ(std::make_tuple(button->Left, button->Top, button->Width, button->Height),
              std::make_tuple(0, 5, 67, 26));
    EXPECT_TRUE(button->Flat);
    EXPECT_TRUE(button->Font.Style.Contains(fsBold));
    EXPECT_EQ(button->Font.Color, clNavy);
    EXPECT_EQ(DescribedComponent<TPanel>(form, "Panel1")->Color, clWhite);
    auto* item = DescribedComponent<TMenuItem>(form, "Sair1");
    // Naming the popup menu as parent puts the item under the menu's root item, since a menu
    // item's parent is another item and not the menu.
    EXPECT_EQ(item->Parent(), DescribedComponent<TPopupMenu>(form, "PopupMenu1")->Items());
    EXPECT_EQ(item->ShortCut, TextToShortCut("Ctrl+Del"));
    EXPECT_EQ(form.PopupMenu()->Name(), "PopupMenu1");
    button->Click();
    item->Click();
    // One click came from the button and one from the menu item, both through the single table
    // entry.
    EXPECT_EQ(clicks, 2);
    form.Show();
    EXPECT_EQ(shows, 1);

    // A descendant's description changes an inherited component and adds its own.
    BuildForm(form,
              {.Caption = "Descendente",
               .Components = {{.Name = "B_Sair", .Caption = "&Fechar", .Properties = {{"Enabled", "False"}}},
                              {.Kind = "TLabel", .Name = "Label1", .Parent = "Panel1", .Caption = "Rótulo"}}},
              handlers);
    // An entry without a Kind refers to a component that already exists. The button pointer taken
    // before the second build still serves, because the component is changed in place and not
    // created again.
    EXPECT_EQ(form.Caption(), "Descendente");
    EXPECT_EQ(button->Caption(), "&Fechar");
    EXPECT_FALSE(button->Enabled());
    EXPECT_EQ(DescribedComponent<TControl>(form, "Label1")->Caption(), "Rótulo");
}

TEST_F(FormDescription, ADescriptionNamingWhatDoesNotExistIsRefused) {
    // Two handlers with different signatures, so that a name which exists but has the wrong type
    // can be told from a name which is missing.
    const THandlerTable handlers = {{"Click", TNotifyEvent([](TObject*) {})},
                                    {"Key", TKeyPressEvent([](TObject*, TKeyChar&) {})}};
    // Each row breaks one rule and is otherwise valid, so a refusal can only come from that rule.
    // Keep new rows to a single mistake.
    const std::vector<TComponentDescription> bad[] = {
        {{.Kind = "TNaoExiste", .Name = "X1"}},
        {{.Kind = "TPanel", .Name = "X1", .Properties = {{"NaoExiste", "1"}}}},
        {{.Kind = "TPanel", .Name = "X1", .Properties = {{"Align", "alMeio"}}}},
        {{.Kind = "TPanel", .Name = "X1", .Properties = {{"Flat", "True"}}}}, // not a panel's property
        {{.Kind = "TPanel", .Name = "X1", .Parent = "NaoExiste"}},
        {{.Kind = "TPanel", .Name = "X1", .Handlers = {{"OnClick", "NaoExiste"}}}},
        {{.Kind = "TPanel", .Name = "X1", .Handlers = {{"OnClick", "Key"}}}}, // the wrong kind of handler
        {{.Kind = "TPanel", .Name = "X1"}, {.Kind = "TPanel", .Name = "X1"}},
        {{.Name = "NaoHerdado", .Caption = "x"}},
        {{.Kind = "TMenuItem", .Name = "X1", .Parent = "SemMenu"}},
    };
    for (const auto& components : bad) {
        // The rows reuse the name X1, and a duplicate name is itself refused, so each row needs a
        // form of its own.
        TForm form(app.get());
        EXPECT_THROW(BuildForm(form, {.Components = components}, handlers), EFormDescription)
            << components[0].Name;
    }
}

class TTestePainel : public TPanel {
    using TPanel::TPanel;
    // Matches the name given to DeclareClass, so the object and its declaration agree on what the
    // class is called.
    std::string ClassName() const override { return "TTestePainel"; }
};

TEST_F(FormDescription, OtherLibrariesDeclareTheirOwnClasses) {
    // Registers the class on top of TPanel with one numeric property, kept in the Tag it inherits
    // and with 0 as its default. After this the Kind can be used like a built-in one.
    DeclareClass(ClassOf<TTestePainel>("TTestePainel", "TPanel", "vcl/Panel.h")
                     .With(Number("Numero", &TComponent::Tag, 0)));
    TForm form(app.get());
    BuildForm(form, {.Components = {{.Kind = "TTestePainel", .Name = "P1", .Properties = {{"Numero", "7"}}}}},
              {});
    EXPECT_EQ(DescribedComponent<TPanel>(form, "P1")->Tag, 7);
    // The name without a Kind finds the P1 built above; the value is refused because it is a word
    // and not digits.
    EXPECT_THROW(BuildForm(form, {.Components = {{.Name = "P1", .Properties = {{"Numero", "sete"}}}}}, {}),
                 EFormDescription);
}

// What each class declares as a property's default is what a new component of it has.
TEST_F(FormDescription, DeclaredDefaultsAreThoseOfANewComponent) {
    TForm form(app.get());
    int checked = 0;
    for (const TClassDeclaration* cls : DeclaredClasses()) {
        // Classes that cannot be created on their own have nothing to compare. Their properties
        // are still reached through the base chain of the classes that can.
        if (!cls->Create) continue;
        TComponent* c = cls->Create(&form);
        // Walks from the class to its bases. The lookup in the condition keeps only the
        // declaration that the class itself resolves to, so a default redeclared in a descendant
        // replaces the base's and the base's is not checked against it.
        for (const TClassDeclaration* d = cls; d; d = FindClassDeclaration(d->Base))
            for (const auto& p : d->Properties)
                if (p.Get && !p.Default.empty() && FindDeclaredProperty(cls->Name, p.Name) == &p) {
                    EXPECT_EQ(p.Get(*c), p.Default) << cls->Name << "." << p.Name;
                    ++checked;
                }
    }
    // The loops would pass without comparing anything if no class were declared; this demands at
    // least 51 real comparisons.
    EXPECT_GT(checked, 50);
}
