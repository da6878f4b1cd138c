/*
 * Drives the data-aware editors through a simulated user and compares their text with the field
 * beneath. The tests pin down when each editor writes: the spin edit and the lookup on every
 * change, the radio group, date and memo when focus leaves. Each one binds its editor to the
 * fixture's source before showing the form, and starts on record 10.
 */
#include "GridFixture.h"
#include "grid/cxDateEdit.h"
#include "grid/cxLookupComboBox.h"
#include "grid/cxMemo.h"
#include "grid/cxRadioGroup.h"
#include "grid/cxSpinEdit.h"
#include "vcl/Edit.h"

using EditorsTest = GridFixture;

TEST_F(EditorsTest, ASpinEditKeepsItsBoundsAndWritesEveryChangeToTheFieldAtOnce) {
    auto* spin = Place<TcxDBSpinEdit>("edtMaximoParcelas");
    spin->Properties().MinValue = 1;
    spin->Properties().MaxValue = 12;
    spin->DataBinding().SetDataSource(source);
    spin->DataBinding().SetDataField("PARCELAS");
    Place<TEdit>("Other");
    form->Show();
    EXPECT_EQ(spin->Text(), "2");

    TSimulatedUser user(*form);
    user.Focus("edtMaximoParcelas").Press(VK_UP);
    EXPECT_EQ(Field("PARCELAS"), "3");
    EXPECT_EQ(query->State(), dsEdit);
    // Text and field part ways while the user types: 13 is above MaxValue, so the field gets 12 at
    // once, but the box keeps 13 until focus moves to Other.
    user.EnterText("edtMaximoParcelas", "13");
    EXPECT_EQ(Field("PARCELAS"), "12"); // written while typing, bounded
    EXPECT_EQ(spin->Text(), "13");
    user.Focus("Other");
    EXPECT_EQ(spin->Text(), "12");
    // Below MinValue the field is raised to 1, and a further step down leaves it there.
    user.EnterText("edtMaximoParcelas", "0");
    EXPECT_EQ(Field("PARCELAS"), "1");
    UserSpin(spin, -1);
    EXPECT_EQ(Field("PARCELAS"), "1");

    spin->Properties().ReadOnly = true;
    UserSpin(spin, 1);
    EXPECT_EQ(Field("PARCELAS"), "1");
}

TEST_F(EditorsTest, ARadioGroupsChoiceFiresItsEventsAndReachesTheFieldWhenLeft) {
    auto* group = Place<TcxDBRadioGroup>("AdrockDBRadioGroup1");
    // Item order gives the indexes used below: CO is 0, CA is 1, CT is 2. The first record holds
    // CO, hence index 0 once shown.
    for (auto [caption, value] : {std::pair{"Cobrança", "CO"}, {"Carteira", "CA"}, {"Cartão", "CT"}})
        group->Properties().AddItem(caption, value);
    group->DataBinding().SetDataSource(source);
    group->DataBinding().SetDataField("TIPO");
    Place<TEdit>("Other");
    std::vector<std::string> events;
    group->Properties().OnChange = [&](TObject*) {
        events.push_back("change " + std::to_string(group->ItemIndex()));
    };
    group->OnClick = [&](TObject*) { events.push_back("click"); };
    form->Show();
    EXPECT_EQ(group->ItemIndex(), 0);

    TSimulatedUser(*form).Choose("AdrockDBRadioGroup1", 2);
    EXPECT_EQ(query->State(), dsEdit);
    // Choosing puts the query in edit state, yet the field keeps CO until the group loses focus.
    EXPECT_EQ(Field("TIPO"), "CO");
    TSimulatedUser(*form).Focus("Other");
    EXPECT_EQ(Field("TIPO"), "CT");
    EXPECT_EQ(events, (std::vector<std::string>{"change 2", "click"}));

    // Cancel drops the pending CT, then Next reaches record 20, whose CA checks item 1.
    query->Cancel();
    query->Next(); // the field moving the check fires nothing
    EXPECT_EQ(group->ItemIndex(), 1);
    EXPECT_EQ(events.size(), 2u);
    // Setting the index from code raises both change and click, taking the count from 2 to 4.
    group->SetItemIndex(0); // code does
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(EditorsTest, ALookupComboBoxShowsTheListTextAndStoresTheChosenKey) {
    auto* tipos = new TQuery(form);
    tipos->DatabaseName = "Data_Base";
    // Sorted by key, the list runs CA, CO, CT, so choice 2 below is Cartão.
    tipos->SQL.SetText("SELECT * FROM TIPO ORDER BY CODIGO");
    tipos->Open();
    auto* tiposSource = new TDataSource(form);
    tiposSource->SetDataSet(tipos);
    auto* lookup = Place<TcxDBLookupComboBox>("cxDBLookupComboBox1");
    lookup->Properties().SetListSource(tiposSource);
    lookup->Properties().KeyFieldNames = "CODIGO";
    lookup->Properties().ListFieldNames = "DESCRICAO";
    lookup->DataBinding().SetDataSource(source);
    lookup->DataBinding().SetDataField("TIPO");
    int changes = 0;
    lookup->Properties().OnChange = [&](TObject*) { ++changes; };
    form->Show();
    EXPECT_EQ(lookup->Text(), "Cobrança");
    EXPECT_EQ(lookup->ListTexts(), (std::vector<std::string>{"Carteira", "Cobrança", "Cartão"}));

    // The key is stored without leaving the box, unlike the radio group's value.
    TSimulatedUser(*form).Choose("cxDBLookupComboBox1", 2);
    EXPECT_EQ(Field("TIPO"), "CT");
    EXPECT_EQ(lookup->Text(), "Cartão");
    EXPECT_EQ(changes, 1);

    lookup->SetEditValue("CA"); // positions the box only
    EXPECT_EQ(lookup->Text(), "Carteira");
    EXPECT_EQ(Field("TIPO"), "CT");
}

TEST_F(EditorsTest, DateAndMemoEditorsFollowPropertiesReadOnlyAndWriteWhenLeft) {
    auto* date = Place<TcxDBDateEdit>("cxDBDateEdit1");
    date->DataBinding().SetDataSource(source);
    date->DataBinding().SetDataField("INICIO");
    auto* memo = Place<TcxDBMemo>("cxDBMemo1");
    memo->DataBinding().SetDataSource(source);
    memo->DataBinding().SetDataField("DESCRICAO");
    form->Show();
    TSimulatedUser user(*form);
    // Moving to the memo is what writes the date. It also leaves the memo focused for the typing
    // below.
    user.EnterText("cxDBDateEdit1", "31/12/2024").Focus("cxDBMemo1");
    EXPECT_EQ(query->FieldByName("INICIO")->AsDateTime(), EncodeDate(2024, 12, 31));
    EXPECT_EQ(date->Text(), "31/12/2024");

    memo->Properties().ReadOnly = true;
    user.Type("x");
    EXPECT_EQ(memo->Text(), "Ferramentas");
    // A date that cannot be parsed keeps the date editor active and shows one message.
    user.EnterText("cxDBDateEdit1", "31/02/2024").Focus("cxDBMemo1"); // no such date
    EXPECT_EQ(form->ActiveControl(), date);
    EXPECT_EQ(driver.Messages().size(), 1u);
}
