/*
 * Gives report tests a live database, a query and a banded report, so a test need only add rows
 * and ask for pages. SetUp creates the application, the open database with its ITEM table, and a
 * query that it leaves closed. A test then typically calls AddRows, opens the query and calls
 * BuildListing, which connects the report to that query. Queries find the database by the name
 * Report_Base, so it must be open before Exec runs.
 */
#pragma once
// A report over a table of numbered rows in an in-memory database, with the scripted screen.
#include "db/Database.h"
#include "db/Query.h"
#include "report/QuickRpt.h"
#include "vcl/Application.h"
#include "vcl/ModuleApplication.h"
#include "vcl/ScriptedScreenDriver.h"
#include <gtest/gtest.h>
#include <memory>

class ReportFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        app = std::make_unique<TApplication>();
        Application = app.get();
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Report_Base");
        db->DriverName = "SQLITE";
        db->Open();
        Exec("CREATE TABLE ITEM (ID INTEGER PRIMARY KEY, NOME VARCHAR2(40), TEXTO VARCHAR2(2000))");
        query = std::make_unique<TQuery>();
        query->DatabaseName = "Report_Base";
        query->SQL.SetText("SELECT ID, NOME, TEXTO FROM ITEM ORDER BY ID");
    }
    // Takes things down against the order of use: the report refers to the query, and the query to
    // the database. Application is a plain pointer to app's object, so it is cleared as well.
    void TearDown() override {
        report.reset();
        query.reset();
        db.reset();
        app.reset();
        Application = nullptr;
    }
    // Uses a query of its own, so the report's query keeps its SQL and its state.
    void Exec(const std::string& sql) {
        TQuery q;
        q.DatabaseName = "Report_Base";
        q.SQL.SetText(sql);
        q.ExecSQL();
    }
    // Rows 1..count named "Item <id>".
    void AddRows(int count) {
        Exec("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < " +
             std::to_string(count) + ") INSERT INTO ITEM (ID, NOME) SELECT I, 'Item ' || I FROM N");
    }

    // Header with a title and the page number, a silver column header, a detail line with the id and
    // the name, a footer with the page number.
    void BuildListing() {
        // A second call destroys the earlier report, and the band and label pointers below are
        // then set to the new one's parts.
        report = std::make_unique<TQuickRep>();
        report->DataSet = query.get();
        header = new TQRBand(report.get(), rbPageHeader);
        header->Height = 40;
        title = Add<TQRLabel>(header, 0, 10);
        title->SetCaption("Relação de Itens");
        title->AlignToBand = true;
        title->Alignment = taRightJustify;
        title->Font.Points = 14;
        columns = new TQRBand(report.get(), rbColumnHeader);
        columns->Height = 18;
        columns->Color = kQRSilver;
        Add<TQRLabel>(columns, 1, 2)->SetCaption("Código");
        detail = new TQRBand(report.get(), rbDetail);
        detail->Height = 14;
        id = Add<TQRDBText>(detail, 1, 0);
        id->DataSet = query.get();
        id->DataField = "ID";
        name = Add<TQRDBText>(detail, 80, 0);
        name->DataSet = query.get();
        name->DataField = "NOME";
        footer = new TQRBand(report.get(), rbPageFooter);
        footer->Height = 30;
        pageNumber = Add<TQRSysData>(footer, 600, 8);
        pageNumber->Data = qrsPageNumber;
        pageNumber->Text = "Página ";
    }
    // The report becomes the owner and so destroys the item; the band is just its parent. The
    // report must therefore exist before this is called.
    template <class T> T* Add(TQRCustomBand* band, int left, int top) {
        auto* p = new T(report.get());
        p->SetParent(band);
        p->Left = left;
        p->Top = top;
        return p;
    }

    // Members are destroyed in reverse order of declaration, so even without TearDown the report
    // goes before the query and the query before the database.
    std::unique_ptr<TApplication> app;
    TScriptedScreenDriver screen;
    std::unique_ptr<TDatabase> db;
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TQuickRep> report;
    // Not owned here: null until BuildListing runs, and invalid once the report is reset.
    TQRBand *header = nullptr, *columns = nullptr, *detail = nullptr, *footer = nullptr;
    TQRLabel* title = nullptr;
    TQRDBText *id = nullptr, *name = nullptr;
    TQRSysData* pageNumber = nullptr;
};

// The texts placed on a page, in placing order.
inline std::vector<const TPlacedItem*> Texts(const TReportPage& page, const std::string& prefix = "") {
    // The pointers lead into page.Items, so the page must outlive the result and its items must
    // not be added to or removed meanwhile.
    std::vector<const TPlacedItem*> texts;
    for (const TPlacedItem& item : page.Items)
        if (item.Kind == pkText && item.Text.starts_with(prefix)) texts.push_back(&item);
    return texts;
}
