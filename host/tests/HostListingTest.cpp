// A listing printed from the host's main screen, through the loaded plug-in, as serve shows it.
#include "HostFolderFixture.h"
#include "db/Query.h"
#include "host/app/HostApplication.h"
#include "host/app/HostDatabase.h"
#include "host/app/KarvoHostForm.h"
#include "host/app/PluginSession.h"
#include "host/loader/PluginLibrary.h"
#include "platform/report/tests/JpegPicture.h"
#include "report/ReportPreview.h"
#include "vcl/ScriptedScreenDriver.h"
#include "vcl/SimulatedUser.h"

using HostListing = HostFolder;

TEST_F(HostListing, TheListingOpensMaximisedOnTheWholePageWithTheCompanysLogoAndOffersPdfFirst) {
    auto database = OpenHostDatabase(db);
    TQuery logo;
    logo.DatabaseName = database->DatabaseName();
    logo.SQL.SetText("UPDATE KARVO_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = :C");
    // A 16 by 16 picture has a size that can be recognised again among the items of the printed
    // page.
    logo.ParamByName("L").SetAsBlob(JpegPicture(16, 16, 128, 128, 128));
    logo.ParamByName("C").SetAsInteger(kHostCompany);
    logo.ExecSQL();

    HostApplication host;
    TScriptedScreenDriver screen;
    // Declared after the database and the host, the plug-in is destroyed before them, even when
    // the test ends early.
    PluginLibrary plugin(PluginPath());
    AttachPlugin(plugin, *database, db);

    // These variables outlive the preview: the handler copies what it sees, and the checks run
    // after the window has closed.
    std::vector<std::pair<int, int>> logos; // width and height of each picture on the first page
    TWindowState state = wsNormal;
    double zoom = 0;
    std::string firstSaveType;
    // Both handlers must be in place before the click below, because the modal windows open inside
    // that click. The browse window's handler clicks B_Print, which leads to the preview.
    screen.WhenModal<TQRPreviewForm>("TQRPreviewForm", [&](TQRPreviewForm& preview) {
        for (const TPlacedItem& item : preview.Document().Pages.at(0).Items)
            if (item.Kind == pkImage) logos.emplace_back(item.Image->Width, item.Image->Height);
        state = preview.WindowState;
        zoom = preview.Zoom();
        firstSaveType = preview.SaveFormats().at(0).FileName;
        TSimulatedUser(preview).Click("B_Fechar");
    });
    screen.WhenModal("F_Especie_Cobranca",
                     [](TCustomForm& browse) { TSimulatedUser(browse).Click("B_Print").Click("B_Sair"); });
    auto* main = new TF_KarvoHost(host.app.get(), plugin, database->DatabaseName());
    main->AfterConstruction();
    main->Show();
    TSimulatedUser(*main).Click("B_EspecieCobranca");
    // The form was given a reference to the plug-in, so it goes before the library is unloaded.
    main->Free();
    // Called here and not left to the destructor, which swallows exceptions: an error from LibExit
    // now fails the test.
    plugin.Unload();

    // The text after << is evaluated only on failure, so at(0) is not reached while the list is
    // empty.
    EXPECT_TRUE(screen.Messages().empty()) << screen.Messages().at(0).Text;
    // Exactly one picture is expected; a second one or another size fails the test.
    EXPECT_EQ(logos, (std::vector<std::pair<int, int>>{{16, 16}}));
    EXPECT_EQ(state, wsMaximized);
    EXPECT_LT(zoom, 1.0);
    EXPECT_EQ(firstSaveType, "relatorio.pdf");
}
