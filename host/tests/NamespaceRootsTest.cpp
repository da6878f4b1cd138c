// The contracts' namespace roots as karvo-host's environment sets them at start: in the WSDL of the
// plug-in's port types and on the wire; the defaults when nothing is set.
#include "ProgramRun.h"
#include "host/app/Commands.h"
#include "host/app/PluginPath.h"
#include "soap/SOAPCodec.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>
#include <unistd.h>

namespace {
// Runs karvo-host with the given environment settings. The roots are read when a program starts,
// so each set of values needs a new process.
ProgramResult Host(std::vector<std::string> args, std::vector<std::string> environment = {}) {
    // The build puts the program beside this test program.
    args.insert(args.begin(),
                (std::filesystem::path(ExecutablePath()).parent_path() / "karvo-host").string());
    return RunProgram({args, "", "", std::move(environment)});
}

// A server on 127.0.0.1 that keeps the request it receives and answers with a Fault.
class RecordingServer {
  public:
    RecordingServer() {
        // The handler runs on one of the server's threads. The test reads the two strings only
        // after the client program has ended, by which time its request has been answered.
        server_.Post("/soap", [this](const httplib::Request& req, httplib::Response& res) {
            SOAPAction = req.get_header_value("SOAPAction");
            Request = req.body;
            // SOAP 1.1 over HTTP sends a Fault with status 500, so the client has to read the body
            // in spite of the error status.
            res.status = 500;
            res.set_content(SOAPCodec::WriteFault("SOAP-ENV:Server", "recorded"), "text/xml; charset=utf-8");
        });
        // Binding happens before the thread starts, so the port is known and URL() is valid as
        // soon as the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~RecordingServer() {
        // stop() makes listen_after_bind return; without it join() would wait forever, and
        // destroying a thread that was not joined would terminate the test program.
        server_.stop();
        thread_.join();
    }
    std::string URL() const { return "http://127.0.0.1:" + std::to_string(port_) + "/soap"; }
    std::string SOAPAction, Request;

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(NamespaceRoots, SetByTheHostShowInTheWsdlAndOnTheWire) {
    // These addresses serve only as names inside the documents. The call further down goes to the
    // recording server through --endpoint.
    const std::vector<std::string> env = {"KARVO_DATA_CONTRACT_ROOT=http://contracts.example.test",
                                          "KARVO_SERVICE_NAMESPACE=https://svc.example.test:8443/"};
    const ProgramResult wsdl = Host({"soap", "wsdl", "ICargas"}, env);
    ASSERT_EQ(wsdl.Status, 0) << wsdl.Errors;
    EXPECT_TRUE(Has(wsdl.Output, "targetNamespace=\"https://svc.example.test:8443/\"")) << wsdl.Output;
    EXPECT_TRUE(Has(wsdl.Output, "\"http://contracts.example.test/2004/07/SGT.WebService\""));
    EXPECT_TRUE(Has(wsdl.Output,
                    "\"http://contracts.example.test/2004/07/Dominio.ObjetosDeValor.WebService.Carga\""));
    // Finding the new roots does not prove that all the old ones are gone, so the default hosts
    // must be absent as well.
    EXPECT_FALSE(Has(wsdl.Output, "schemas.datacontract.org")) << "one value everywhere";
    EXPECT_FALSE(Has(wsdl.Output, "tempuri.org"));

    RecordingServer server;
    // The process id in the name keeps test programs that run side by side from sharing the file.
    const auto params =
        std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "-roots.json");
    // The temporary stream is closed at the end of this statement, so the JSON is on disk before
    // the program reads it.
    std::ofstream(params) << R"({"protocolo": {"protocoloIntegracaoCarga": 7}})";
    const ProgramResult call = Host({"soap", "call", "ICargas", "ConfirmarFrete", "--endpoint", server.URL(),
                                     "--params", params.string(), "--timeout", "10"},
                                    env);
    std::filesystem::remove(params);
    // A Fault has an exit status of its own. It proves that the request reached the server and
    // that the answer was understood, which a failed connection would not.
    EXPECT_EQ(call.Status, kFaultStatus) << call.Errors;
    EXPECT_TRUE(Has(call.Output, "\"faultcode\": \"{http://schemas.xmlsoap.org/soap/envelope/}Server\""))
        << call.Output;
    EXPECT_TRUE(Has(call.Output, "\"faultstring\": \"recorded\"")) << call.Output;
    // The action is the service namespace followed by contract and operation; the namespace's own
    // trailing "/" is the separator.
    EXPECT_TRUE(Has(server.SOAPAction, "https://svc.example.test:8443/ICargas/ConfirmarFrete"))
        << server.SOAPAction;
    EXPECT_TRUE(Has(server.Request, "\"https://svc.example.test:8443/\"")) << server.Request;
    EXPECT_TRUE(Has(server.Request,
                    "\"http://contracts.example.test/2004/07/Dominio.ObjetosDeValor.WebService.Carga\""))
        << server.Request;
    // The 7 from the JSON parameters must arrive as the text of an element.
    EXPECT_TRUE(Has(server.Request, ">7<")) << server.Request;
}

TEST(NamespaceRoots, DefaultsHoldWhenTheHostSetsNone) {
    // No settings are passed here, so the WSDL has to show the built-in roots.
    const ProgramResult wsdl = Host({"soap", "wsdl", "ICargas"});
    ASSERT_EQ(wsdl.Status, 0) << wsdl.Errors;
    EXPECT_TRUE(Has(wsdl.Output, "targetNamespace=\"http://tempuri.org/\"")) << wsdl.Output;
    EXPECT_TRUE(Has(wsdl.Output, "\"http://schemas.datacontract.org/2004/07/SGT.WebService\""));
    EXPECT_TRUE(Has(wsdl.Output, "\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\""));
}

TEST(NamespaceRoots, AValueNotOfARootsFormIsRefused) {
    // The first value lacks the final "/", the second has a path after the host, and the third has
    // a scheme that names no host.
    for (const char* setting : {"KARVO_SERVICE_NAMESPACE=http://svc.example.test", // no trailing "/"
                                "KARVO_DATA_CONTRACT_ROOT=http://contracts.example.test/x",
                                "KARVO_TRACKING_ROOT=javascript:alert(1)"}) {
        const ProgramResult r = Host({"soap", "list"}, {setting});
        EXPECT_EQ(r.Status, 1) << setting;
        // This constructor takes the first n characters, here those before "=", so the expected
        // message starts with the variable's name, such as KARVO_TRACKING_ROOT.
        const std::string name(setting, std::string(setting).find('='));
        EXPECT_EQ(r.Errors.rfind("karvo-host: " + name + " takes a scheme and host", 0), 0u) << r.Errors;
    }
}
