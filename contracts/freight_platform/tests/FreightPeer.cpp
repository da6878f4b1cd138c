// A gSOAP server of one freight-platform port type, built by gSOAP's tools from the WSDL our runtime
// writes. It binds 127.0.0.1 on a free port, prints the port and answers one call:
//   ICargas  AlterarQuantidadeContainerBooking    Mensagem "<numeroBooking>:<novaQuantidade>"
//   ICTe     BuscarCTesFaturadosPendenteDeIntegracao  a page of `limite` numbers from `inicio`, of 1000
//   IMDFe    SolicitarEncerramentoMDFePorChaveCTe  Mensagem "encerrando <chaveCTe>", Objeto: a 44-digit key
//   INFe     EnviarImagemOcorrencia               Mensagem "<tokenImagem>/<usuario>/<ocorrencia>"
// Every answer carries CodigoMensagem 200 and Status true.
#include <cstdio>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>

#if defined(FREIGHT_PEER_ICargas)
#include "ICargasbinding.nsmap"
#include "soapICargasbindingService.h"
using ServiceBase = ICargasbindingService;
#elif defined(FREIGHT_PEER_ICTe)
#include "ICTebinding.nsmap"
#include "soapICTebindingService.h"
using ServiceBase = ICTebindingService;
#elif defined(FREIGHT_PEER_IMDFe)
#include "IMDFebinding.nsmap"
#include "soapIMDFebindingService.h"
using ServiceBase = IMDFebindingService;
#elif defined(FREIGHT_PEER_INFe)
#include "INFebinding.nsmap"
#include "soapINFebindingService.h"
using ServiceBase = INFebindingService;
#endif

namespace {
// Allocates through the soap context, so the string stays valid after the operation method returns
// and gSOAP can still serialize it. gSOAP releases it with the context's other managed data, so
// nothing here deletes it. Int and Bool follow the same pattern, because the answer fields they
// fill are pointers.
std::string* Str(soap* s, const std::string& v) {
    std::string* p = soap_new_std__string(s);
    *p = v;
    return p;
}
int* Int(soap* s, int v) {
    int* p = soap_new_int(s);
    *p = v;
    return p;
}
bool* Bool(soap* s, bool v) {
    bool* p = soap_new_bool(s);
    *p = v;
    return p;
}
// Builds the whole answer in memory managed by `s`. `value` goes only into Objeto, while Status is
// true whatever it is. The ICTe build assembles a paged answer of its own and never calls this,
// hence maybe_unused.
[[maybe_unused]] sgt__RetornoOfboolean* BooleanAnswer(soap* s, const std::string& message, bool value) {
    auto* w = soap_new_sgt__RetornoOfboolean(s);
    w->CodigoMensagem = Int(s, 200);
    w->Mensagem = Str(s, message);
    w->Objeto = Bool(s, value);
    w->Status = Bool(s, true);
    return w;
}

} // namespace

class Service : public ServiceBase {
  public:
    // Copies as the derived class, so a duplicate keeps the operation override below. The caller
    // owns the new object.
    ServiceBase* copy() override { return new Service(*this); }
#if defined(FREIGHT_PEER_ICargas)
    int AlterarQuantidadeContainerBooking(_svc__AlterarQuantidadeContainerBooking* req,
                                          _svc__AlterarQuantidadeContainerBookingResponse& res) override {
        // numeroBooking is a pointer, null when the request carries no text for it. The marker
        // "(nil)" keeps that case apart from an empty booking number: a quantity of 12 without a
        // number answers "(nil):12".
        const std::string booking = req->numeroBooking ? *req->numeroBooking : "(nil)";
        res.AlterarQuantidadeContainerBookingResult =
            BooleanAnswer(soap, booking + ":" + std::to_string(req->novaQuantidade), true);
        return SOAP_OK;
    }
#elif defined(FREIGHT_PEER_ICTe)
    int BuscarCTesFaturadosPendenteDeIntegracao(
        _svc__BuscarCTesFaturadosPendenteDeIntegracao* req,
        _svc__BuscarCTesFaturadosPendenteDeIntegracaoResponse& res) override {
        auto* page = soap_new_sgt__PaginacaoOfint(soap);
        page->Itens = soap_new_arr__ArrayOfint(soap);
        // With inicio 10 and limite 3 the page holds 10, 11 and 12. A limite of zero or less
        // leaves Itens present but empty. The total below stays 1000 whatever range is asked for.
        for (int i = 0; i < req->limite; ++i)
            page->Itens->int_.push_back(req->inicio + i);
        page->NumeroTotalDeRegistro = Int(soap, 1000);
        auto* w = soap_new_sgt__RetornoOfPaginacaoOfint51p1vPsU(soap);
        w->CodigoMensagem = Int(soap, 200);
        w->Objeto = page;
        w->Status = Bool(soap, true);
        res.BuscarCTesFaturadosPendenteDeIntegracaoResult = w;
        return SOAP_OK;
    }
#elif defined(FREIGHT_PEER_IMDFe)
    int
    SolicitarEncerramentoMDFePorChaveCTe(_svc__SolicitarEncerramentoMDFePorChaveCTe* req,
                                         _svc__SolicitarEncerramentoMDFePorChaveCTeResponse& res) override {
        // A null key is treated as empty text, so the message becomes "encerrando " with nothing
        // after it and Objeto is false. Objeto depends only on the length of the key being 44.
        const std::string key = req->chaveCTe ? *req->chaveCTe : "";
        res.SolicitarEncerramentoMDFePorChaveCTeResult =
            BooleanAnswer(soap, "encerrando " + key, key.size() == 44);
        return SOAP_OK;
    }
#elif defined(FREIGHT_PEER_INFe)
    int EnviarImagemOcorrencia(_svc__EnviarImagemOcorrencia* req,
                               _svc__EnviarImagemOcorrenciaResponse& res) override {
        const std::string token = req->tokenImagem ? *req->tokenImagem : "(nil)";
        // usuario 7 and ocorrencia 3 give "7/3", which follows the token in the message.
        const std::string numbers = std::to_string(req->usuario) + "/" + std::to_string(req->ocorrencia);
        res.EnviarImagemOcorrenciaResult = BooleanAnswer(soap, token + "/" + numbers, true);
        return SOAP_OK;
    }
#endif
};

int main() {
    Service service;
    // Port 0 lets the system choose a free port, so several peers can run side by side. The last
    // argument is the listen backlog.
    if (!soap_valid_socket(service.bind("127.0.0.1", 0, 4))) {
        service.soap_print_fault(stderr);
        return 1;
    }
    // The chosen port is known only once bind has succeeded, so it is read back from the listening
    // socket. It arrives in network byte order, hence the ntohs below.
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    getsockname(service.soap->master, reinterpret_cast<sockaddr*>(&addr), &len);
    std::printf("%d\n", ntohs(addr.sin_port));
    // Output to a pipe is buffered, and accept blocks next. Without the flush, a parent process
    // waiting for the port would not see it and could not connect.
    std::fflush(stdout);
    // Takes one connection, serves it and lets the process end. The short circuit keeps serve from
    // running on a failed accept, and either failure ends with exit code 1.
    if (!soap_valid_socket(service.accept()) || service.serve() != SOAP_OK) {
        service.soap_print_fault(stderr);
        return 1;
    }
    return 0;
}
