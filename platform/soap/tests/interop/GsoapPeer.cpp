// The independent peer of the interop test, built by gSOAP's tools from the WSDL our runtime writes.
//   gsoap_peer server    binds 127.0.0.1 on a free port, prints it, answers one Processar call
//   gsoap_peer client URL  sends a nested Processar request and checks the answer
// Processar answers: Protocolo + 1, "eco: " + Descricao, same Situacao, Valor and Prevista, the
// destination's Numero + 1, the items in reverse order, one more label "ok", Urgente negated.
#include "IInteropbinding.nsmap"
#include "soapIInteropbindingProxy.h"
#include "soapIInteropbindingService.h"
#include <cstdio>
#include <cstring>
#include <iostream>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {
// The string belongs to the soap context, which frees it with its other managed memory, so callers
// never delete it and must not keep it longer than the context.
std::string* Str(soap* s, const std::string& v) {
    std::string* p = soap_new_std__string(s);
    *p = v;
    return p;
}

// Optional elements are pointers and null means absent, so what the request leaves out stays out
// of the answer. Situacao, Valor, Prevista and Logradouro are shared with the request instead of
// copied, which requires the request to live until the answer has been sent.
dados__Carga* Process(soap* s, const dados__Carga& in) {
    auto* out = soap_new_dados__Carga(s);
    out->Protocolo = in.Protocolo + 1;
    if (in.Descricao) out->Descricao = Str(s, "eco: " + *in.Descricao);
    out->Situacao = in.Situacao;
    out->Valor = in.Valor;
    out->Prevista = in.Prevista;
    if (in.Destino) {
        out->Destino = soap_new_dados__Endereco(s);
        out->Destino->Logradouro = in.Destino->Logradouro;
        // The comma joins allocation and assignment into one statement, so both depend on the if.
        if (in.Destino->Numero)
            out->Destino->Numero = soap_new_int(s), *out->Destino->Numero = *in.Destino->Numero + 1;
    }
    if (in.Itens) {
        out->Itens = soap_new_dados__ArrayOfItem(s);
        // Only the item pointers are copied, in reverse: I0, I1, I2 becomes I2, I1, I0, and both
        // lists point to the same items.
        out->Itens->Item.assign(in.Itens->Item.rbegin(), in.Itens->Item.rend());
    }
    if (in.Etiquetas) {
        out->Etiquetas = soap_new_arr__ArrayOfstring(s);
        out->Etiquetas->string = in.Etiquetas->string;
        out->Etiquetas->string.push_back("ok");
    }
    // Three states are kept apart: absent stays absent, true becomes false and false becomes true.
    if (in.Urgente) out->Urgente = soap_new_bool(s), *out->Urgente = !*in.Urgente;
    return out;
}

class Service : public IInteropbindingService {
  public:
    IInteropbindingService* copy() override { return new Service(*this); }
    int Processar(_svc__Processar* req, _svc__ProcessarResponse& res) override {
        if (!req || !req->carga) return soap_senderfault("no carga", nullptr);
        // The answer is allocated in the service's own context, so it outlives this call and is
        // still there when the response is written.
        res.ProcessarResult = Process(soap, *req->carga);
        return SOAP_OK;
    }
};

// Port 0 lets the system pick a free port, which getsockname then reads back from the listening
// socket. One connection is accepted and served, and the return value becomes the exit code of the
// process.
int Server() {
    Service service;
    if (!soap_valid_socket(service.bind("127.0.0.1", 0, 4))) {
        service.soap_print_fault(stderr);
        return 1;
    }
    sockaddr_in addr{};
    socklen_t len = sizeof addr;
    getsockname(service.soap->master, reinterpret_cast<sockaddr*>(&addr), &len);
    std::printf("%d\n", ntohs(addr.sin_port));
    // Output to a pipe is buffered, and accept blocks next: without the flush, whoever waits for
    // the port number would never get it and never connect.
    std::fflush(stdout);
    if (!soap_valid_socket(service.accept()) || service.serve() != SOAP_OK) {
        service.soap_print_fault(stderr);
        return 1;
    }
    return 0;
}

// Returns 1 from the enclosing function, so it fits only functions that return int. The order of
// the checks matters, since later ones dereference pointers that earlier ones have proved
// non-null.
#define CHECK(cond)                                                                                          \
    if (!(cond)) {                                                                                           \
        std::cerr << "gsoap_peer: check failed: " #cond "\n";                                                \
        return 1;                                                                                            \
    }

int Client(const char* url) {
    IInteropbindingProxy proxy(url);
    soap* s = proxy.soap;
    _svc__Processar req;
    req.carga = soap_new_dados__Carga(s);
    dados__Carga& c = *req.carga;
    // Too large for 32 bits, so a truncated integer on either side would show.
    c.Protocolo = 9000000001;
    // Accented letters and angle brackets test both the character encoding and the XML escaping.
    c.Descricao = Str(s, "Carga de açaí <frágil>");
    c.Situacao = soap_new_dados__Situacao(s), *c.Situacao = dados__Situacao__EmAntamento;
    // Sent and compared as text, so the trailing zeros must survive; a conversion to a number
    // would lose them.
    c.Valor = Str(s, "1234.5600");
    // soap_malloc returns uninitialized memory, so the value has to be set before the request is
    // sent.
    c.Prevista = static_cast<time_t*>(soap_malloc(s, sizeof(time_t))),
    *c.Prevista = 1714558830; // 2024-05-01T10:20:30Z
    c.Destino = soap_new_dados__Endereco(s);
    c.Destino->Logradouro = Str(s, "Rua Dois");
    c.Destino->Numero = soap_new_int(s), *c.Destino->Numero = 7;
    c.Itens = soap_new_dados__ArrayOfItem(s);
    for (int i = 0; i < 3; ++i) {
        auto* it = soap_new_dados__Item(s);
        it->Codigo = Str(s, "I" + std::to_string(i));
        it->Quantidade = Str(s, std::to_string(i) + ".5");
        // Multiples of 0.25 are exact in binary, which is why the answer can be compared with ==
        // below.
        it->Peso = soap_new_double(s), *it->Peso = 0.25 * i;
        c.Itens->Item.push_back(it);
    }
    c.Etiquetas = soap_new_arr__ArrayOfstring(s);
    c.Etiquetas->string = {"a", "b"};
    c.Urgente = soap_new_bool(s), *c.Urgente = true;
    _svc__ProcessarResponse res;
    if (proxy.Processar(&req, res) != SOAP_OK) {
        proxy.soap_print_fault(stderr);
        return 1;
    }
    const dados__Carga* r = res.ProcessarResult;
    CHECK(r);
    CHECK(r->Protocolo == 9000000002);
    CHECK(r->Descricao && *r->Descricao == "eco: Carga de açaí <frágil>");
    CHECK(r->Situacao && *r->Situacao == dados__Situacao__EmAntamento);
    CHECK(r->Valor && *r->Valor == "1234.5600");
    CHECK(r->Prevista && *r->Prevista == 1714558830);
    CHECK(r->Destino && r->Destino->Numero && *r->Destino->Numero == 8);
    CHECK(r->Destino->Logradouro && *r->Destino->Logradouro == "Rua Dois");
    CHECK(r->Itens && r->Itens->Item.size() == 3);
    // After the reversal the first item is the one built with i = 2: code I2, quantity "2.5" and
    // weight 0.25 * 2 = 0.5.
    CHECK(r->Itens->Item[0]->Codigo && *r->Itens->Item[0]->Codigo == "I2");
    CHECK(r->Itens->Item[0]->Quantidade && *r->Itens->Item[0]->Quantidade == "2.5");
    CHECK(r->Itens->Item[0]->Peso && *r->Itens->Item[0]->Peso == 0.5);
    CHECK(r->Etiquetas && r->Etiquetas->string == std::vector<std::string>({"a", "b", "ok"}));
    CHECK(r->Urgente && !*r->Urgente);
    return 0;
}
} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "server") == 0) return Server();
    if (argc == 3 && std::strcmp(argv[1], "client") == 0) return Client(argv[2]);
    std::cerr << "usage: gsoap_peer server | gsoap_peer client URL\n";
    // Exit code 2 marks wrong usage, apart from 1 for a failed exchange or check.
    return 2;
}
