// The accounting account of the collection type's titles in each head-office company: a grid of
// rows completed through two lookups, each complete row written (with every pending change of the
// grid, in one transaction) as soon as it is posted, and the grid reloaded from the table.
#include "U_Especie_Cobranca_Detalhe.h"
#include "U_Especie_Cobranca_Pesquisa.h"
#include "db/DataSource.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "grid/cxGrid.h"
#include "rtl/Conversions.h"
#include "session/U_KARVO.h"
#include "vcl/Dialogs.h"
#include "vcl/SpeedButton.h"

namespace {

// A statement of the grid's checks; every parameter is a number.
std::unique_ptr<TQuery> Consulta(std::initializer_list<const char*> lines,
                                 std::initializer_list<std::pair<const char*, TField*>> params) {
    auto q = std::make_unique<TQuery>();
    q->DatabaseName = kLibraryDatabase;
    for (const char* line : lines)
        q->SQL.Add(line);
    // A null field clears the parameter instead of sending 0. In SQL a comparison with NULL is
    // never true, so such a check finds no row.
    for (const auto& [name, field] : params)
        if (field->IsNull())
            q->ParamByName(name).Clear();
        else
            q->ParamByName(name).SetAsFloat(field->AsFloat());
    q->Open();
    return q;
}

// Abort raises the VCL's silent exception, so no second message follows and the caller stops at
// this point. That is why callers need no return after a refusal.
[[noreturn]] void Recusa(const std::string& message) {
    MessageDlg(message, mtWarning, {mbOK}, 0);
    Abort();
}

// Null is tested before the number is read. Zero counts as empty too, so a typed 0 is treated like
// a blank cell.
bool Vazio(TField* field) {
    return field->IsNull() || field->AsFloat() == 0;
}

} // namespace

// Connects the two editor columns to the form's methods. The lambdas capture this, so the columns
// may raise these events only while the form exists.
void TF_Especie_Cobranca_Detalhe::BindAccountColumnEvents() {
    auto* empresa = cxGridCCTituloLevel1ContaContTituloEmpresa->PropertiesAs<TcxButtonEditProperties>();
    empresa->OnButtonClick = [this](TObject* s, int i) {
        cxGridCCTituloLevel1ContaContTituloEmpresaPropertiesButtonClick(s, i);
    };
    empresa->OnValidate = [this](TObject* s, Variant& v, std::string& text, bool& error) {
        cxGridCCTituloLevel1ContaContTituloEmpresaPropertiesValidate(s, v, text, error);
    };
    auto* conta = cxGridCCTituloLevel1ContaContTituloContaContabil->PropertiesAs<TcxButtonEditProperties>();
    conta->OnButtonClick = [this](TObject* s, int i) {
        cxGridCCTituloLevel1ContaContTituloContaContabilPropertiesButtonClick(s, i);
    };
    conta->OnValidate = [this](TObject* s, Variant& v, std::string& text, bool& error) {
        cxGridCCTituloLevel1ContaContTituloContaContabilPropertiesValidate(s, v, text, error);
    };
}

// Takes the key from the collection type that is current at each opening, so closing and reopening
// is enough to follow a change of record.
void TF_Especie_Cobranca_Detalhe::Q_Conta_Contabil_TituloBeforeOpen(TDataSet*) {
    Q_Conta_Contabil_Titulo->ParamByName("ID_ESPECIE_COBRANCA")
        .SetAsFloat(MainTable->FieldByName("ID_ESPECIE_COBRANCA")->AsFloat());
}

// The key is drawn when the row is inserted, not when it is posted, so a row cancelled later has
// already used up a sequence number.
void TF_Especie_Cobranca_Detalhe::Q_Conta_Contabil_TituloAfterInsert(TDataSet* DataSet) {
    DataSet->FieldByName("ID_ESPECIE_COBRANCA_CT_CARTAO")
        ->SetAsFloat(NextSequenceValue("KARVO_FIN.SQ_ESPECIE_COBRANCA_CT_CARTAO"));
    DataSet->FieldByName("ID_ESPECIE_COBRANCA")
        ->SetValue(MainTable->FieldByName("ID_ESPECIE_COBRANCA")->Value());
}

// A row is posted only with its company and its account: a posted row is written with the grid's
// next write, and one without its account would be a row no check of the grid sees.
void TF_Especie_Cobranca_Detalhe::Q_Conta_Contabil_TituloBeforePost(TDataSet* DataSet) {
    TField* empresa = DataSet->FieldByName("CODIGO_EMPRESA");
    if (Vazio(empresa)) Recusa("Obrigatório informar Empresa e Conta Contábil!");
    // Tests the account's code, not the number typed in CONTA. The code is filled in only after
    // ValidaContaContabil has found the account, so a number that was never resolved is refused
    // here.
    if (DataSet->FieldByName("CODIGO_CONTA_CONTABIL")->IsNull())
        Recusa("Obrigatório informar Conta Contábil da empresa " + empresa->AsString() + " - " +
               DataSet->FieldByName("RAZAO_SOCIAL")->AsString() + "!");
}

void TF_Especie_Cobranca_Detalhe::Q_Conta_Contabil_TituloAfterPost(TDataSet*) {
    // Posts that happen while a write is running must not start another write or reload the grid
    // underneath it.
    if (writingAccounts_) return;
    AplicaContasContabeis();
    // The order matters: the change log is dropped only after the write succeeded. If the write
    // throws, neither this nor the reload runs, and the pending changes remain.
    Q_Conta_Contabil_Titulo->CommitUpdates();
    RecarregaContasContabeis();
}

void TF_Especie_Cobranca_Detalhe::Q_Conta_Contabil_TituloAfterDelete(TDataSet*) {
    // When several selected rows are deleted this event fires for each of them. With three rows it
    // would write and reload three times in the middle of the deletion, so B_ExcluiClick sets the
    // flag and does both once at the end.
    if (writingAccounts_) return;
    AplicaContasContabeis();
    Q_Conta_Contabil_Titulo->CommitUpdates();
    RecarregaContasContabeis();
}

void TF_Especie_Cobranca_Detalhe::AplicaContasContabeis() {
    TDatabase* db = Q_Conta_Contabil_Titulo->Database();
    // Inside a transaction that is already open, as during the save of the collection type, the
    // changes join it, and commit or rollback is left to whoever started it.
    const bool own = !db->InTransaction();
    // The earlier value is kept, not assumed false, so a call made while the flag is already set
    // does not switch the events back on for its caller.
    const bool writing = writingAccounts_;
    writingAccounts_ = true;
    if (own) db->StartTransaction();
    try {
        Q_Conta_Contabil_Titulo->ApplyUpdates();
        if (own) db->Commit();
    } catch (...) {
        // The flag is restored before the rollback, so a rollback that fails cannot leave the
        // grid's events switched off.
        writingAccounts_ = writing;
        // The transaction state is asked again because a failed commit may already have ended it.
        if (own && db->InTransaction()) db->Rollback();
        throw;
    }
    writingAccounts_ = writing;
}

// Reopening runs the BeforeOpen event, which sets the collection type's key again. Record position
// and changes still pending are lost, so it belongs after a successful write.
void TF_Especie_Cobranca_Detalhe::RecarregaContasContabeis() {
    Q_Conta_Contabil_Titulo->Close();
    Q_Conta_Contabil_Titulo->Open();
}

// An account row refers to the collection type by key, so a type still being edited is saved first
// and then put back into edit. If the save throws, the caller stops too, before it touches the
// grid.
void TF_Especie_Cobranca_Detalhe::GravaEspecieAntes() {
    if (!Editing()) return;
    Grava();
    Altera();
}

void TF_Especie_Cobranca_Detalhe::B_AdicionaClick(TObject*) {
    GravaEspecieAntes();
    cxGridCCTitulo->SetFocus();
    Q_Conta_Contabil_Titulo->Append();
}

void TF_Especie_Cobranca_Detalhe::B_ExcluiClick(TObject*) {
    GravaEspecieAntes();
    // The question comes after the save: answering No deletes no account, but the collection type
    // has been stored by then.
    if (MessageDlg("Deseja excluir registro?", mtConfirmation, mbYesNo) != mrYes) return;
    // The selected rows go in one write, then the grid shows the table again.
    writingAccounts_ = true;
    // The flag is cleared on the error path as well; left set, later posts and deletes in the grid
    // would no longer be written.
    try {
        cxGridCCTituloLevel1ContaContTitulo->DataController().DeleteSelection();
    } catch (...) {
        writingAccounts_ = false;
        throw;
    }
    writingAccounts_ = false;
    AplicaContasContabeis();
    Q_Conta_Contabil_Titulo->CommitUpdates();
    RecarregaContasContabeis();
}

// Offers head offices that have at least one account. A company is left out when FILIAL lists it
// under a different company; a row naming it as its own branch does not count. With rows (1,1) and
// (1,2), company 1 is offered and company 2 is not.
std::string TF_Especie_Cobranca_Detalhe::SQLPesquisaEmpresa() {
    return "SELECT E.CODIGO_EMPRESA \"Codigo Empresa\"\n"
           ",E.RAZAO_SOCIAL \"Razão Social\"\n"
           "FROM KARVO_FIS.EMPRESA E\n"
           "WHERE E.CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA_FILIAL\n"
           "FROM KARVO_FIS.FILIAL\n"
           "WHERE CODIGO_EMPRESA <> CODIGO_EMPRESA_FILIAL)\n"
           "AND EXISTS (SELECT 1\n"
           "FROM KARVO_FIS.CONTA_CONTABIL CC\n"
           "WHERE CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA)\n"
           "ORDER BY E.CODIGO_EMPRESA ASC";
}

// The company and the collection type are numbers of the row, written into the text as numbers.
std::string TF_Especie_Cobranca_Detalhe::SQLPesquisaContaContabil() {
    // Going through an integer matters: to_string of the double 12 would give "12.000000", whereas
    // this gives "12".
    const std::string empresa = std::to_string(
        static_cast<long long>(Q_Conta_Contabil_Titulo->FieldByName("CODIGO_EMPRESA")->AsFloat()));
    const std::string especie = std::to_string(
        static_cast<long long>(Q_Conta_Contabil_Titulo->ParamByName("ID_ESPECIE_COBRANCA").AsFloat()));
    // Lists the company's active accounts for which POSSUI_FILHOS is 0, without those the
    // collection type already uses in that company. The first column, CONTA, is the one the lookup
    // takes over, not the account's code.
    return "SELECT CC.CONTA \"Conta\"\n"
           ",CC.CLASSIFICACAO \"Classificação\"\n"
           ",CC.DESCRICAO \"Descrição\"\n"
           ",CC.CODIGO_CONTA_CONTABIL \"Código Conta Contábil\"\n"
           "FROM KARVO_FIS.CONTA_CONTABIL CC\n"
           "WHERE CC.CODIGO_EMPRESA = " +
           empresa +
           "\n"
           "AND CC.ATIVA = 1\n"
           "AND KARVO_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
           "AND NOT EXISTS (SELECT T.CODIGO_EMPRESA\n"
           "FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO T\n"
           "WHERE T.CODIGO_EMPRESA = CC.CODIGO_EMPRESA\n"
           "AND T.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL\n"
           "AND T.ID_ESPECIE_COBRANCA = " +
           especie +
           ")\n"
           "ORDER BY CC.CLASSIFICACAO ASC";
}

void TF_Especie_Cobranca_Detalhe::cxGridCCTituloLevel1ContaContTituloEmpresaPropertiesButtonClick(TObject*,
                                                                                                  int) {
    TQuery* q = Q_Conta_Contabil_Titulo;
    const Variant empresa = PesquisaCodigo({SQLPesquisaEmpresa()}, 1);
    // Closing the lookup without a choice cancels the row: a new one disappears and a changed one
    // gets its former values back.
    if (empresa.IsNull()) {
        q->Cancel();
        return;
    }
    // A field can be set only in insert or edit state. A new row is already in one of them, while
    // a stored row that is merely shown must enter edit first.
    if (q->State() != dsInsert && q->State() != dsEdit) q->Edit();
    q->FieldByName("CODIGO_EMPRESA")->SetValue(empresa);
    ValidaEmpresa(false);
}

void TF_Especie_Cobranca_Detalhe::cxGridCCTituloLevel1ContaContTituloContaContabilPropertiesButtonClick(
    TObject*, int) {
    TQuery* q = Q_Conta_Contabil_Titulo;
    // Account numbers have meaning only within a company, and the lookup's text is built from the
    // row's company, so that has to be filled in first.
    if (Vazio(q->FieldByName("CODIGO_EMPRESA")))
        Recusa("Obrigatório informar Empresa, antes de informar Conta Contábil!");
    const Variant conta = PesquisaCodigo({SQLPesquisaContaContabil()}, 1);
    if (conta.IsNull()) {
        q->Cancel();
        return;
    }
    if (q->State() != dsInsert && q->State() != dsEdit) q->Edit();
    // Only the account number is set here. ValidaContaContabil finds the matching code and
    // description and posts the row.
    q->FieldByName("CONTA")->SetValue(conta);
    ValidaContaContabil(false);
}

void TF_Especie_Cobranca_Detalhe::cxGridCCTituloLevel1ContaContTituloEmpresaPropertiesValidate(
    TObject*, Variant& DisplayValue, std::string&, bool&) {
    TQuery* q = Q_Conta_Contabil_Titulo;
    if (q->State() != dsInsert && q->State() != dsEdit) q->Edit();
    TField* empresa = q->FieldByName("CODIGO_EMPRESA");
    // Compared as text, because the editor may deliver a string where the field holds a number. An
    // unchanged value must skip the checks: for a stored row, the search for companies already in
    // use would find the row itself and refuse it.
    if (VarToStr(empresa->Value()) == VarToStr(DisplayValue)) return;
    empresa->SetValue(DisplayValue);
    ValidaEmpresa(true);
    // Gives the editor what the field holds after the check, so cell and record agree.
    DisplayValue = empresa->Value();
}

void TF_Especie_Cobranca_Detalhe::cxGridCCTituloLevel1ContaContTituloContaContabilPropertiesValidate(
    TObject*, Variant& DisplayValue, std::string&, bool&) {
    TQuery* q = Q_Conta_Contabil_Titulo;
    if (q->State() != dsInsert && q->State() != dsEdit) q->Edit();
    TField* conta = q->FieldByName("CONTA");
    // As with the company, leaving the cell unchanged must not run the checks, since the duplicate
    // search would find this very row.
    if (VarToStr(conta->Value()) == VarToStr(DisplayValue)) return;
    conta->SetValue(DisplayValue);
    ValidaContaContabil(true);
    // A complete row was written and the grid reloaded: the editor shows the record now current,
    // so the typed value goes to no other row.
    DisplayValue = q->FieldByName("CONTA")->Value();
}

// Only a head office with accounts, once per collection type; a new company empties the account.
void TF_Especie_Cobranca_Detalhe::ValidaEmpresa(bool) {
    TQuery* q = Q_Conta_Contabil_Titulo;
    TField* empresa = q->FieldByName("CODIGO_EMPRESA");
    // An empty company raises no message here; the row is refused when it is posted.
    if (Vazio(empresa)) {
        cxGridCCTitulo->SetFocus();
        return;
    }
    // OldValue is the value from before the edit. If a stored row moves from company 1 to company
    // 2, its account still belongs to company 1, so the account fields are emptied and the post
    // demands a new account.
    if (VarToStr(empresa->OldValue()) != VarToStr(empresa->Value()))
        for (const char* name : {"CODIGO_CONTA_CONTABIL", "CONTA", "DESCRICAO"})
            q->FieldByName(name)->Clear();
    const std::string codigo = empresa->AsString();

    // A double negation: the inner query yields the head offices, and the outer one keeps the
    // company only if it is not among them. If 2 is a branch of 1, asking for 2 returns a row and
    // is refused, while asking for 1 returns nothing.
    auto filial = Consulta(
        {"SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL", "FROM KARVO_FIS.EMPRESA E",
         "WHERE E.CODIGO_EMPRESA NOT IN (SELECT EM.CODIGO_EMPRESA", "FROM KARVO_FIS.EMPRESA EM",
         "WHERE EM.CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA_FILIAL", "FROM KARVO_FIS.FILIAL",
         "WHERE CODIGO_EMPRESA <> CODIGO_EMPRESA_FILIAL))", "AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
        {{"CODIGO_EMPRESA", empresa}});
    if (!filial->IsEmpty())
        Recusa("Empresa " + codigo + " - " + filial->Fields()[1]->AsString() +
               " informada é Filial, somente pode ser informada empresas Matriz!");

    auto semContas = Consulta({"SELECT E.CODIGO_EMPRESA, E.RAZAO_SOCIAL", "FROM KARVO_FIS.EMPRESA E",
                               "WHERE E.CODIGO_EMPRESA NOT IN (SELECT CODIGO_EMPRESA_FILIAL",
                               "FROM KARVO_FIS.FILIAL", "WHERE CODIGO_EMPRESA <> CODIGO_EMPRESA_FILIAL)",
                               "AND NOT EXISTS(SELECT 1 FROM KARVO_FIS.CONTA_CONTABIL CC WHERE "
                               "CC.CODIGO_EMPRESA = E.CODIGO_EMPRESA)",
                               "AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA"},
                              {{"CODIGO_EMPRESA", empresa}});
    if (!semContas->IsEmpty())
        Recusa("Empresa " + codigo + " - " + semContas->Fields()[1]->AsString() +
               " informada é Matriz, e não existe nenhuma Conta Contábil associado a empresa!");

    // The outer join (+) keeps a row whose account is missing, with null in columns 2 and 3. With
    // a plain join such a row would vanish and its company would look free.
    auto usada = Consulta(
        {"SELECT T.CODIGO_EMPRESA,", "E.RAZAO_SOCIAL,", "CC.CONTA,", "CC.DESCRICAO",
         "FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO T,", "KARVO_FIS.EMPRESA E,",
         "KARVO_FIS.CONTA_CONTABIL CC", "WHERE T.CODIGO_EMPRESA      = E.CODIGO_EMPRESA",
         "AND T.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL(+)",
         "AND T.CODIGO_EMPRESA      = :CODIGO_EMPRESA", "AND T.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA"},
        {{"CODIGO_EMPRESA", empresa}, {"ID_ESPECIE_COBRANCA", q->FieldByName("ID_ESPECIE_COBRANCA")}});
    // A stored row without its account (left by an earlier version) holds the company as well.
    if (!usada->IsEmpty() && usada->Fields()[2]->IsNull())
        Recusa("Empresa " + codigo + " - " + usada->Fields()[1]->AsString() +
               " já foi informada, e está sem Conta Contábil!");
    if (!usada->IsEmpty())
        Recusa("Empresa " + codigo + " - " + usada->Fields()[1]->AsString() +
               " já foi informada, e foi associada a Conta Contábil " + usada->Fields()[2]->AsString() +
               " - " + usada->Fields()[3]->AsString() + "!");

    // Fills in the company's name but does not post, because the row still lacks its account.
    if (q->State() != dsInsert && q->State() != dsEdit) q->Edit();
    q->FieldByName("RAZAO_SOCIAL")
        ->SetAsString(VarToStr(
            LookupValue("KARVO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", empresa->Value())));
    cxGridCCTitulo->SetFocus();
}

// An account of the row's company that this collection type does not use yet; the complete row is
// posted (and so written).
void TF_Especie_Cobranca_Detalhe::ValidaContaContabil(bool) {
    TQuery* q = Q_Conta_Contabil_Titulo;
    TField* conta = q->FieldByName("CONTA");
    // Emptying the account gives up the whole row edit, including a company entered just before.
    if (Vazio(conta)) {
        q->Cancel();
        return;
    }
    TField* empresa = q->FieldByName("CODIGO_EMPRESA");
    // Searches by company and number together, since another company may use the same number. The
    // code found, in column 1, is what the duplicate check below compares.
    auto existe = Consulta({"SELECT CC.CONTA,", "CODIGO_CONTA_CONTABIL", "FROM KARVO_FIS.CONTA_CONTABIL CC",
                            "WHERE CC.CODIGO_EMPRESA = :CODIGO_EMPRESA", "AND CC.CONTA = :CONTA"},
                           {{"CODIGO_EMPRESA", empresa}, {"CONTA", conta}});
    if (existe->IsEmpty())
        Recusa("Conta Contábil informada não localizada para empresa " + empresa->AsString() + " - " +
               q->FieldByName("RAZAO_SOCIAL")->AsString() + "!");

    // The account just typed, not the one the row holds: a stored row may move to another free
    // account of its company, and only a row already using this account is a duplicate.
    auto duplicada =
        Consulta({"SELECT CT.ID_ESPECIE_COBRANCA", ",CT.CODIGO_EMPRESA", ",E.RAZAO_SOCIAL",
                  ",CT.CODIGO_CONTA_CONTABIL", ",CC.CONTA", ",CC.DESCRICAO",
                  "FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO CT", ",KARVO_FIS.EMPRESA E",
                  ",KARVO_FIS.CONTA_CONTABIL CC", "WHERE CT.ID_ESPECIE_COBRANCA   = :ID_ESPECIE_COBRANCA",
                  "AND CT.CODIGO_EMPRESA        = E.CODIGO_EMPRESA",
                  "AND CT.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL",
                  "AND E.CODIGO_EMPRESA         = :CODIGO_EMPRESA",
                  "AND CC.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL"},
                 {{"ID_ESPECIE_COBRANCA", q->FieldByName("ID_ESPECIE_COBRANCA")},
                  {"CODIGO_EMPRESA", empresa},
                  {"CODIGO_CONTA_CONTABIL", existe->Fields()[1]}});
    // The column indexes follow the SELECT list above: 4 and 5 are the account's number and
    // description, 1 and 2 the company's code and name. A change to that list has to be carried
    // over here.
    if (!duplicada->IsEmpty())
        Recusa("Conta Contábil " + duplicada->Fields()[4]->AsString() + " - " +
               duplicada->Fields()[5]->AsString() + " já informada na Espécie Cobrança, para empresa " +
               duplicada->Fields()[1]->AsString() + " - " + duplicada->Fields()[2]->AsString() + "!");

    if (q->State() != dsInsert && q->State() != dsEdit) q->Edit();
    auto livre =
        Consulta({"SELECT CC.CONTA,", "CC.CLASSIFICACAO,", "CC.DESCRICAO,", "CC.CODIGO_CONTA_CONTABIL",
                  "FROM KARVO_FIS.CONTA_CONTABIL CC", "WHERE CC.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                  "AND CC.CONTA          = :CONTA", "AND NOT EXISTS (SELECT T.CODIGO_EMPRESA",
                  "FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO T", "WHERE T.CODIGO_EMPRESA = CC.CODIGO_EMPRESA",
                  "AND T.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL",
                  "AND T.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA)"},
                 {{"CODIGO_EMPRESA", empresa},
                  {"CONTA", conta},
                  {"ID_ESPECIE_COBRANCA", q->FieldByName("ID_ESPECIE_COBRANCA")}});
    // With no free account found the method ends without posting, and the row stays in edit.
    if (livre->IsEmpty()) return;
    // Column 3 is the account's code, the value BeforePost insists on. Columns 0 and 2 supply what
    // the grid shows.
    q->FieldByName("CODIGO_CONTA_CONTABIL")->SetValue(livre->Fields()[3]->Value());
    q->FieldByName("CONTA")->SetValue(livre->Fields()[0]->Value());
    q->FieldByName("DESCRICAO")->SetValue(livre->Fields()[2]->Value());
    // Post sets off the whole chain: BeforePost checks the row, AfterPost writes it and reloads
    // the grid. Another record may be current afterwards, so nothing may rely on this row once
    // Post returns.
    q->Post();
}

// The accounts' pending changes are written by the save of the collection type, in its transaction.
void TF_Especie_Cobranca_Detalhe::FormCreate(TObject* sender) {
    TF_DetailGrid2::FormCreate(sender);
    OnCommit = [this](bool deleting) {
        TQuery* q = Q_Conta_Contabil_Titulo;
        // When the collection type is being deleted, or the grid was never opened, there are no
        // account changes to write.
        if (deleting || !q->Active()) return;
        // A row still being filled in is not part of the save.
        if ((q->State() == dsInsert || q->State() == dsEdit) &&
            (q->FieldByName("CODIGO_EMPRESA")->IsNull() || q->FieldByName("CODIGO_CONTA_CONTABIL")->IsNull()))
            q->Cancel();
        // Runs before the save commits, so a failure here throws into the save and the accounts
        // are not stored apart from their collection type.
        AplicaContasContabeis();
    };
}

void TF_Especie_Cobranca_Detalhe::Grava() {
    TF_DetailGrid2::Grava();
    // The change log is dropped only once the inherited save has returned. If that throws, the
    // pending account changes are still there for the next attempt.
    if (Q_Conta_Contabil_Titulo->Active()) Q_Conta_Contabil_Titulo->CommitUpdates();
}
