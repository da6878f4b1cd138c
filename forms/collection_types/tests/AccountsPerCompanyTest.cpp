// The accounting account of a collection type's titles per company: the grid filled through its
// two lookups or typed cells, each refusal with its message, the rows written and reloaded, adding
// and deleting that save the collection type first, and a save that fails half-way.
#include "CollectionTypesFixture.h"
#include "grid/cxGrid.h"
#include "grid/cxGridUserInput.h"
#include "vcl/Keys.h"

namespace {
using Strings = std::vector<std::string>;

TcxGridDBTableView* View(TSimulatedUser& detail) {
    return detail.Find<TcxGridDBTableView>("cxGridCCTituloLevel1ContaContTitulo");
}

TcxGridColumn* Empresa(TSimulatedUser& detail) {
    return detail.Find<TcxGridColumn>("cxGridCCTituloLevel1ContaContTituloEmpresa");
}

TcxGridColumn* Conta(TSimulatedUser& detail) {
    return detail.Find<TcxGridColumn>("cxGridCCTituloLevel1ContaContTituloContaContabil");
}

TQuery& Accounts(TSimulatedUser& detail) {
    return *detail.Find<TQuery>("Q_Conta_Contabil_Titulo");
}

// The grid's rows as "company/account/description".
Strings Rows(TSimulatedUser& detail) {
    Strings rows;
    for (const TcxGridDrawRow& r : View(detail)->DrawRows())
        rows.push_back(r.Cells.at(0) + "/" + r.Cells.at(2) + "/" + r.Cells.at(3));
    return rows;
}

// Adds a row with the button and types the company into it; the new row's index.
int AddWithCompany(TSimulatedUser& detail, const std::string& company) {
    detail.Click("B_Adiciona");
    // The new row is drawn at its place among the stored ones.
    const int row = View(detail)->DataController().DataSet()->DisplayPosition();
    UserEditCell(View(detail), row, Empresa(detail), company);
    return row;
}
} // namespace

TEST_P(CollectionTypesTest, TheAccountsOfTheTypeAreListedPerCompany) {
    AlterRow(7, [](TSimulatedUser& detail) {
        EXPECT_EQ(Rows(detail), (Strings{"1/1102002/Cartões de Crédito a Receber",
                                         "4/1102002/Cartões de Crédito a Receber"}));
        auto* view = View(detail);
        EXPECT_FALSE(view->OptionsData.Inserting);
        EXPECT_FALSE(view->OptionsData.Deleting);
        EXPECT_TRUE(view->OptionsSelection.MultiSelect);
        EXPECT_FALSE(view->OptionsView.GroupByBox);
        EXPECT_TRUE(view->OptionsData.Editing);
        Strings headers;
        for (int i = 0; i < view->ColumnCount(); ++i)
            headers.push_back(view->Columns(i)->Caption);
        EXPECT_EQ(headers, (Strings{"Empresa", "Razão Social", "Conta Contábil", "Descrição"}));
        Discard(detail);
    });
    // A type without accounts shows an empty grid.
    AlterRow(13, [](TSimulatedUser& detail) {
        EXPECT_TRUE(Rows(detail).empty());
        Discard(detail);
    });
}

TEST_P(CollectionTypesTest, ACompanyMustBeAHeadOfficeWithAccountsNotYetUsedByTheType) {
    struct Case {
        const char* company;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"2",
         "Empresa 2 - Karvo Transportes e Logística Ltda - Filial Maringá informada é Filial, somente pode "
         "ser informada empresas Matriz!"},
        {"5", "Empresa 5 - Comercial Boa Safra Ltda informada é Matriz, e não existe nenhuma Conta Contábil "
              "associado a empresa!"},
        {"1",
         "Empresa 1 - Karvo Transportes e Logística Ltda já foi informada, e foi associada a Conta Contábil "
         "1102003 - Cartões de Débito a Receber!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company);
        screen->ClearRecords();
        AlterRow(8, [&](TSimulatedUser& detail) {
            const int row = AddWithCompany(detail, c.company);
            // The value stays in the row, which stays in edit.
            EXPECT_EQ(Accounts(detail).FieldByName("CODIGO_EMPRESA")->AsString(), c.company);
            EXPECT_EQ(Accounts(detail).State(), dsInsert);
            EXPECT_EQ(row, Accounts(detail).RecordCount()); // appended after the stored rows
            Discard(detail);
        });
        const TRecordedMessage* notice = LastNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->Text, c.warning);
        EXPECT_EQ(notice->Kind, mtWarning);
        EXPECT_EQ(notice->Buttons, TMsgDlgButtons{mbOK});
    }
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE ID_ESPECIE_COBRANCA = 8"), 1);
}

TEST_P(CollectionTypesTest, AnAccountIsChosenAfterItsCompanyAndTheCompleteRowIsWritten) {
    std::vector<Strings> offered;
    AlterRow(13, [&](TSimulatedUser& detail) {
        detail.Click("B_Adiciona");
        // The account before the company.
        UserClickCellButton(View(detail), 0, Conta(detail), 0);
        ASSERT_NE(LastNotice(), nullptr);
        EXPECT_EQ(LastNotice()->Text, "Obrigatório informar Empresa, antes de informar Conta Contábil!");
        EXPECT_EQ(Accounts(detail).State(), dsInsert);

        PickInLookup(offered, "1");
        UserClickCellButton(View(detail), 0, Empresa(detail), 0);
        EXPECT_EQ(Accounts(detail).FieldByName("RAZAO_SOCIAL")->AsString(),
                  "Karvo Transportes e Logística Ltda");
        PickInLookup(offered, "1101001");
        UserClickCellButton(View(detail), 0, Conta(detail), 0);
        EXPECT_EQ(Rows(detail), (Strings{"1/1101001/Caixa Geral"}));
        EXPECT_EQ(Accounts(detail).State(), dsBrowse);

        // Typed into the cells; the written row is reloaded after the one of company 1.
        const int row = AddWithCompany(detail, "4");
        UserEditCell(View(detail), row, Conta(detail), "1102002");
        EXPECT_EQ(Rows(detail), (Strings{"1/1101001/Caixa Geral", "4/1102002/Cartões de Crédito a Receber"}));
        EXPECT_EQ(Accounts(detail).State(), dsBrowse);
        Discard(detail);
    });
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[0], (Strings{"1", "4"})); // head offices with accounts
    // Active analytic accounts of company 1 only: not 1102004 (inactive) nor the synthetic ones.
    EXPECT_EQ(offered[1], (Strings{"1101001", "1101002", "1102001", "1102002", "1102003", "3101001"}));
    const std::string stored = "SELECT CODIGO_CONTA_CONTABIL FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE "
                               "ID_ESPECIE_COBRANCA = 13 AND CODIGO_EMPRESA = ";
    EXPECT_EQ(Value(stored + "1"), "4");
    EXPECT_EQ(Value(stored + "4"), "105");
}

// A stored row may move to another free account of its company; its own account is not offered.
TEST_P(CollectionTypesTest, AStoredRowMovesToAnotherFreeAccount) {
    std::vector<Strings> offered;
    AlterRow(7, [&](TSimulatedUser& detail) {
        PickInLookup(offered, "1102001");
        UserClickCellButton(View(detail), 1, Conta(detail), 0);
        EXPECT_EQ(Rows(detail).at(1), "4/1102001/Clientes Nacionais");
        // Typed: back to the account it had.
        UserEditCell(View(detail), 1, Conta(detail), "1102002");
        EXPECT_EQ(Rows(detail).at(1), "4/1102002/Cartões de Crédito a Receber");
        Discard(detail);
    });
    EXPECT_EQ(offered, (std::vector<Strings>{{"1102001"}}));
    EXPECT_EQ(LastNotice(), nullptr);
    EXPECT_EQ(Value("SELECT CODIGO_CONTA_CONTABIL FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE "
                    "ID_ESPECIE_COBRANCA_CT_CARTAO = 2"),
              "105");
}

TEST_P(CollectionTypesTest, ATypedAccountMustBelongToTheCompanyAndNotBeUsedTwice) {
    AlterRow(7, [&](TSimulatedUser& detail) {
        UserEditCell(View(detail), 1, Conta(detail), "3101001"); // an account of company 1 only
        ASSERT_NE(LastNotice(), nullptr);
        EXPECT_EQ(LastNotice()->Text,
                  "Conta Contábil informada não localizada para empresa 4 - Agropecuária Serra Verde S.A.!");
        EXPECT_EQ(Accounts(detail).State(), dsEdit);
        Discard(detail);
    });
    // A second row of a company already used (its refusal keeps the value) with the same account.
    AlterRow(7, [&](TSimulatedUser& detail) {
        const int row = AddWithCompany(detail, "1");
        UserEditCell(View(detail), row, Conta(detail), "1102002");
        ASSERT_NE(LastNotice(), nullptr);
        EXPECT_EQ(LastNotice()->Text,
                  "Conta Contábil 1102002 - Cartões de Crédito a Receber já informada na "
                  "Espécie Cobrança, para empresa 1 - Karvo Transportes e Logística Ltda!");
        Discard(detail);
    });
}

TEST_P(CollectionTypesTest, ChangingTheCompanyOfARowClearsItsAccount) {
    AlterRow(8, [](TSimulatedUser& detail) {
        UserEditCell(View(detail), 0, Empresa(detail), "4");
        TQuery& q = Accounts(detail);
        EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL")->AsString(), "Agropecuária Serra Verde S.A.");
        for (const char* name : {"CODIGO_CONTA_CONTABIL", "CONTA", "DESCRICAO"})
            EXPECT_TRUE(q.FieldByName(name)->IsNull()) << name;
        EXPECT_EQ(q.State(), dsEdit);
        Discard(detail);
    });
    EXPECT_EQ(LastNotice(), nullptr);
    // Nothing was written.
    EXPECT_EQ(
        Value(
            "SELECT CODIGO_EMPRESA || '/' || CODIGO_CONTA_CONTABIL FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO "
            "WHERE ID_ESPECIE_COBRANCA = 8"),
        "1/9");
}

TEST_P(CollectionTypesTest, AddingToANewTypeSavesItFirstAndARefusedSaveAddsNoRow) {
    int errors = 0;
    screen->WhenModal("F_Erro", [&](TCustomForm& dialog) {
        ++errors;
        TSimulatedUser(dialog).Click("SpeedButton1");
    });
    const int before = Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA");
    std::string id;
    NewRow([&](TSimulatedUser& detail) {
        // A card type without its API: the record rules refuse the save.
        detail.EnterText("DBEdit2", "Cartão Novo");
        detail.Choose("AdrockDBRadioGroup1", 4);
        detail.EnterText("edtTipoAPI", "1");
        detail.Click("B_Adiciona");
        EXPECT_EQ(LastNotice()->Text, "Para Espécie de Cobrança \"Cartão\", é obrigatório informar a API!");
        EXPECT_EQ(Accounts(detail).State(), dsBrowse);
        EXPECT_EQ(Accounts(detail).RecordCount(), 0);
        // No description: the database refuses the save.
        detail.Choose("AdrockDBRadioGroup1", 0);
        detail.EnterText("DBEdit2", "").Press(VK_DELETE);
        detail.Click("B_Adiciona");
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(Accounts(detail).State(), dsBrowse);
        EXPECT_EQ(Accounts(detail).RecordCount(), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA"), before);

        detail.EnterText("DBEdit2", "Cobrança Nova");
        detail.Click("B_Adiciona");
        id = Row(detail).FieldByName("ID_ESPECIE_COBRANCA")->AsString();
        EXPECT_EQ(Value("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = " + id),
                  "Cobrança Nova");
        EXPECT_EQ(Row(detail).State(), dsEdit);
        EXPECT_EQ(View(detail)->DrawRows().size(), 1u);
        ASSERT_EQ(Accounts(detail).State(), dsInsert);
        EXPECT_EQ(Accounts(detail).FieldByName("ID_ESPECIE_COBRANCA")->AsString(), id);
        Discard(detail);
    });
    // The row never completed was not written.
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE ID_ESPECIE_COBRANCA = " + id),
        0);
}

TEST_P(CollectionTypesTest, DeletingTheOnlyRowLeavesTheGridEmpty) {
    AlterRow(8, [&](TSimulatedUser& detail) {
        UserClickRecord(View(detail), 0);
        screen->AnswerMessage(mrNo);
        detail.Click("B_Exclui");
        EXPECT_EQ(Rows(detail).size(), 1u);
        UserClickRecord(View(detail), 0);
        screen->AnswerMessage(mrYes);
        detail.Click("B_Exclui");
        EXPECT_TRUE(Rows(detail).empty());
        Discard(detail);
    });
    EXPECT_EQ(screen->Messages().back().Text, "Deseja excluir registro?");
    EXPECT_EQ(
        Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE ID_ESPECIE_COBRANCA = 8"), 0);
}

TEST_P(CollectionTypesTest, UnderTheViewOnlyLockTheAccountsCannotBeChanged) {
    Exec(
        "BEGIN KARVO.PKG_KARVO.SET_USUARIO('FATURISTA'); KARVO.PKG_KARVO.SET_TELA('ESPECIE_COBRANCA'); END;");
    AlterRow(7, [](TSimulatedUser& detail) {
        EXPECT_FALSE(detail.Find<TControl>("B_Adiciona")->Enabled());
        EXPECT_FALSE(detail.Find<TControl>("B_Exclui")->Enabled());
        EXPECT_FALSE(View(detail)->OptionsData.Editing);
        EXPECT_THROW(UserEditCell(View(detail), 0, Conta(detail), "1102003"), EDriverFailure);
        Discard(detail);
    });
}

// A row is never posted, and so never written, without its account.
TEST_P(CollectionTypesTest, ARowWithoutItsAccountIsRefusedAndLeftOutOfTheSave) {
    AlterRow(8, [&](TSimulatedUser& detail) {
        AddWithCompany(detail, "4");
        detail.Focus("cxGridCCTitulo").Press(VK_UP);
        ASSERT_NE(LastNotice(), nullptr);
        EXPECT_EQ(LastNotice()->Text,
                  "Obrigatório informar Conta Contábil da empresa 4 - Agropecuária Serra Verde S.A.!");
        EXPECT_EQ(LastNotice()->Kind, mtWarning);
        EXPECT_EQ(Accounts(detail).State(), dsInsert);
        EXPECT_FALSE(Accounts(detail).UpdatesPending());
        detail.EnterText("DBEdit2", "Boleto Alterado");
        detail.Click("B_Grava");
        EXPECT_FALSE(detail.Form().Visible());
    });
    EXPECT_EQ(Value("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 8"),
              "Boleto Alterado");
    EXPECT_EQ(Value("SELECT COUNT(*) || '/' || COUNT(CODIGO_CONTA_CONTABIL) FROM "
                    "KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE ID_ESPECIE_COBRANCA = 8"),
              "1/1");
    // A row without its company is refused as well.
    AlterRow(8, [&](TSimulatedUser& detail) {
        detail.Click("B_Adiciona");
        detail.Focus("cxGridCCTitulo").Press(VK_UP);
        EXPECT_EQ(LastNotice()->Text, "Obrigatório informar Empresa e Conta Contábil!");
        EXPECT_EQ(Accounts(detail).State(), dsInsert);
        Discard(detail);
    });
}

// A row left without its account by an earlier version is listed, seen by the company check, and
// can be completed or deleted.
TEST_P(CollectionTypesTest, AStoredRowWithoutItsAccountIsListedCheckedAndDeleted) {
    Exec("INSERT INTO KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO (ID_ESPECIE_COBRANCA_CT_CARTAO, "
         "ID_ESPECIE_COBRANCA, "
         "CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL) VALUES (90, 8, 4, NULL)");
    AlterRow(8, [&](TSimulatedUser& detail) {
        EXPECT_EQ(Rows(detail), (Strings{"1/1102003/Cartões de Débito a Receber", "4//"}));
        EXPECT_EQ(View(detail)->DrawRows().at(1).Cells.at(1), "Agropecuária Serra Verde S.A.");
        AddWithCompany(detail, "4");
        ASSERT_NE(LastNotice(), nullptr);
        EXPECT_EQ(LastNotice()->Text,
                  "Empresa 4 - Agropecuária Serra Verde S.A. já foi informada, e está sem Conta Contábil!");
        Discard(detail);
    });
    // Completed through its account cell.
    AlterRow(8, [&](TSimulatedUser& detail) {
        UserEditCell(View(detail), 1, Conta(detail), "1102002");
        EXPECT_EQ(Rows(detail).at(1), "4/1102002/Cartões de Crédito a Receber");
        Discard(detail);
    });
    EXPECT_EQ(Value("SELECT CODIGO_CONTA_CONTABIL FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE "
                    "ID_ESPECIE_COBRANCA_CT_CARTAO = 90"),
              "105");
    // Deleted.
    Exec("UPDATE KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO SET CODIGO_CONTA_CONTABIL = NULL WHERE "
         "ID_ESPECIE_COBRANCA_CT_CARTAO = 90");
    AlterRow(8, [&](TSimulatedUser& detail) {
        UserClickRecord(View(detail), 1);
        screen->AnswerMessage(mrYes);
        detail.Click("B_Exclui");
        EXPECT_EQ(Rows(detail), (Strings{"1/1102003/Cartões de Débito a Receber"}));
        Discard(detail);
    });
    EXPECT_EQ(Count("SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE "
                    "ID_ESPECIE_COBRANCA_CT_CARTAO = 90"),
              0);
}

// The account rows the save of the type carries go with it or not at all.
TEST_P(CollectionTypesTest, ASaveThatFailsHalfWayWritesNothing) {
    int errors = 0;
    screen->WhenModal("F_Erro", [&](TCustomForm& dialog) {
        ++errors;
        TSimulatedUser(dialog).Click("SpeedButton1");
    });
    const std::string accounts =
        "SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO WHERE ID_ESPECIE_COBRANCA = 8";
    const std::string exceptions =
        "SELECT COUNT(*) FROM KARVO_FIN.ESPECIE_COBRANCA_LINHA WHERE ID_ESPECIE_COBRANCA = 8";
    AlterRow(8, [&](TSimulatedUser& detail) {
        const int row = AddWithCompany(detail, "4");
        // Meanwhile another session gives the type an account of company 4: the complete row cannot be
        // written and stays in the grid's cache.
        Exec("INSERT INTO KARVO_FIN.ESPECIE_COBRANCA_CT_CARTAO (ID_ESPECIE_COBRANCA_CT_CARTAO, "
             "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA, CODIGO_CONTA_CONTABIL) VALUES (91, 8, 4, 104)");
        UserEditCell(View(detail), row, Conta(detail), "1102002");
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(Accounts(detail).UpdatesPending());
        detail.EnterText("DBEdit2", "Boleto Alterado");
        detail.Click("B_Grava");
        // The type's row was written first, then the company's second row broke the save.
        EXPECT_EQ(errors, 2);
        EXPECT_TRUE(detail.Form().Visible());
        EXPECT_FALSE(LibraryDatabase().InTransaction());
        Discard(detail);
    });
    EXPECT_EQ(Value("SELECT DESCRICAO FROM KARVO_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = 8"),
              "Cartão de Débito Rede Planalto");
    EXPECT_EQ(Count(accounts), 2);
    EXPECT_EQ(Count(exceptions), 1);
}
