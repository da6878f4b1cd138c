// A nested request and response exchanged both ways with a peer that gSOAP's tools built from the
// WSDL our runtime writes: our client against its server, its client against our server.
#include "LoopbackServer.h"
#include "PeerProcess.h"
#include "SampleContract.h"
#include "soap/HTTPTransport.h"
#include <gtest/gtest.h>

using namespace SampleContract;

namespace {
// Path of the peer program, which the build passes in as a macro. Both tests look at its first
// character and skip when the string is empty.
constexpr const char* kPeer = GSOAP_PEER;

// The peer's Processar, done through our data classes.
std::unique_ptr<Carga> Process(const Carga& in) {
    auto out = std::make_unique<Carga>();
    // The answer differs from the request in ways the other side can check: Protocolo 41 becomes
    // 42, the text gains a prefix and the items come back reversed, so a request merely echoed
    // would not pass.
    out->SetProtocolo(in.Protocolo() + 1);
    // A setter marks its field as specified whatever the value, so an absent field must not be set
    // here or it would go out as present.
    if (in.Descricao_Specified()) out->SetDescricao("eco: " + in.Descricao());
    if (in.Situacao_Specified()) out->SetSituacao(in.Situacao());
    // Object fields are tested by pointer and rebuilt, since the request keeps its own. Copying
    // the decimal as text keeps its digits: "99.990" does not become "99.99".
    if (in.Valor()) out->SetValor(std::make_unique<TXSDecimal>(in.Valor()->DecimalString()));
    if (in.Prevista()) out->SetPrevista(std::make_unique<TXSDateTime>(in.Prevista()->NativeToXS()));
    if (in.Destino()) {
        auto d = std::make_unique<Endereco>();
        d->SetLogradouro(in.Destino()->Logradouro());
        d->SetNumero(in.Destino()->Numero() + 1);
        out->SetDestino(std::move(d));
    }
    ArrayOfItem itens;
    // Counting down reverses the order. An empty list starts at -1, so the loop does not run.
    for (int i = in.Itens().Count() - 1; i >= 0; --i) {
        auto it = std::make_unique<Item>();
        it->SetCodigo(in.Itens()[i]->Codigo());
        it->SetQuantidade(std::make_unique<TXSDecimal>(in.Itens()[i]->Quantidade()->DecimalString()));
        it->SetPeso(in.Itens()[i]->Peso());
        itens.Add(std::move(it));
    }
    out->SetItens(std::move(itens));
    // A copy, so adding the label leaves the request as it came.
    auto labels = in.Etiquetas();
    labels.push_back("ok");
    out->SetEtiquetas(labels);
    if (in.Urgente_Specified()) out->SetUrgente(!in.Urgente());
    return out;
}
} // namespace

TEST(GsoapInterop, OurClientAgainstGsoapServer) {
    if (!*kPeer)
        GTEST_SKIP() << "gSOAP (Debian package gsoap) is not installed: the interop exchange is not run";
    Peer peer(kPeer, {"server"});
    ASSERT_GT(peer.pid, 0);
    // The server peer prints its port as its first line. Line() blocks until then, so no request
    // goes out before the port is known; an empty line fails the test.
    const std::string port = peer.Line();
    ASSERT_FALSE(port.empty());

    auto c = std::make_unique<Carga>();
    c->SetProtocolo(41);
    // The angle brackets and the ampersand have to be escaped in the XML and come back as they
    // were.
    c->SetDescricao("Transporte <refrigerado> & seguro");
    c->SetSituacao(Situacao::Atrazada);
    c->SetValor(std::make_unique<TXSDecimal>("99.990"));
    c->SetPrevista(std::make_unique<TXSDateTime>("2024-05-01T10:20:30Z"));
    auto d = std::make_unique<Endereco>();
    d->SetLogradouro("Avenida Três");
    d->SetNumero(100);
    c->SetDestino(std::move(d));
    ArrayOfItem itens;
    // Gives X0 to X3 with quantities 0.01 to 30.01 and weights 0, 1.5, 3 and 4.5, which a double
    // holds exactly, so the weight can be compared without a tolerance.
    for (int i = 0; i < 4; ++i) {
        auto it = std::make_unique<Item>();
        it->SetCodigo("X" + std::to_string(i));
        it->SetQuantidade(std::make_unique<TXSDecimal>(std::to_string(i * 10) + ".01"));
        it->SetPeso(1.5 * i);
        itens.Add(std::move(it));
    }
    c->SetItens(std::move(itens));
    c->SetEtiquetas({"frágil"});
    c->SetUrgente(false);

    THTTPRIO rio;
    rio.URL = "http://127.0.0.1:" + port + "/";
    rio.TimeoutSeconds = 20;
    TSOAPCall call("IInterop", "Processar");
    // The slot is typed by the base class, so it must be named as such here and cast down when
    // read. The call owns the object from here on.
    call.ParamAs<std::unique_ptr<TRemotable>>("carga") = std::move(c);
    rio.Invoke(call);
    // The peer has to end by itself after the exchange, as Wait() has no time limit.
    EXPECT_EQ(peer.Wait(), 0);

    auto* r = static_cast<Carga*>(call.ResultAs<std::unique_ptr<TRemotable>>().get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Protocolo(), 42);
    EXPECT_EQ(r->Descricao(), "eco: Transporte <refrigerado> & seguro");
    EXPECT_EQ(r->Situacao(), Situacao::Atrazada);
    EXPECT_EQ(r->Valor()->DecimalString(), "99.990");
    EXPECT_EQ(r->Prevista()->NativeToXS(), "2024-05-01T10:20:30Z");
    ASSERT_NE(r->Destino(), nullptr);
    EXPECT_EQ(r->Destino()->Logradouro(), "Avenida Três");
    EXPECT_EQ(r->Destino()->Numero(), 101);
    ASSERT_EQ(r->Itens().Count(), 4);
    // The last item sent comes first: i = 3 gave X3, 30.01 and 4.5.
    EXPECT_EQ(r->Itens()[0]->Codigo(), "X3");
    EXPECT_EQ(r->Itens()[0]->Quantidade()->DecimalString(), "30.01");
    EXPECT_EQ(r->Itens()[0]->Peso(), 4.5);
    EXPECT_EQ(r->Etiquetas(), (std::vector<std::string>{"frágil", "ok"}));
    EXPECT_TRUE(r->Urgente_Specified());
    EXPECT_TRUE(r->Urgente());
}

TEST(GsoapInterop, GsoapClientAgainstOurServer) {
    if (!*kPeer)
        GTEST_SKIP() << "gSOAP (Debian package gsoap) is not installed: the interop exchange is not run";
    LoopbackServer server("IInterop", [](TSOAPCall& call) {
        auto* in = static_cast<Carga*>(call.ParamAs<std::unique_ptr<TRemotable>>("carga").get());
        // LoopbackServer sends this back as a Fault with status 500.
        if (!in) throw ESOAPFault("SOAP-ENV:Client", "no carga");
        call.ResultAs<std::unique_ptr<TRemotable>>() = Process(*in);
    });
    // Declared after the server, so the peer is stopped first if the test leaves early.
    Peer peer(kPeer, {"client", server.URL()});
    ASSERT_GT(peer.pid, 0);
    // Waiting first also means that the client is done before the server's record of its last
    // request is read.
    EXPECT_EQ(peer.Wait(), 0) << "the gSOAP client found the answer it expected; request was:\n"
                              << server.LastRequest;
    // The quotes are part of the header's value.
    EXPECT_EQ(server.LastSOAPAction, "\"http://sample.test/service/IInterop/Processar\"");
}
