#pragma once
// A small browse and detail pair over the fixture table KARVO.TESTE_ITEM, built the way the
// library's screens are: each form is its base's description plus its own.
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSQL.h"
#include "forms/framework/U_DetailGrid2.h"
#include "forms/framework/U_EntryGrid2.h"
#include "host/app/HostDatabase.h"
#include "vcl/Application.h"
#include "vcl/Create.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/Memo.h"
#include "vcl/ModuleApplication.h"
#include "vcl/ScriptedScreenDriver.h"
#include "vcl/SimulatedUser.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>

class TF_TesteDetalhe : public TF_DetailGrid2 {
  public:
    explicit TF_TesteDetalhe(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_TesteDetalhe"; }
    TDataSource* DS_Detalhe;
    TDBEdit *E_NOME, *E_VALOR;
    TMemo* M_Obs;
    TDBGrid* Grid_Filhos;
    int Shows = 0;
    void FormShow(TObject* sender) override;
};

class TF_TesteBrowse : public TF_EntryGrid2 {
  public:
    explicit TF_TesteBrowse(TComponent* owner = nullptr);
    std::string ClassName() const override { return "TF_TesteBrowse"; }
    TQuery* Q_Teste;
    TUpdateSQL* Upd_Teste;
    TDataSource* DS_Teste;
    TDBGrid* Grid_Teste;
    int NovoClicks = 0;
    int NextId = 100;
    void FormCreate(TObject* sender) override;
    void B_NovoClick(TObject* sender);
    void B_AlteraClick(TObject* sender) override;
    void B_ExcluiClick(TObject* sender) override;
};

// A demo host database with the fixture table, the library's database attached to it, the session
// user ADMIN on the screen TESTE_ITEM, this module's application and the scripted screen.
class FrameworkFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    void Exec(const std::string& sql);
    int Count(const std::string& where = "1 = 1");
    std::string Nome(int id); // NOME of the row in the database ("<none>" when there is no row)
    void SetUser(const std::string& user);
    TF_TesteBrowse* NewBrowse(); // shown, with its query open
    std::vector<std::string> Names(TDataSet* ds);

    std::unique_ptr<TDatabase> host, library;
    std::unique_ptr<TApplication> app;
    TScriptedScreenDriver screen;
};
