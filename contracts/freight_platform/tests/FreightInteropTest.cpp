// One call per freight-platform port type, sent by our client to a gSOAP server that gSOAP's tools
// generated from the WSDL our runtime writes for that port type (FreightPeer.cpp).
#include "PeerProcess.h"
#include "ResultWrappers.h"
#include "soap/HTTPTransport.h"
#include <gtest/gtest.h>
#include <sstream>

namespace {
// The peers' paths in the order ICargas, ICTe, IMDFe, INFe; empty without gSOAP.
std::vector<std::string> Peers() {
    std::vector<std::string> out;
    std::stringstream list(FREIGHT_PEERS);
    for (std::string path; std::getline(list, path, '|');)
        out.push_back(path);
    return out;
}

// Starts the port type's peer and sends it the call; false (with a failure) when no answer came.
void Exchange(int peerIndex, TSOAPCall& call) {
    const std::string program = Peers().at(static_cast<size_t>(peerIndex));
    Peer peer(program.c_str(), {});
    ASSERT_GT(peer.pid, 0);
    const std::string port = peer.Line();
    ASSERT_FALSE(port.empty());
    THTTPRIO rio;
    rio.URL = "http://127.0.0.1:" + port + "/";
    rio.TimeoutSeconds = 20;
    rio.Invoke(call);
    EXPECT_EQ(peer.Wait(), 0);
}

template <class Wrapper> Wrapper* Result(TSOAPCall& call) {
    return dynamic_cast<Wrapper*>(call.ResultAs<std::unique_ptr<TRemotable>>().get());
}

class FreightInterop : public ::testing::Test {
  protected:
    void SetUp() override {
        if (Peers().size() != 4)
            GTEST_SKIP() << "gSOAP (Debian package gsoap) is not installed: the exchanges are not run";
    }
};
} // namespace

TEST_F(FreightInterop, CargasChangesTheContainerQuantityOfABooking) {
    TSOAPCall call("ICargas", "AlterarQuantidadeContainerBooking");
    call.ParamAs<int32_t>("novaQuantidade") = 12;
    call.ParamAs<std::string>("numeroBooking") = "BK-0042";
    Exchange(0, call);
    auto* r = Result<ResultWrappers::RetornoOfboolean>(call);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Mensagem(), "BK-0042:12");
    EXPECT_EQ(r->CodigoMensagem(), 200);
    EXPECT_TRUE(r->Objeto_Specified() && r->Objeto());
    EXPECT_TRUE(r->Status());
}

TEST_F(FreightInterop, CTeReadsAPageOfInvoicedBills) {
    TSOAPCall call("ICTe", "BuscarCTesFaturadosPendenteDeIntegracao");
    call.ParamAs<int32_t>("inicio") = 40;
    call.ParamAs<int32_t>("limite") = 3;
    Exchange(1, call);
    auto* r = Result<ResultWrappers::RetornoOfPaginacaoOfint51p1vPsU>(call);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->Objeto(), nullptr);
    EXPECT_EQ(r->Objeto()->Itens(), (std::vector<int32_t>{40, 41, 42}));
    EXPECT_EQ(r->Objeto()->NumeroTotalDeRegistro(), 1000);
    EXPECT_FALSE(r->Mensagem_Specified());
}

TEST_F(FreightInterop, MDFeAsksToCloseTheManifestOfAFreightBill) {
    const std::string key = "35241212345678000190570010000001231000001234";
    TSOAPCall call("IMDFe", "SolicitarEncerramentoMDFePorChaveCTe");
    call.ParamAs<std::string>("chaveCTe") = key;
    Exchange(2, call);
    auto* r = Result<ResultWrappers::RetornoOfboolean>(call);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Mensagem(), "encerrando " + key);
    EXPECT_TRUE(r->Objeto());
}

TEST_F(FreightInterop, NFeSendsAnOccurrenceImageToken) {
    TSOAPCall call("INFe", "EnviarImagemOcorrencia");
    call.ParamAs<int32_t>("usuario") = 17;
    call.ParamAs<int32_t>("ocorrencia") = 908;
    call.ParamAs<std::string>("tokenImagem") = "img-ção";
    Exchange(3, call);
    auto* r = Result<ResultWrappers::RetornoOfboolean>(call);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Mensagem(), "img-ção/17/908");
}
