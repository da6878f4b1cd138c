// karvo-host bills and karvo-host print: the host's freight-bill list, and printing selected bills
// through the plug-in.
#include "Commands.h"
#include "HostApplication.h"
#include "HostDatabase.h"
#include "HostFreightForm.h"
#include "PluginPath.h"
#include "PluginSession.h"
#include "PngPagePreview.h"
#include "db/Query.h"
#include "host/loader/PluginLibrary.h"
#include "rdprint/RDprint.h"
#include "rtl/Exceptions.h"
#include "vcl/ModuleApplication.h"
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>

namespace {
std::vector<std::string> SplitKeys(const std::string& list) {
    std::vector<std::string> keys;
    std::stringstream in(list);
    std::string key;
    while (std::getline(in, key, ','))
        if (!key.empty()) keys.push_back(key);
    return keys;
}

// The same file under any two names (a link, another spelling); false when either does not exist.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}
} // namespace

int BillsCommand(const Arguments& args, std::ostream& out) {
    const std::string path = OptionValue(args, "--db");
    if (path.empty()) throw Exception("usage: karvo-host bills --db FILE");
    auto db = OpenHostDatabase(path);
    HostApplication host;
    TF_Fretes_CTRC* form = CreateFreightForm(host.app.get(), db->DatabaseName());
    WriteRows(*form->Q_Fretes, out);
    return 0;
}

int PrintCommand(const Arguments& args, std::ostream& out) {
    const char* usage =
        "usage: karvo-host print valdrin|torvessa --db FILE --bills K1,K2,... [--to preview|escp|pdf|items] "
        "[--out PATH]";
    if (args.empty() || (args[0] != "valdrin" && args[0] != "torvessa")) throw Exception(usage);
    const std::string path = OptionValue(args, "--db");
    const std::vector<std::string> keys = SplitKeys(OptionValue(args, "--bills"));
    const std::string to = OptionValue(args, "--to", "preview");
    const std::string outPath = OptionValue(args, "--out");
    if (path.empty() || keys.empty()) throw Exception(usage);
    if (to != "preview" && to != "escp" && to != "pdf" && to != "items") throw Exception(usage);
    if ((to == "pdf" || to == "preview") && outPath.empty())
        throw Exception("--to " + to + " needs --out PATH");
    if (!outPath.empty() && !IsServerDatabase(path) && SameFile(outPath, path))
        throw Exception("--out " + outPath + " is the database file " + path + "; choose another path");

    auto db = OpenHostDatabase(path);
    HostApplication host;
    TF_Fretes_CTRC* form = CreateFreightForm(host.app.get(), db->DatabaseName());
    SelectFreightBills(*form, keys); // a key that is not listed stops here, before anything prints

    TRDprintDestination& destination = form->RDprint1->Destination;
    if (to == "escp" || to == "items") {
        destination.Output = to == "escp" ? TRDprintOutput::Printer : TRDprintOutput::Items;
        if (outPath.empty())
            destination.Stream = &out;
        else
            destination.Path = outPath;
    } else if (to == "pdf") {
        destination.Output = TRDprintOutput::Pdf;
        destination.Path = outPath;
    }
    // Without a screen the preview is written as one picture per page.
    PngPagePreview pngPreview(outPath);
    if (to == "preview") form->RDprint1->Preview = &pngPreview;

    PluginLibrary plugin(PluginPath());
    AttachPlugin(plugin, *db, path);
    if (args[0] == "valdrin")
        plugin.PrintValdrin(form);
    else
        plugin.PrintTorvessa(form);
    plugin.Unload();

    // The component reports its own errors (an output that could not be written among them)
    // without stopping; here they end the command.
    std::string errors;
    for (const auto& e : form->RDprint1->Errors())
        errors += (errors.empty() ? "" : "; ") + e;
    if (!errors.empty()) throw Exception(errors);
    if (to == "preview") out << pngPreview.Written() << " page(s) written under " << outPath << "\n";
    return 0;
}
