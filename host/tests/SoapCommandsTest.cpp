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
#include <unistd.h>

using namespace SampleContract;

namespace {
struct Output {
    int status;
    std::string text;
};
Output Soap(const Arguments& args) {
    std::ostringstream out;
    const int status = SoapCommand(args, out);
    return {status, out.str()};
}

std::string TempFile(const std::string& name, const std::string& content = "") {
    const auto path = std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << content;
    return path.string();
}
} // namespace

TEST(SoapCommands, ListShowsPortTypesAndTypeCounts) {
    const Output o = Soap({"list"});
    EXPECT_EQ(o.status, 0);
    EXPECT_NE(o.text.find("IPedidos\thttp://sample.test/service/\tdocument\t3\n"), std::string::npos)
        << o.text;
    EXPECT_NE(o.text.find("IRemoto\turn:Sample-IRemoto\trpc\t2\n"), std::string::npos);
    EXPECT_NE(o.text.find("http://sample.test/2004/07/Sample.Dados\t10\n"), std::string::npos) << o.text;
    EXPECT_NE(o.text.find("http://sample.test/2004/07/Sample.Outro\t1\n"), std::string::npos);
}

TEST(SoapCommands, WsdlToFile) {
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
    EXPECT_EQ(r.at("Valor"), "0.10");
    EXPECT_EQ(r.at("Itens"), nlohmann::json::parse(R"([{"Codigo": "A1!"}])"));
    EXPECT_EQ(r.at("Etiquetas"), nlohmann::json::parse(R"(["x", "y"])"));
    EXPECT_FALSE(r.contains("Descricao")) << "unassigned optional fields are not shown";
}

TEST(SoapCommands, FaultExitsOneWithCodeAndText) {
    LoopbackServer server("IPedidos",
                          [](TSOAPCall&) { throw ESOAPFault("SOAP-ENV:Server", "Sem permissão"); });
    const Output o = Soap({"call", "IPedidos", "GravarLog", "--endpoint", server.URL()});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.text, "SOAP Fault SOAP-ENV:Server: Sem permissão\n");
}

TEST(SoapCommands, BadParametersAreNamed) {
    const std::string params = TempFile("bad.json", R"({"carga": {"Situacao": "Atrasada"}})");
    try {
        Soap({"call", "IInterop", "Processar", "--endpoint", "http://127.0.0.1:9/", "--params", params});
        ADD_FAILURE() << "accepted";
    } catch (const ESOAPError& e) {
        EXPECT_EQ(e.Message(), "'carga.Situacao': one of the enumeration's names expected");
    }
    std::filesystem::remove(params);
    EXPECT_THROW(Soap({"call", "IInterop", "Processar"}), Exception) << "no endpoint";
    EXPECT_THROW(Soap({"frobnicate"}), Exception);
}
