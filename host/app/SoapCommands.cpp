// karvo-host soap list|wsdl|call: the port types and types that the plug-in registered when it was
// loaded, their WSDL, and a call of any operation with its parameters and result as JSON (a SOAP
// Fault as JSON too, with exit status kFaultStatus).
#include "Commands.h"
#include "PluginPath.h"
#include "host/loader/PluginLibrary.h"
#include "rtl/Exceptions.h"
#include "soap/HTTPFormTransport.h"
#include "soap/HTTPTransport.h"
#include "soap/SOAPJson.h"
#include "soap/WSDLWriter.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>

namespace {
const char* kCallUsage =
    "call PORT OPERATION --endpoint URL [--params FILE.json] [--timeout S] [--max-bytes N]";

// Zero or less would mean waiting for ever.
double Seconds(const std::string& text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !(seconds > 0) || !std::isfinite(seconds))
        throw Exception("--timeout takes a number of seconds above zero, not '" + text + "'");
    return seconds;
}

size_t ByteCount(const std::string& text) {
    size_t bytes = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), bytes);
    if (error != std::errc() || end != text.data() + text.size() || bytes == 0)
        throw Exception("--max-bytes takes a number of bytes above zero, not '" + text + "'");
    return bytes;
}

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

// A port type of a plain HTTP binding is named, as the services publish it, after its SOAP sibling
// with "HttpGet" or "HttpPost" at the end; it goes through the form transport.
std::unique_ptr<ISOAPTransport> Transport(const std::string& portType, const Arguments& args) {
    const std::string url = OptionValue(args, "--endpoint");
    if (url.empty()) throw Exception("soap call needs --endpoint URL");
    const double seconds = Seconds(OptionValue(args, "--timeout", "30"));
    TSOAPReadLimits limits;
    if (const std::string bytes = OptionValue(args, "--max-bytes"); !bytes.empty()) {
        limits.MaxBytes = ByteCount(bytes);
        limits.MaxTextBytes = std::max(limits.MaxTextBytes, limits.MaxBytes);
    }
    const bool get = portType.ends_with("HttpGet");
    if (get || portType.ends_with("HttpPost")) {
        auto form = std::make_unique<THTTPFormRIO>();
        form->Method = get ? TFormMethod::Get : TFormMethod::Post;
        form->URL = url, form->TimeoutSeconds = seconds, form->Limits = limits;
        return form;
    }
    auto rio = std::make_unique<THTTPRIO>();
    rio->URL = url, rio->TimeoutSeconds = seconds, rio->Limits = limits;
    return rio;
}

// A Fault is the service's answer, not a failure of the call: printed as JSON, with its code's prefix
// resolved ("{namespace}name"), under an exit status of its own.
int PrintFault(const ESOAPFault& f, std::ostream& out) {
    std::string code = f.FaultCode;
    if (const size_t colon = code.find(':'); colon != std::string::npos && !f.FaultCodeNamespace.empty())
        code = "{" + f.FaultCodeNamespace + "}" + code.substr(colon + 1);
    nlohmann::ordered_json fault;
    fault["faultcode"] = code;
    fault["faultstring"] = f.FaultString;
    fault["detail"] =
        f.FaultDetail.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(f.FaultDetail);
    out << nlohmann::ordered_json{{"Fault", fault}}.dump(2) << '\n';
    return kFaultStatus;
}

int Call(const Arguments& args, std::ostream& out) {
    if (args.size() < 3) throw Exception(std::string("usage: karvo-host soap ") + kCallUsage);
    const std::unique_ptr<ISOAPTransport> transport = Transport(args[1], args);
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
        transport->Invoke(call);
    } catch (const ESOAPFault& f) {
        return PrintFault(f, out);
    }
    out << ResponseToJson(call).dump(2) << '\n';
    return 0;
}
} // namespace

int SoapCommand(const Arguments& args, std::ostream& out) {
    const std::string sub = args.empty() ? "" : args[0];
    if (sub != "list" && sub != "wsdl" && sub != "call")
        throw Exception(std::string("usage: karvo-host soap list | wsdl PORT [--out FILE] | ") + kCallUsage);
    // The plug-in's contract units register their port types and types when it is loaded; it stays
    // loaded while the registrations are used.
    PluginLibrary plugin(PluginPath());
    if (sub == "list") return List(out);
    if (sub == "wsdl") return Wsdl(args, out);
    return Call(args, out);
}
