// karvo-host soap list|wsdl|call: the port types and types that the plug-in registered when it was
// loaded, their WSDL, and a call of any operation with its parameters and result as JSON.
#include "Commands.h"
#include "PluginPath.h"
#include "host/loader/PluginLibrary.h"
#include "rtl/Exceptions.h"
#include "soap/HTTPTransport.h"
#include "soap/SOAPJson.h"
#include "soap/WSDLWriter.h"
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

namespace {
int List(std::ostream& out) {
    out << "PORT TYPE\tNAMESPACE\tSTYLE\tOPERATIONS\n";
    for (const TInterfaceEntry* e : InvRegistry().Interfaces())
        out << e->Info->Name << '\t' << e->Namespace << '\t' << (e->Document ? "document" : "rpc") << '\t'
            << e->Info->Methods.size() << '\n';
    std::map<std::string, int> perNamespace;
    for (const TXSEntry& e : RemClassRegistry().Entries())
        ++perNamespace[e.Namespace];
    out << "\nNAMESPACE\tTYPES\n";
    for (const auto& [ns, count] : perNamespace)
        out << ns << '\t' << count << '\n';
    return 0;
}

int Wsdl(const Arguments& args, std::ostream& out) {
    if (args.size() < 2) throw Exception("usage: karvo-host soap wsdl PORT [--out FILE]");
    const std::string wsdl = WriteWSDL(args[1]);
    const std::string file = OptionValue(args, "--out");
    if (file.empty()) {
        out << wsdl << '\n';
        return 0;
    }
    std::ofstream f(file, std::ios::binary);
    f << wsdl;
    if (!f) throw Exception("cannot write " + file);
    return 0;
}

int Call(const Arguments& args, std::ostream& out) {
    if (args.size() < 3)
        throw Exception(
            "usage: karvo-host soap call PORT OPERATION --endpoint URL [--params FILE.json] [--timeout S]");
    THTTPRIO rio;
    rio.URL = OptionValue(args, "--endpoint");
    if (rio.URL.empty()) throw Exception("soap call needs --endpoint URL");
    const std::string timeout = OptionValue(args, "--timeout", "30");
    try {
        rio.TimeoutSeconds = std::stod(timeout);
    } catch (const std::exception&) {
        throw Exception("--timeout takes seconds, not '" + timeout + "'");
    }
    TSOAPCall call(args[1], args[2]);
    if (const std::string file = OptionValue(args, "--params"); !file.empty()) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw Exception("cannot read " + file);
        nlohmann::ordered_json params;
        try {
            params = nlohmann::ordered_json::parse(in);
        } catch (const nlohmann::json::parse_error& e) {
            throw Exception(file + " is not valid JSON: " + e.what());
        }
        ParamsFromJson(params, call);
    }
    try {
        rio.Invoke(call);
    } catch (const ESOAPFault& f) {
        out << "SOAP Fault " << f.FaultCode << ": " << f.FaultString << '\n';
        return 1;
    }
    out << ResponseToJson(call).dump(2) << '\n';
    return 0;
}
} // namespace

int SoapCommand(const Arguments& args, std::ostream& out) {
    const std::string sub = args.empty() ? "" : args[0];
    if (sub != "list" && sub != "wsdl" && sub != "call")
        throw Exception(
            "usage: karvo-host soap list | wsdl PORT [--out FILE] | call PORT OPERATION --endpoint URL "
            "[--params FILE.json] [--timeout S]");
    // The plug-in's contract units register their port types and types when it is loaded; it stays
    // loaded while the registrations are used.
    PluginLibrary plugin(PluginPath());
    if (sub == "list") return List(out);
    if (sub == "wsdl") return Wsdl(args, out);
    return Call(args, out);
}
