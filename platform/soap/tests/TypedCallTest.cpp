// Port types called as typed methods: the generated client of each binds a transport; a wrong
// operation, a missing parameter or a wrong type does not compile.
#include "LoopbackServer.h"
#include "SampleContract.h"
#include "soap/HTTPTransport.h"
#include <gtest/gtest.h>

using namespace SampleContract;

namespace {
template <class C>
concept SendsTextAsPedido = requires(C c) {
    c.EnviarPedido(std::string("x"), 3);
};
template <class C>
concept LeavesOutAParameter = requires(C c) {
    c.EnviarPedido(nullptr);
};
template <class C>
concept HasOperation = requires(C c) {
    c.EnviarPedidos(nullptr, 3);
};
template <class C>
concept TakesAPedido = requires(C c, const Pedido* p) {
    c.EnviarPedido(p, 3);
};
static_assert(TakesAPedido<IPedidosClient>);
static_assert(!SendsTextAsPedido<IPedidosClient> && !LeavesOutAParameter<IPedidosClient> &&
              !HasOperation<IPedidosClient>);

std::shared_ptr<THTTPRIO> Transport(const LoopbackServer& server) {
    auto rio = std::make_shared<THTTPRIO>();
    rio->URL = server.URL();
    return rio;
}
} // namespace

TEST(TypedCall, DocumentCallLendsItsObjectsAndHandsTheResultOver) {
    LoopbackServer server("IPedidos", [](TSOAPCall& call) {
        if (call.Operation().Name == "AgruparPedidos") {
            auto& protocolos = call.ParamAs<std::vector<int32_t>>("protocolos");
            auto* outro = static_cast<PedidoOutro*>(call.ParamAs<std::unique_ptr<TRemotable>>("outro").get());
            protocolos.push_back(static_cast<int32_t>(outro->Protocolo()));
            call.ResultAs<std::vector<int32_t>>() = protocolos;
            return;
        }
        if (call.Operation().Name == "GravarLog") {
            if (call.ParamAs<std::string>("texto") != "linha") throw ESOAPFault("SOAP-ENV:Client", "texto");
            return;
        }
        auto* p = static_cast<Pedido*>(call.ParamAs<std::unique_ptr<TRemotable>>("pedido").get());
        auto r = std::make_unique<Retorno>();
        r->SetCodigoMensagem(p->Numero() + call.ParamAs<int32_t>("urgencia"));
        r->SetMensagem(p->Cliente());
        r->SetObjeto(std::make_unique<Pedido>());
        call.ResultAs<std::unique_ptr<TRemotable>>() = std::move(r);
    });
    IPedidosClient pedidos(Transport(server));
    Pedido pedido;
    pedido.SetNumero(40);
    pedido.SetCliente("Açaí");
    const std::unique_ptr<Retorno> r = pedidos.EnviarPedido(&pedido, 2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->CodigoMensagem(), 42);
    EXPECT_EQ(r->Mensagem(), "Açaí");
    EXPECT_NE(r->Objeto(), nullptr);
    EXPECT_EQ(pedido.Cliente(), "Açaí") << "the object given stays the caller's, untouched";
    EXPECT_EQ(server.LastSOAPAction, "\"http://sample.test/service/IPedidos/EnviarPedido\"");

    PedidoOutro outro;
    outro.SetProtocolo(9);
    EXPECT_EQ(pedidos.AgruparPedidos({1, 2}, &outro), (ArrayOfint{1, 2, 9}));
    pedidos.GravarLog("linha");
    EXPECT_THROW(pedidos.GravarLog("outra"), ESOAPFault);
}

TEST(TypedCall, RpcCallReturnsInOutAndOutValues) {
    LoopbackServer server("IRemoto", [](TSOAPCall& call) {
        if (call.Operation().Name == "ConsultaItens") {
            auto item = std::make_unique<Item>();
            item->SetCodigo(call.ParamAs<std::string>("filtro") + "1");
            call.ResultAs<TRemotableArrayBase>().Items.push_back(std::move(item));
            return;
        }
        call.ParamAs<Variant>("Params") = Variant(call.ParamAs<Variant>("Params").AsString() + " e depois");
        call.ParamAs<int32_t>("RecsOut") = call.ParamAs<int32_t>("Count") * 2;
        call.ResultAs<Variant>() = Variant(true);
    });
    IRemotoClient remoto(Transport(server));
    Variant params(std::string("antes"));
    int32_t recsOut = -1;
    EXPECT_EQ(remoto.AS_GetRecords("Prov", 21, params, recsOut), Variant(true));
    EXPECT_EQ(params, Variant(std::string("antes e depois")));
    EXPECT_EQ(recsOut, 42);
    const ArrayOfItem itens = remoto.ConsultaItens("A");
    ASSERT_EQ(itens.Count(), 1);
    EXPECT_EQ(itens[0]->Codigo(), "A1");
}
