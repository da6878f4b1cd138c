// karvo-host soap list|wsdl|call, with the runtime's sample contract registered in this process and
// a SOAP server on 127.0.0.1 answering the calls.
#include "LoopbackServer.h"
#include "SampleContract.h"
#include "host/app/Commands.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <unistd.h>

using namespace SampleContract;

namespace {
struct Output {
    int status;
    std::string text;
};
// Calls the command in this process with a string stream in place of standard output. Nothing is
// caught here, so errors reach the test as exceptions instead of as a status.
Output Soap(const Arguments& args) {
    std::ostringstream out;
    const int status = SoapCommand(args, out);
    return {status, out.str()};
}

// Writes `content` to a file in the test folder and returns its path; the caller removes it. The
// process id in the name keeps test processes running side by side apart, but the same `name` used
// twice in one process overwrites the first file.
std::string TempFile(const std::string& name, const std::string& content = "") {
    const auto path = std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << content;
    return path.string();
}
} // namespace

TEST(SoapCommands, ListShowsPortTypesAndTypeCounts) {
    const Output o = Soap({"list"});
    EXPECT_EQ(o.status, 0);
    // The tab before the last column and the newline after it pin the whole number: the 3 expected
    // here cannot be matched by 13 or 30.
    EXPECT_NE(o.text.find("IPedidos\thttp://sample.test/service/\tdocument\t3\n"), std::string::npos)
        << o.text;
    EXPECT_NE(o.text.find("IRemoto\turn:Sample-IRemoto\trpc\t2\n"), std::string::npos);
    EXPECT_NE(o.text.find("http://sample.test/2004/07/Sample.Dados\t10\n"), std::string::npos) << o.text;
    EXPECT_NE(o.text.find("http://sample.test/2004/07/Sample.Outro\t1\n"), std::string::npos);
}

TEST(SoapCommands, WsdlToFile) {
    // The file exists, empty, before the command runs, so the text found below can only come from
    // `--out` writing over it.
    const std::string file = TempFile("interop.wsdl");
    EXPECT_EQ(Soap({"wsdl", "IInterop", "--out", file}).status, 0);
    std::ifstream in(file);
    const std::string wsdl((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(wsdl.find("<wsdl:portType name=\"IInterop\">"), std::string::npos);
    std::filesystem::remove(file);
    EXPECT_THROW(Soap({"wsdl", "Nenhum"}), Exception);
}

TEST(SoapCommands, CallPrintsTheResultAsJson) {
    LoopbackServer server("IInterop", [](TSOAPCall& call) {
        // `in` is borrowed: the call's parameter still owns the object. The unchecked cast relies
        // on `carga` being a Carga, and the handler relies on the request holding at least one
        // item.
        auto* in = static_cast<Carga*>(call.ParamAs<std::unique_ptr<TRemotable>>("carga").get());
        auto out = std::make_unique<Carga>();
        out->SetProtocolo(in->Protocolo() * 10);
        out->SetSituacao(Situacao::EmAntamento);
        out->SetValor(std::make_unique<TXSDecimal>("0.10"));
        ArrayOfItem itens;
        auto it = std::make_unique<Item>();
        it->SetCodigo(in->Itens()[0]->Codigo() + "!");
        itens.Add(std::move(it));
        out->SetItens(std::move(itens));
        out->SetEtiquetas(in->Etiquetas());
        call.ResultAs<std::unique_ptr<TRemotable>>() = std::move(out);
    });
    const std::string params =
        TempFile("params.json", R"({"carga": {"Protocolo": 7, "Situacao": "Atrazada", "Valor": "1.50",
                                   "Itens": [{"Codigo": "A1", "Quantidade": "2"}], "Etiquetas": ["x", "y"]}})");
    const Output o = Soap(
        {"call", "IInterop", "Processar", "--endpoint", server.URL(), "--params", params, "--timeout", "5"});
    std::filesystem::remove(params);
    ASSERT_EQ(o.status, 0) << o.text;
    const auto json = nlohmann::json::parse(o.text);
    const auto& r = json.at("ProcessarResult");
    EXPECT_EQ(r.at("Protocolo"), 70);
    EXPECT_EQ(r.at("Situacao"), "EmAntamento");
    // Compared as text: a JSON number would not keep the last zero.
    EXPECT_EQ(r.at("Valor"), "0.10");
    EXPECT_EQ(r.at("Itens"), nlohmann::json::parse(R"([{"Codigo": "A1!"}])"));
    EXPECT_EQ(r.at("Etiquetas"), nlohmann::json::parse(R"(["x", "y"])"));
    EXPECT_FALSE(r.contains("Descricao")) << "unassigned optional fields are not shown";
}

// A Fault is the service's answer: printed as JSON with its code's prefix resolved, its text and its
// detail, under an exit status of its own; transport and reading failures are raised (status 1).
TEST(SoapCommands, FaultHasAStatusOfItsOwnAndShowsCodeTextAndDetail) {
    httplib::Server server;
    server.Post("/soap", [](const httplib::Request&, httplib::Response& res) {
        // SOAP 1.1 sends a Fault with HTTP status 500, so the command must read the body before
        // taking the status for a transport failure.
        res.status = 500;
        res.set_content(
            "<e:Envelope xmlns:e=\"http://schemas.xmlsoap.org/soap/envelope/\"><e:Body><e:Fault "
            "xmlns:x=\"urn:erros\"><faultcode>x:Permissao</faultcode><faultstring>Sem permissão"
            "</faultstring><detail><x:motivo>senha</x:motivo></detail></e:Fault></e:Body></e:Envelope>",
            "text/xml; charset=utf-8");
    });
    // Binding comes first so that the port is known for the URL; listen_after_bind then blocks its
    // thread until stop(), which is why stop() must precede join().
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread loop([&] { server.listen_after_bind(); });
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/soap";
    const Output o = Soap({"call", "IPedidos", "GravarLog", "--endpoint", url});
    server.stop();
    loop.join();
    EXPECT_EQ(o.status, kFaultStatus);
    EXPECT_NE(o.status, 1);
    const auto fault = nlohmann::json::parse(o.text).at("Fault");
    EXPECT_EQ(fault.at("faultcode"), "{urn:erros}Permissao");
    EXPECT_EQ(fault.at("faultstring"), "Sem permissão");
    // The prefix x is declared on the Fault element, outside the detail; the declaration is
    // carried onto the detail so that the printed fragment can be read alone.
    EXPECT_EQ(fault.at("detail"), "<detail xmlns:x=\"urn:erros\"><x:motivo>senha</x:motivo></detail>");

    // Without a Fault, a failed exchange or a response that cannot be read is an error.
    LoopbackServer plain("IPedidos", [](TSOAPCall&) {});
    EXPECT_THROW(Soap({"call", "IPedidos", "GravarLog", "--endpoint", plain.URL("/plain")}),
                 ESOAPHTTPException);
}

TEST(SoapCommands, BadParametersAreNamed) {
    // Atrasada, with an s, is not one of the names; the accepted spelling, used in the call above,
    // is Atrazada.
    const std::string params = TempFile("bad.json", R"({"carga": {"Situacao": "Atrasada"}})");
    try {
        // Only an ESOAPError with the message below passes, so the parameters must be read before
        // the endpoint is tried: a refused connection would give another text.
        Soap({"call", "IInterop", "Processar", "--endpoint", "http://127.0.0.1:9/", "--params", params});
        ADD_FAILURE() << "accepted";
    } catch (const ESOAPError& e) {
        EXPECT_EQ(e.Message(), "'carga.Situacao': one of the enumeration's names expected");
    }
    std::filesystem::remove(params);
    EXPECT_THROW(Soap({"call", "IInterop", "Processar"}), Exception) << "no endpoint";
    EXPECT_THROW(Soap({"frobnicate"}), Exception);
}

TEST(SoapCommands, TimeOutMustBeAPositiveNumber) {
    LoopbackServer server("IPedidos", [](TSOAPCall&) {});
    // These texts are not above zero, not finite, followed by a unit, or empty. A plain above-zero
    // test would let inf through, and nan is neither above nor below zero.
    for (const char* timeout : {"0", "-1", "0.0", "nan", "inf", "5s", ""}) {
        try {
            Soap({"call", "IPedidos", "GravarLog", "--endpoint", server.URL(), "--timeout", timeout});
            ADD_FAILURE() << "--timeout '" << timeout << "' taken";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                      std::string("--timeout takes a number of seconds above zero, not '") + timeout + "'");
        }
    }
    // Must stay ahead of the valid call below, which does reach the server and would fill this.
    EXPECT_EQ(server.LastRequest, "") << "nothing was sent";
    EXPECT_EQ(Soap({"call", "IPedidos", "GravarLog", "--endpoint", server.URL(), "--timeout", "0.5"}).status,
              0);
}

// The plain HTTP bindings go through the form transport, as GET and as POST.
TEST(SoapCommands, PlainHttpBindingsAreCalledAsForms) {
    httplib::Server server;
    // Written on the server's thread and read here only once the command has its response, by
    // which time the handler has set them.
    std::string method, numero;
    auto answer = [&](const httplib::Request& req, httplib::Response& res) {
        method = req.method;
        // httplib gives query parameters and form body fields through the same call, so one
        // handler serves both methods.
        numero = req.get_param_value("numero");
        res.set_content("<Retorno xmlns=\"http://sample.test/service/\"><Mensagem "
                        "xmlns=\"http://sample.test/2004/07/Sample.Dados\">" +
                            req.path + "</Mensagem></Retorno>",
                        "text/xml; charset=utf-8");
    };
    server.Get("/svc/Consultar", answer);
    server.Post("/svc/Consultar", answer);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread loop([&] { server.listen_after_bind(); });
    const std::string params = TempFile("numero.json", R"({"numero": "N 7"})");
    for (const char* binding : {"Get", "Post"}) {
        const Output o = Soap({"call", std::string("IPedidosHttp") + binding, "Consultar", "--endpoint",
                               "http://127.0.0.1:" + std::to_string(port) + "/svc", "--params", params});
        ASSERT_EQ(o.status, 0) << o.text;
        EXPECT_EQ(method, binding == std::string("Get") ? "GET" : "POST");
        EXPECT_EQ(numero, "N 7");
        // The handler echoes the request path, which shows the operation's name appended to the
        // endpoint: /svc + /Consultar.
        EXPECT_EQ(nlohmann::json::parse(o.text).at("return").at("Mensagem"), "/svc/Consultar");
    }
    std::filesystem::remove(params);
    server.stop();
    loop.join();
}

// Byte streams are given and printed as base64 text; the read limit can be raised for one call.
TEST(SoapCommands, ByteStreamsAsBase64AndTheReadLimit) {
    LoopbackServer server("IArquivos", [](TSOAPCall& call) {
        TByteDynArray bytes = call.ParamAs<TByteDynArray>("arquivo");
        // The reply grows to 3003 bytes, 4004 characters in base64, which is above the limit of
        // 1000 tried first and below the 100000 tried next.
        bytes.insert(bytes.end(), 3000, 0xFF);
        call.ResultAs<TByteDynArray>() = bytes;
    });
    const std::string params = TempFile("arquivo.json", R"({"arquivo": "AAEC"})");
    const Arguments call = {"call", "IArquivos", "Ecoar", "--endpoint", server.URL(), "--params", params};
    Arguments limited = call;
    limited.insert(limited.end(), {"--max-bytes", "1000"});
    EXPECT_THROW(Soap(limited), ESOAPHTTPException) << "a response above the limit";
    // The last argument is the value of --max-bytes, so replacing it changes only the limit.
    limited.back() = "100000";
    const Output o = Soap(limited);
    ASSERT_EQ(o.status, 0) << o.text;
    TByteDynArray expected{0, 1, 2};
    expected.insert(expected.end(), 3000, 0xFF);
    EXPECT_EQ(nlohmann::json::parse(o.text).at("EcoarResult"), EncodeBase64(expected));
    for (const char* bad : {"0", "-5", "1k"}) {
        limited.back() = bad;
        EXPECT_THROW(Soap(limited), Exception) << bad;
    }
    std::filesystem::remove(params);
}
