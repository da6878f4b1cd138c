/*
 * Builds the library's shared components in code: the language dispatcher, the database
 * connection, the image lists, the grid styles and the grid localizer. The constructor only
 * configures them and attaches two handlers; the remaining work waits for those events. OnCreate
 * loads the grid translations from a file beside the host's executable, and AfterConnect prepares
 * each new database session with its role, its NLS settings and its company. The queries here
 * reach the connection by its database name, "Data_Base", so that name must stay the same
 * throughout.
 */
#include "U_Datamodule_Library.h"
#include "U_KARVO.h"
#include "db/Database.h"
#include "db/Query.h"
#include "grid/cxLocalizer.h"
#include "grid/cxStyles.h"
#include "i18n/siLangDispatcher.h"
#include "rtl/Conversions.h"
#include "rtl/Exceptions.h"
#include "vcl/ImageList.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>

// The constructor does not set this pointer; it stays null until the code that creates the module
// assigns it.
TDataModule_Library* DataModule_Library = nullptr;

std::string RolePasswordSetting() {
    // getenv returns null for an unset variable, and a std::string must not be built from null, so
    // unset reads as empty text.
    const char* v = std::getenv("KARVO_ROLE_PASSWORD");
    return v ? v : "";
}

namespace {
TImageList* Images(TComponent* owner, const char* name, int width, int height) {
    auto* list = new TImageList(owner);
    list->SetName(name);
    list->Width = width;
    list->Height = height;
    return list;
}
} // namespace

TDataModule_Library::TDataModule_Library(TComponent* owner) : TDataModule(owner) {
    SetName("DataModule_Library");

    siLangDispatcher_Main = new TsiLangDispatcher(this);
    siLangDispatcher_Main->SetName("siLangDispatcher_Main");
    siLangDispatcher_Main->SetNumOfLanguages(3);
    siLangDispatcher_Main->SetLangName(1, "Portuguese");
    siLangDispatcher_Main->SetLangName(2, "Spanish");
    siLangDispatcher_Main->SetLangName(3, "English");
    // Languages are counted from 1 here, so this is Portuguese; the grid localizer further down
    // counts from 0.
    siLangDispatcher_Main->SetActiveLanguage(1);

    Database1 = new TDatabase(this);
    Database1->SetName("Database1");
    Database1->SetDatabaseName("Data_Base");
    Database1->DriverName = "ORACLE";
    Database1->LoginPrompt = false;
    // The entries are "NAME=value" texts. DEFAULT COMPANY is read back by Database1AfterConnect,
    // so its spelling must match there.
    for (const char* p :
         {"NET PROTOCOL=TNS", "SQLQRYMODE=SERVER", "SQLPASSTHRU MODE=SHARED AUTOCOMMIT", "MAX ROWS=-1",
          "BATCH COUNT=200", "ROWSET SIZE=20", "BLOBS TO CACHE=6144", "BLOB SIZE=8192", "DEFAULT COMPANY=1"})
        Database1->Params.Add(p);
    // Attached before anything connects, since a session opened without it would have neither role
    // nor company set.
    Database1->AfterConnect = [this](TDatabase* db) { Database1AfterConnect(db); };

    imageListVeiculos = Images(this, "imageListVeiculos", 256, 150);
    ImageListCheckListVeiculos = Images(this, "ImageListCheckListVeiculos", 256, 150);
    ImageListPneus = Images(this, "ImageListPneus", 48, 70);

    cxLocalizer = new TcxLocalizer(this);
    cxLocalizer->SetName("cxLocalizer");
    CreateStyles();
    OnCreate = [this](TObject* s) { DataModuleCreate(s); };
}

void TDataModule_Library::CreateStyles() {
    Main_StyleRepository = new TcxStyleRepository(this);
    Main_StyleRepository->SetName("Main_StyleRepository");
    // Slot 0 stays empty so that the index equals the number in the style's name: cxStyles[7] is
    // cxStyle7.
    cxStyles[0] = nullptr;
    // Background and text of cxStyle1 ... cxStyle11; 13 ... 23 repeat the palette in Tahoma.
    struct Palette {
        TColor color, text;
    };
    const Palette palette[] = {{clWhite, clBlack},       {15593713, clBlack}, {clWhite, clBlack},
                               {13160660, clBlack},      {clGray, 13160660},  {10841658, clWhite},
                               {12377822, clWindowText}, {6956042, clWhite},  {13160660, clBlack},
                               {clWhite, 6956042},       {6956042, clWhite}};
    for (int i = 1; i <= 23; ++i) {
        TcxStyle* s = Main_StyleRepository->CreateStyle("cxStyle" + std::to_string(i));
        const bool tahoma = i >= 12;
        // Styles 1 to 11 map to palette entries 0 to 10 and 13 to 23 map to the same entries
        // again, so cxStyle18 takes entry 5, the colours of cxStyle6. Style 12 stands between the
        // two runs and has its own pair.
        const Palette& p = i == 12 ? Palette{13160660, clBlack} : palette[(i >= 13 ? i - 13 : i - 1) % 11];
        s->Color = p.color;
        s->TextColor = p.text;
        s->Font.Name = tahoma ? "Tahoma" : "Verdana";
        // A negative height is the character height in pixels, without the font's internal
        // leading.
        s->Font.Height = tahoma ? -13 : -11;
        s->FontAssigned = true;
        cxStyles[i] = s;
    }
    // Both style sheets share these style objects, so changing one of them restyles plain and
    // banded views alike. The styles must already exist, which is why this follows the loop.
    auto assign = [this](TcxGridStyleSlots& slots) {
        slots.Content.Set(cxStyles[1]);
        slots.ContentEven.Set(cxStyles[2]);
        slots.ContentOdd.Set(cxStyles[3]);
        slots.Inactive.Set(cxStyles[8]);
        slots.Selection.Set(cxStyles[11]);
        slots.Footer.Set(cxStyles[4]);
        slots.Group.Set(cxStyles[5]);
        slots.GroupByBox.Set(cxStyles[6]);
        slots.Header.Set(cxStyles[7]);
        slots.Indicator.Set(cxStyles[9]);
        slots.Preview.Set(cxStyles[10]);
    };
    Default = new TcxGridTableViewStyleSheet(this);
    Default->SetName("Default");
    Default->Caption = "Windows Standard";
    assign(Default->Styles);
    Default2 = new TcxGridBandedTableViewStyleSheet(this);
    Default2->SetName("Default2");
    Default2->Caption = "Windows Standard";
    assign(Default2->Styles);
    Default2->Styles.BandHeader.Set(cxStyles[12]);
}

std::string TDataModule_Library::TranslationFilePath() const {
    // The running program is the host: its executable, not a name given to an application object.
    std::error_code error;
    // The error-code form does not throw. On failure the path is empty, which DataModuleCreate
    // takes as no file; otherwise a host at /opt/app/bin/host gives
    // /opt/app/bin/traducaodevexpress.ini.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : (exe.parent_path() / "traducaodevexpress.ini").string();
}

void TDataModule_Library::DataModuleCreate(TObject*) {
    // A file that cannot be used (a folder, unreadable, no language in it) counts as absent: the
    // grids keep their own texts and loading the library goes on.
    const std::string path = TranslationFilePath();
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) return;
    try {
        cxLocalizer->LoadFromFile(path);
    } catch (const Exception&) {
        return;
    }
    // With no language the index computed below would be -1. One language gives 0, two or more
    // give 1.
    if (cxLocalizer->LanguageCount() == 0) return;
    // Language index 1, or the last one when the file defines only one.
    cxLocalizer->SetLanguageIndex(std::min(1, cxLocalizer->LanguageCount() - 1));
    // Switched on last, once the texts are loaded and a language is chosen.
    cxLocalizer->SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(TDatabase*) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    // The role's password is quoted: it is a setting, but it must not be able to change the statement.
    std::string password = RolePasswordSetting();
    std::string quoted = "\"";
    // A double quote within the password is doubled, so ab"c becomes "ab""c" with its enclosing
    // quotes.
    for (char c : password)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    q.SQL.Add("SET ROLE KARVO_USER IDENTIFIED BY " + quoted);
    q.ExecSQL();
    // The same query object is used again; without clearing, the block would be appended to the
    // SET ROLE text.
    q.SQL.Clear();
    q.SQL.Add("BEGIN KARVO.SET_NLS_PARAMETERS; END;");
    q.ExecSQL();
    // A missing or non-numeric entry gives company 1. Changing the entry before connecting changes
    // the company the session starts with.
    SetEmpresa(StrToFloatDef(Database1->Params.Values("DEFAULT COMPANY"), 1));
}

// Also usable after connecting, to switch the company of the open session; the code is bound as a
// parameter rather than written into the block.
void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    TQuery q;
    q.DatabaseName = "Data_Base";
    q.SQL.Add("BEGIN KARVO.PKG_KARVO.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").SetAsFloat(codigo_empresa);
    q.ExecSQL();
}
