// karvo-host serve: the host's screens in a browser. The forms run on this (the main) thread; the
// web server's threads only exchange copies with it through the state board; one more thread waits
// for SIGINT or SIGTERM (StopSignals.h), ends a running print command and asks the board to stop,
// which ends the main loop.
#include "Commands.h"
#include "HostApplication.h"
#include "HostDatabase.h"
#include "KarvoHostForm.h"
#include "PluginSession.h"
#include "PrintSettings.h"
#include "StopSignals.h"
#include "WebReportPreview.h"
#include "host/database/DemoDatabase.h"
#include "host/loader/PluginLibrary.h"
#include "render/PrintCommand.h"
#include "report/ReportPreview.h"
#include "rtl/Exceptions.h"
#include "web/StateBoard.h"
#include "web/WebPrintPreview.h"
#include "web/WebScreenDriver.h"
#include "web/WebServer.h"
#include <filesystem>
#include <ostream>

namespace {
int PortOption(const Arguments& args) {
    const std::string text = OptionValue(args, "--port", "0");
    try {
        size_t used = 0;
        const int port = std::stoi(text, &used);
        if (used == text.size() && port >= 0 && port <= 65535) return port;
    } catch (const std::exception&) {
    }
    throw Exception("--port needs a number from 0 to 65535, not \"" + text + "\"");
}
} // namespace

int ServeCommand(const Arguments& args, std::ostream& out) {
    const std::string path = OptionValue(args, "--db");
    if (path.empty()) throw Exception("usage: karvo-host serve --db FILE [--port P]");
    const int port = PortOption(args);
    SetPrintCommandTimeLimit(PrintTimeLimitSetting());
    if (!IsServerDatabase(path) && !std::filesystem::exists(path))
        hostdb::CreateDemoDatabase(path, hostdb::HostDbSettings::FromEnvironment(), false);

    TStateBoard board;
    StopSignals signals([&board] { board.RequestStop(); });
    TWebServer server(board, port);
    auto db = OpenHostDatabase(path);
    HostApplication host;
    host.app->Title = "KARVO";
    TWebScreenDriver driver(board);
    // The preview's print button writes the printer's bytes beside the database.
    TWebPrintPreview preview(driver, {TRDprintOutput::Printer, {}, nullptr, BesideDatabase(path) + ".prn"});
    SetPrintPreview(&preview);
    TWebReportPreview reportPreview(driver);
    SetReportPreview(&reportPreview);
    SetReportPrintCommand(ReportPrinter(BesideDatabase(path)));
    struct Unregister {
        ~Unregister() {
            SetPrintPreview(nullptr);
            SetReportPreview(nullptr);
            SetReportPrintCommand({});
        }
    } unregister;

    PluginLibrary plugin(PluginPath());
    AttachPlugin(plugin, *db, path);
    {
        auto* main = new TF_KarvoHost(host.app.get(), plugin, db->DatabaseName());
        main->AfterConstruction();
        main->Show();
        out << server.Url() << std::endl;
        host.app->Run(); // until a stop
        main->Free();
    }
    plugin.Unload(); // LibExit, then the library goes
    server.Stop();
    return 0;
}
