/*
 * Builds a browse form and its detail form from descriptions, and prepares the in-memory database
 * their tests run on. The browse form owns the query; its new, alter and delete handlers each
 * create a short-lived detail form and hand it that query. SetUp must run first, because each
 * helper query finds its database by the name Data_Base registered there. The helpers then seed
 * rows, switch the session user and read results back through queries of their own.
 */
#include "TestForms.h"
#include "db/Database.h"
#include "vcl/Create.h"

namespace {
// Lets a unique_ptr release the form through Free instead of delete, also when an exception leaves
// the handler.
struct FreeComponent {
    void operator()(TComponent* c) const { c->Free(); }
};
using DetailPtr = std::unique_ptr<TF_TesteDetalhe, FreeComponent>;
} // namespace

TF_TesteDetalhe::TF_TesteDetalhe(TComponent* owner) : TF_DetailGrid2(owner) {
    BuildForm(
        *this,
        {.Name = "F_TesteDetalhe",
         .Caption = "Item",
         .Components =
             {
                 {.Kind = "TDataSource", .Name = "DS_Detalhe"},
                 {.Kind = "TDBEdit",
                  .Name = "E_NOME",
                  .Bounds = TBounds{8, 48, 200, 21},
                  .Properties = {{"DataSource", "DS_Detalhe"}, {"DataField", "NOME"}, {"TabOrder", "0"}}},
                 {.Kind = "TDBEdit",
                  .Name = "E_VALOR",
                  .Bounds = TBounds{8, 76, 100, 21},
                  .Properties = {{"DataSource", "DS_Detalhe"}, {"DataField", "VALOR"}, {"TabOrder", "1"}}},
                 {.Kind = "TMemo",
                  .Name = "M_Obs",
                  .Bounds = TBounds{8, 104, 200, 40},
                  .Properties = {{"TabOrder", "2"}}},
                 {.Kind = "TDBGrid",
                  .Name = "Grid_Filhos",
                  .Bounds = TBounds{220, 48, 300, 150},
                  .Properties = {{"DataSource", "DS_Detalhe"},
                                 {"TabOrder", "3"},
                                 {"PopupMenu", "PopupMenu2"}}},
             }},
        Handlers());
    // The member pointers have no value until these lookups run, so nothing may use them earlier.
    // Each name must match the one in the description above.
    DS_Detalhe = DescribedComponent<TDataSource>(*this, "DS_Detalhe");
    E_NOME = DescribedComponent<TDBEdit>(*this, "E_NOME");
    E_VALOR = DescribedComponent<TDBEdit>(*this, "E_VALOR");
    M_Obs = DescribedComponent<TMemo>(*this, "M_Obs");
    Grid_Filhos = DescribedComponent<TDBGrid>(*this, "Grid_Filhos");
}

// The dataset and the first field are set before the base handler runs, so it already finds them
// in place. MainTable must have been assigned by then.
void TF_TesteDetalhe::FormShow(TObject* sender) {
    ++Shows;
    DS_Detalhe->SetDataSet(MainTable);
    FirstTabField = E_NOME;
    TF_DetailGrid2::FormShow(sender);
}

TF_TesteBrowse::TF_TesteBrowse(TComponent* owner) : TF_EntryGrid2(owner) {
    // Works on a local copy of the handler table. Both additions must be in it before BuildForm,
    // since the description refers to them by these names.
    THandlerTable handlers = Handlers();
    handlers.emplace("B_NovoClick", TNotifyEvent([this](TObject* s) { B_NovoClick(s); }));
    handlers.emplace("OnCliqueTitulo", TDBGridClickEvent([this](TColumn* c) { OnCliqueTitulo(c); }));
    // The update statement finds the row by the key's old value and leaves out ID and GRUPO, so
    // edits to those two columns are not written.
    BuildForm(
        *this,
        {.Name = "F_TesteBrowse",
         .Caption = "Itens",
         .Components =
             {
                 {.Name = "B_Novo", .Handlers = {{"OnClick", "B_NovoClick"}}},
                 {.Name = "B_Print", .Properties = {{"Enabled", "True"}}},
                 {.Kind = "TUpdateSQL",
                  .Name = "Upd_Teste",
                  .Properties = {{"ModifySQL", "UPDATE KARVO.TESTE_ITEM SET NOME = :NOME, DATA = :DATA, "
                                               "VALOR = :VALOR WHERE ID = :OLD_ID"},
                                 {"InsertSQL", "INSERT INTO KARVO.TESTE_ITEM (ID, NOME, DATA, VALOR, GRUPO) "
                                               "VALUES (:ID, :NOME, :DATA, :VALOR, :GRUPO)"},
                                 {"DeleteSQL", "DELETE FROM KARVO.TESTE_ITEM WHERE ID = :OLD_ID"}}},
                 {.Kind = "TQuery",
                  .Name = "Q_Teste",
                  .Properties = {{"DatabaseName", "Data_Base"},
                                 {"CachedUpdates", "True"},
                                 {"UpdateObject", "Upd_Teste"},
                                 {"SQL", "SELECT ID, NOME, DATA, VALOR, GRUPO FROM KARVO.TESTE_ITEM\n"
                                         "WHERE GRUPO = :GRUPO\nORDER BY ID"}}},
                 {.Kind = "TDataSource", .Name = "DS_Teste", .Properties = {{"DataSet", "Q_Teste"}}},
                 {.Kind = "TDBGrid",
                  .Name = "Grid_Teste",
                  .Bounds = TBounds{0, 37, 630, 304},
                  .Properties = {{"Align", "alClient"}, {"DataSource", "DS_Teste"}},
                  .Handlers = {{"OnTitleClick", "OnCliqueTitulo"}}},
             }},
        handlers);
    Q_Teste = DescribedComponent<TQuery>(*this, "Q_Teste");
    Upd_Teste = DescribedComponent<TUpdateSQL>(*this, "Upd_Teste");
    DS_Teste = DescribedComponent<TDataSource>(*this, "DS_Teste");
    Grid_Teste = DescribedComponent<TDBGrid>(*this, "Grid_Teste");
}

void TF_TesteBrowse::FormCreate(TObject* sender) {
    TF_EntryGrid2::FormCreate(sender);
    MainTable = Q_Teste;
    // The query needs its group before it opens. With 1 it selects IDs 1 to 3 of the seeded rows
    // and leaves out DORA, who is in group 2.
    Q_Teste->ParamByName("GRUPO").SetAsInteger(1);
    // New rows take the next key and the group of the screen.
    Q_Teste->OnNewRecord = [this](TDataSet* ds) {
        // Numbering starts at 100, clear of the seeded keys 1 to 4. A number is used up as soon as
        // a record is begun, so cancelling the first one still makes the next 101.
        ds->FieldByName("ID")->SetAsInteger(NextId++);
        ds->FieldByName("GRUPO")->SetAsInteger(1);
    };
}

void TF_TesteBrowse::B_NovoClick(TObject*) {
    ++NovoClicks;
    // The detail form lives only for this call and is freed on return, so nothing may keep a
    // pointer to it.
    DetailPtr detail(NewComponent<TF_TesteDetalhe>(this));
    detail->NovoRegistro(Q_Teste);
}

void TF_TesteBrowse::B_AlteraClick(TObject* sender) {
    // The base handler goes first; if it throws, no detail form is created.
    TF_EntryGrid2::B_AlteraClick(sender);
    DetailPtr detail(NewComponent<TF_TesteDetalhe>(this));
    detail->AlteraRegistro(Q_Teste);
}

void TF_TesteBrowse::B_ExcluiClick(TObject* sender) {
    TF_EntryGrid2::B_ExcluiClick(sender);
    DetailPtr detail(NewComponent<TF_TesteDetalhe>(this));
    detail->ExcluiRegistro(Q_Teste);
}

void FrameworkFixture::SetUp() {
    host = OpenDemoMemoryDatabase();
    library = std::make_unique<TDatabase>();
    library->SetDatabaseName("Data_Base");
    // The library database works on the host's handle, so host has to outlive it. The member order
    // ensures this: library is declared after host and destroyed before it.
    library->SetHandle(host->Handle());
    app = std::make_unique<TApplication>();
    app->Title = "Teste";
    Application = app.get();
    Exec("CREATE TABLE \"KARVO.TESTE_ITEM\" (ID NUMBER(10) NOT NULL PRIMARY KEY, NOME VARCHAR2(40), DATA "
         "DATE, "
         "VALOR NUMBER(12,2), GRUPO NUMBER(5))");
    // The three rows of group 1 sort differently by column: by ID CARLOS, ANA, BRUNO; by NOME ANA,
    // BRUNO, CARLOS; by VALOR CARLOS (5), BRUNO (12.5), ANA (20). A sort of VALOR as text would
    // put 12.5 before 20 and 5, and so show up.
    Exec("INSERT INTO KARVO.TESTE_ITEM (ID, NOME, DATA, VALOR, GRUPO) VALUES (1, 'CARLOS', "
         "TO_DATE('31/12/2024', 'DD/MM/YYYY'), 5, 1)");
    Exec("INSERT INTO KARVO.TESTE_ITEM (ID, NOME, DATA, VALOR, GRUPO) VALUES (2, 'ANA', "
         "TO_DATE('15/01/2024', 'DD/MM/YYYY'), 20, 1)");
    Exec("INSERT INTO KARVO.TESTE_ITEM (ID, NOME, DATA, VALOR, GRUPO) VALUES (3, 'BRUNO', "
         "TO_DATE('01/06/2024', 'DD/MM/YYYY'), 12.5, 1)");
    Exec("INSERT INTO KARVO.TESTE_ITEM (ID, NOME, DATA, VALOR, GRUPO) VALUES (4, 'DORA', NULL, 7, 2)");
    Exec("INSERT INTO KARVO.PERMISSAO_TELA (USUARIO, TELA, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES "
         "('ADMIN', 'TESTE_ITEM', 0, 0, 0)");
    // The three users cover no flag set, two set and all three set.
    Exec("INSERT INTO KARVO.PERMISSAO_TELA (USUARIO, TELA, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES "
         "('LEITOR', 'TESTE_ITEM', 0, 1, 1)");
    Exec("INSERT INTO KARVO.PERMISSAO_TELA (USUARIO, TELA, NO_INSERT, NO_UPDATE, NO_DELETE) VALUES "
         "('CONSULTA', 'TESTE_ITEM', 1, 1, 1)");
    Exec("BEGIN KARVO.PKG_KARVO.SET_TELA('TESTE_ITEM'); END;");
    SetUser("ADMIN");
}

void FrameworkFixture::TearDown() {
    // Destroys the application, and with it the forms it owns, while both databases still exist.
    // The global pointer is cleared afterwards so that it does not dangle.
    app.reset();
    Application = nullptr;
}

void FrameworkFixture::Exec(const std::string& sql) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText(sql);
    q.ExecSQL();
}

// The condition is pasted in as SQL, so text values need their own quotes. COUNT yields one row
// even when nothing matches, which is why the field is read without an empty check.
int FrameworkFixture::Count(const std::string& where) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT COUNT(*) FROM KARVO.TESTE_ITEM WHERE " + where);
    q.Open();
    return q.Fields()[0]->AsInteger();
}

// Uses a separate query, so changes still waiting in the browse query's cached updates do not show
// here.
std::string FrameworkFixture::Nome(int id) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.SetText("SELECT NOME FROM KARVO.TESTE_ITEM WHERE ID = :ID");
    q.ParamByName("ID").SetAsInteger(id);
    q.Open();
    return q.IsEmpty() ? "<none>" : q.Fields()[0]->AsString();
}

void FrameworkFixture::SetUser(const std::string& user) {
    Exec("BEGIN KARVO.PKG_KARVO.SET_USUARIO('" + user + "'); END;");
}

// The application owns the form: callers must not free it, and the pointer is good until TearDown.
TF_TesteBrowse* FrameworkFixture::NewBrowse() {
    auto* browse = NewComponent<TF_TesteBrowse>(app.get());
    browse->Show();
    return browse;
}

std::vector<std::string> FrameworkFixture::Names(TDataSet* ds) {
    std::vector<std::string> names;
    // Starts from the first row whatever the current position and leaves the dataset at its end.
    // An empty dataset gives an empty list.
    for (ds->First(); !ds->Eof(); ds->Next())
        names.push_back(ds->FieldByName("NOME")->AsString());
    return names;
}
