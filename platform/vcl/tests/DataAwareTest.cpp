/*
 * Checks that data-aware controls and their dataset stay in step, in both directions, with a real
 * form over a small SQLite database. The fixture fills two tables and then creates the form, whose
 * controls share one data source on ESPECIE. The tests act as a user would, by typing, pressing
 * keys and clicking, and then compare the control with the field of the current record. The order
 * of setup and teardown matters, because the form's queries need the open database.
 */
#include "VclFixture.h"
#include "db/Database.h"
#include "db/Query.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/Edit.h"

namespace {
// The components are created with the form as owner, so the form frees them and the pointers below
// are only for access.
class TEspecieForm : public TForm {
  public:
    // The data sources come before the first call of Bound, which hands DS_Especie to each
    // control. The queries are opened last, when the controls are in place, and the lookup's query
    // goes first so that its list has rows when the first record arrives.
    explicit TEspecieForm(TComponent* owner) : TForm(owner) {
        Q_Especie = new TQuery(this);
        Q_Especie->DatabaseName = "Data_Base";
        // A posted change stays in the dataset and is not written to the table, so the tests read
        // results from the query.
        Q_Especie->CachedUpdates = true;
        Q_Especie->SQL.SetText("SELECT * FROM ESPECIE ORDER BY ID");
        DS_Especie = new TDataSource(this);
        DS_Especie->SetDataSet(Q_Especie);
        Q_Tipo = new TQuery(this);
        Q_Tipo->DatabaseName = "Data_Base";
        Q_Tipo->SQL.SetText("SELECT CODIGO, DESCRICAO FROM TIPO ORDER BY CODIGO");
        DS_Tipo = new TDataSource(this);
        DS_Tipo->SetDataSet(Q_Tipo);

        DBEdit1 = Bound<TDBEdit>("DBEdit1", "DESCRICAO");
        DBEdit2 = Bound<TDBEdit>("DBEdit2", "MULTA");
        DBCheckBox1 = Bound<TDBCheckBox>("DBCheckBox1", "ATIVO");
        DBCheckBox1->ValueChecked = "1";
        DBCheckBox1->ValueUnchecked = "0";
        DBRadioGroup1 = Bound<TDBRadioGroup>("DBRadioGroup1", "TIPO");
        // Items and Values pair up by position: the button at index 2 shows "Cartão" and stands
        // for the value CT.
        for (const char* item : {"Cobrança", "Carteira", "Cartão"})
            DBRadioGroup1->Items().Add(item);
        for (const char* value : {"CO", "CA", "CT"})
            DBRadioGroup1->Values().Add(value);
        Lookup1 = Bound<TDBLookupComboBox>("Lookup1", "TIPO");
        Lookup1->SetListSource(DS_Tipo);
        Lookup1->KeyField = "CODIGO";
        Lookup1->ListField = "DESCRICAO";
        Other = new TEdit(this);
        Other->SetName("Other");
        Other->SetParent(this);
        Grid = Bound<TDBGrid>("DBGrid1", nullptr);
        // Adds to the options the grid starts with instead of replacing them. Selecting several
        // rows with Ctrl depends on it.
        Grid->Options << dgMultiSelect;
        Q_Tipo->Open();
        Q_Especie->Open();
    }
    // The name is what the simulated user later finds the control by. The requires test drops the
    // field call for a class without SetDataField, so the template also compiles for the grid. The
    // inner test keeps a null field from being turned into a std::string.
    template <class T> T* Bound(const std::string& name, const char* field) {
        auto* c = new T(this);
        c->SetName(name);
        c->SetParent(this);
        c->SetDataSource(DS_Especie);
        if constexpr (requires { c->SetDataField(std::string()); })
            if (field) c->SetDataField(field);
        return c;
    }
    TQuery *Q_Especie, *Q_Tipo;
    TDataSource *DS_Especie, *DS_Tipo;
    TDBEdit *DBEdit1, *DBEdit2;
    TDBCheckBox* DBCheckBox1;
    TDBRadioGroup* DBRadioGroup1;
    TDBLookupComboBox* Lookup1;
    TEdit* Other;
    TDBGrid* Grid;
};

class DataAwareTest : public VclFixture {
  protected:
    // The tables are filled before the form is made, because the form's constructor already opens
    // its queries. The lookup list is ordered CA, CO, CT while the radio buttons stand as CO, CA,
    // CT, so one index means different values in the two controls.
    void SetUp() override {
        VclFixture::SetUp();
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->DriverName = "SQLITE";
        db->Open();
        for (const char* sql : {
                 "CREATE TABLE ESPECIE (ID INTEGER PRIMARY KEY, DESCRICAO VARCHAR2(40), TIPO CHAR(2), "
                 "MULTA NUMBER(15,2), ATIVO NUMBER(1))",
                 "INSERT INTO ESPECIE VALUES (1, 'Boleto', 'CO', 2.5, 1)",
                 "INSERT INTO ESPECIE VALUES (2, 'Carteira', 'CA', NULL, 0)",
                 "INSERT INTO ESPECIE VALUES (3, 'Cartão', 'CT', 0, 1)",
                 "CREATE TABLE TIPO (CODIGO CHAR(2), DESCRICAO VARCHAR2(20))",
                 "INSERT INTO TIPO VALUES ('CA', 'Carteira')",
                 "INSERT INTO TIPO VALUES ('CO', 'Cobrança')",
                 "INSERT INTO TIPO VALUES ('CT', 'Cartão')",
             }) {
            // This local query hides the member q and is gone after each statement; the member is
            // set only once the form exists.
            TQuery q;
            q.DatabaseName = "Data_Base";
            q.SQL.SetText(sql);
            q.ExecSQL();
        }
        form = NewForm<TEspecieForm>("F_Especie");
        q = form->Q_Especie;
    }
    void TearDown() override {
        app.reset(); // the forms' queries go before the database
        db.reset();
        VclFixture::TearDown();
    }
    // Reads the dataset and not the control, which shows whether a text has been written to the
    // field yet.
    std::string Field(const char* name) const { return q->FieldByName(name)->AsString(); }

    std::unique_ptr<TDatabase> db;
    TEspecieForm* form = nullptr;
    TQuery* q = nullptr;
};
} // namespace

TEST_F(DataAwareTest, AnEditWritesItsTextToTheFieldWhenLeftAndEscapeDropsIt) {
    form->Show();
    EXPECT_EQ(form->DBEdit1->Text(), "Boleto");
    TSimulatedUser user(*form);
    user.EnterText("DBEdit1", "Boleto Bancário");
    EXPECT_EQ(q->State(), dsEdit); // typing started the edit
    EXPECT_EQ(Field("DESCRICAO"), "Boleto");
    user.Press(VK_TAB);
    EXPECT_EQ(Field("DESCRICAO"), "Boleto Bancário");

    // Escape puts the field's value back into the edit, so leaving it afterwards has nothing new
    // to write.
    user.EnterText("DBEdit1", "Errado").Press(VK_ESCAPE);
    EXPECT_EQ(form->DBEdit1->Text(), "Boleto Bancário");
    user.Press(VK_TAB);
    EXPECT_EQ(Field("DESCRICAO"), "Boleto Bancário");
}

TEST_F(DataAwareTest, PostingWritesTheTextOfTheFocusedEditAndLeavingWithoutItsHandlerStillWrites) {
    form->Show();
    int exits = 0;
    form->DBEdit1->OnExit = [&](TObject*) { ++exits; };
    TSimulatedUser(*form).EnterText("DBEdit1", "Pendente");
    // The edit still has the focus, so Post itself has to fetch the pending text. Since the focus
    // does not move, OnExit is not run.
    q->Post();
    EXPECT_EQ(Field("DESCRICAO"), "Pendente");

    // Detach the exit handler, take the focus away, run the handler once by hand: the save path of a
    // detail form does this so that the text reaches the field before its own check.
    TSimulatedUser(*form).EnterText("DBEdit1", "Sem handler");
    // The copy keeps the handler callable after the property is cleared. The count stays at 0
    // while the focus leaves and reaches 1 through the direct call alone, yet the field has its
    // text before that call.
    auto handler = form->DBEdit1->OnExit;
    form->DBEdit1->OnExit = nullptr;
    form->SetActiveControl(nullptr);
    EXPECT_EQ(Field("DESCRICAO"), "Sem handler");
    EXPECT_EQ(exits, 0);
    handler(form->DBEdit1);
    form->DBEdit1->OnExit = handler;
    EXPECT_EQ(exits, 1);
}

TEST_F(DataAwareTest, ANumericEditRefusesLettersAndKeepsTheFocusOnTextThatIsNoNumber) {
    form->Show();
    TSimulatedUser user(*form);
    // The letter is refused as it is typed, so "12" remains and the field becomes 12.0.
    user.EnterText("DBEdit2", "1x2");
    EXPECT_EQ(form->DBEdit2->Text(), "12");
    user.Press(VK_TAB);
    EXPECT_DOUBLE_EQ(q->FieldByName("MULTA")->AsFloat(), 12.0);

    // Each character passes on its own, but the whole is no number. Leaving the edit then shows
    // one error and the focus stays put. The count is asserted first, because the next line reads
    // the first message.
    user.EnterText("DBEdit2", "1,2,3").Press(VK_TAB);
    EXPECT_EQ(form->ActiveControl(), form->DBEdit2);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].Kind, mtError);
}

TEST_F(DataAwareTest, ChoicesOfCheckBoxRadioGroupAndLookupEditTheRecord) {
    form->Show();
    EXPECT_TRUE(form->DBCheckBox1->Checked());
    EXPECT_EQ(form->DBRadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(form->Lookup1->Text(), "Cobrança");
    int radioClicks = 0;
    form->DBRadioGroup1->OnClick = [&](TObject*) { ++radioClicks; };

    TSimulatedUser user(*form);
    // The check box goes from 1 to 0 and the third button writes CT. The lookup is bound to the
    // same field TIPO, so it follows without being touched.
    user.Click("DBCheckBox1").Choose("DBRadioGroup1", 2).Focus("Other");
    EXPECT_EQ(Field("ATIVO"), "0");
    EXPECT_EQ(Field("TIPO"), "CT");
    EXPECT_EQ(radioClicks, 1);
    EXPECT_EQ(form->Lookup1->Text(), "Cartão");

    user.Choose("Lookup1", 0); // the list is ordered by code: CA first
    EXPECT_EQ(Field("TIPO"), "CA");
    EXPECT_EQ(form->DBRadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(radioClicks, 1); // the field moving the check is no click

    // Cancel drops the edits first, since moving to another record would post them. Record 2 then
    // shows its stored values, 0 and CA.
    q->Cancel();
    q->Next();
    EXPECT_FALSE(form->DBCheckBox1->Checked());
    EXPECT_EQ(form->Lookup1->Text(), "Carteira");
}

TEST_F(DataAwareTest, AMultiRowSelectionReadsBackAsBookmarksOfTheSelectedRecords) {
    form->Show();
    TDBGrid* grid = form->Grid;
    ASSERT_EQ(grid->Columns().Count(), 5); // one per field
    EXPECT_EQ(grid->Columns()[1]->Title.Caption(), "DESCRICAO");

    // A plain click selects record 1 and Ctrl adds record 3. The last row clicked is also the
    // current record.
    UserClickGridRow(grid, 0);
    UserClickGridRow(grid, 2, {ssCtrl});
    EXPECT_EQ(form->ActiveControl(), grid);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);
    ASSERT_EQ(grid->SelectedRows().Count(), 2);
    std::vector<int> ids;
    for (int i = 0; i < grid->SelectedRows().Count(); ++i) {
        // Going to a bookmark moves the dataset, so the loop ends on record 3. The row check
        // further down relies on that position.
        q->GotoBookmark(grid->SelectedRows()[i]);
        ids.push_back(q->FieldByName("ID")->AsInteger());
        EXPECT_TRUE(grid->SelectedRows().CurrentRowSelected());
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));

    const auto rows = grid->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].Selected);
    EXPECT_FALSE(rows[1].Selected);
    EXPECT_EQ(rows[2].Cells[1], "Cartão");
    EXPECT_TRUE(rows[2].Current); // reading the rows left the dataset where it was

    // The selection goes from records 1 and 3 to 1 alone, then to 1 and 2, so index 1 now leads to
    // record 2.
    UserClickGridRow(grid, 2, {ssCtrl}); // Ctrl toggles off
    UserClickGridRow(grid, 1, {ssCtrl});
    q->GotoBookmark(grid->SelectedRows()[1]);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 2);
    UserClickGridRow(grid, 1); // a plain click keeps only that row
    EXPECT_EQ(grid->SelectedRows().Count(), 1);

    // Reopening the query empties the selection.
    q->Close();
    q->Open();
    EXPECT_EQ(grid->SelectedRows().Count(), 0);
}

TEST_F(DataAwareTest, TitleClicksAndDoubleClicksReachTheGridsHandlers) {
    form->Show();
    TDBGrid* grid = form->Grid;
    std::string titled;
    int doubleClicks = 0;
    grid->OnTitleClick = [&](TColumn* c) { titled = c->FieldName; };
    grid->OnDblClick = [&](TObject*) { ++doubleClicks; };
    // The five default columns give way to this single one, which is why a row has just one cell
    // at the end of the test.
    TColumn* c = grid->Columns().Add(); // the grid's own columns replace the default ones
    c->FieldName = "DESCRICAO";
    c->Title.SetCaption("Descrição");
    c->Title.Alignment = taCenter;
    ASSERT_EQ(grid->Columns().Count(), 1);
    UserClickGridTitle(grid, 0);
    EXPECT_EQ(titled, "DESCRICAO");
    // The double click also moves the dataset to the clicked row: index 1 is the record with ID 2.
    UserDblClickGridRow(grid, 1);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 2);
    EXPECT_EQ(grid->Rows()[1].Cells, std::vector<std::string>{"Carteira"});
}
