// One typed call per freight-platform port type, sent by its generated client to a gSOAP server that gSOAP's
// tools generated from the WSDL our runtime writes for that port type (FreightPeer.cpp).
#include "PeerProcess.h"
#include "WSCTe.h"
#include "WSCargas.h"
#include "WSMDFe.h"
#include "WSNFe.h"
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

// The port type's peer, started; its transport is bound to a typed client by the test.
class PeerTransport {
  public:
    explicit PeerTransport(int peerIndex) : peer_(Peers().at(static_cast<size_t>(peerIndex)).c_str(), {}) {
        EXPECT_GT(peer_.pid, 0);
        const std::string port = peer_.pid > 0 ? peer_.Line() : "";
        EXPECT_FALSE(port.empty());
        rio_->URL = "http://127.0.0.1:" + port + "/";
        rio_->TimeoutSeconds = 20;
    }
    ~PeerTransport() { EXPECT_EQ(peer_.Wait(), 0); }
    std::shared_ptr<THTTPRIO> Transport() const { return rio_; }

  private:
    Peer peer_;
    std::shared_ptr<THTTPRIO> rio_ = std::make_shared<THTTPRIO>();
};

class FreightInterop : public ::testing::Test {
  protected:
    void SetUp() override {
        if (Peers().size() != 4)
            GTEST_SKIP() << "gSOAP (Debian package gsoap) is not installed: the exchanges are not run";
    }
};
} // namespace

TEST_F(FreightInterop, CargasChangesTheContainerQuantityOfABooking) {
    PeerTransport peer(0);
    const auto r = WSCargas::ICargasClient(peer.Transport()).AlterarQuantidadeContainerBooking(12, "BK-0042");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Mensagem(), "BK-0042:12");
    EXPECT_EQ(r->CodigoMensagem(), 200);
    EXPECT_TRUE(r->Objeto_Specified() && r->Objeto());
    EXPECT_TRUE(r->Status());
}

TEST_F(FreightInterop, CTeReadsAPageOfInvoicedBills) {
    PeerTransport peer(1);
    const auto r = WSCTe::ICTeClient(peer.Transport()).BuscarCTesFaturadosPendenteDeIntegracao(40, 3);
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->Objeto(), nullptr);
    EXPECT_EQ(r->Objeto()->Itens(), (std::vector<int32_t>{40, 41, 42}));
    EXPECT_EQ(r->Objeto()->NumeroTotalDeRegistro(), 1000);
    EXPECT_FALSE(r->Mensagem_Specified());
}

TEST_F(FreightInterop, MDFeAsksToCloseTheManifestOfAFreightBill) {
    const std::string key = "35241212345678000190570010000001231000001234";
    PeerTransport peer(2);
    const auto r = WSMDFe::IMDFeClient(peer.Transport()).SolicitarEncerramentoMDFePorChaveCTe(key);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Mensagem(), "encerrando " + key);
    EXPECT_TRUE(r->Objeto());
}

TEST_F(FreightInterop, NFeSendsAnOccurrenceImageToken) {
    PeerTransport peer(3);
    const auto r = WSNFe::INFeClient(peer.Transport()).EnviarImagemOcorrencia(17, 908, "img-ção");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Mensagem(), "img-ção/17/908");
}
