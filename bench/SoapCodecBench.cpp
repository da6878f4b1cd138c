// Writing and reading back a request of 10,000 nested objects: through our SOAP codec, and through
// the code gSOAP's tools generated from the WSDL our runtime writes for the same shape. Both sides
// write to and read from a buffer kept between runs: our codec a string, gSOAP through its send and
// receive hooks (not through C++ streams, which cost gSOAP more than its own work). The last lines give
// both medians, the codec's halves, their ratio, and the ratio when the codec writes a fresh string
// each time.
#include "MedianReporter.h"
#include "SampleContract.h"
#include "soap/SOAPCodec.h"
#include <IInteropbinding.nsmap>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <soapH.h>

namespace {
constexpr int kItems = 10'000;

TSOAPCall CodecRequest() {
    using namespace SampleContract;
    TSOAPCall call("IInterop", "Processar");
    auto carga = std::make_unique<Carga>();
    carga->SetProtocolo(1);
    carga->SetDescricao("Carga de teste");
    SampleContract::ArrayOfItem itens;
    for (int i = 0; i < kItems; ++i) {
        auto it = std::make_unique<Item>();
        it->SetCodigo("ITEM-" + std::to_string(i));
        it->SetQuantidade(std::make_unique<TXSDecimal>(std::to_string(i) + ".25"));
        it->SetPeso(i * 0.5);
        itens.Add(std::move(it));
    }
    carga->SetItens(std::move(itens));
    call.ParamAs<std::unique_ptr<TRemotable>>("carga") = std::move(carga);
    return call;
}

// Reads the request back and checks that it came whole.
void ReadBack(const std::string& xml) {
    auto back = SOAPCodec::ReadRequest("IInterop", xml);
    auto* carga =
        static_cast<SampleContract::Carga*>(back->ParamAs<std::unique_ptr<TRemotable>>("carga").get());
    if (carga->Itens().Count() != kItems) std::abort();
}

// The envelope written into a buffer kept between runs, as gSOAP's side keeps its own: the two sides
// do the same work, and the allocator's own behaviour with a fresh megabyte each run stays out of it.
void BM_Codec(benchmark::State& state) {
    const TSOAPCall call = CodecRequest();
    std::string xml;
    for (auto _ : state) {
        SOAPCodec::WriteRequest(call, xml);
        ReadBack(xml);
    }
}

// The same with a fresh string for each envelope, as most callers take it.
void BM_CodecFreshString(benchmark::State& state) {
    const TSOAPCall call = CodecRequest();
    for (auto _ : state)
        ReadBack(SOAPCodec::WriteRequest(call));
}

// The two halves on their own, to show where the codec's time goes.
void BM_CodecWrite(benchmark::State& state) {
    const TSOAPCall call = CodecRequest();
    for (auto _ : state)
        benchmark::DoNotOptimize(SOAPCodec::WriteRequest(call));
}

void BM_CodecRead(benchmark::State& state) {
    const std::string xml = SOAPCodec::WriteRequest(CodecRequest());
    for (auto _ : state)
        benchmark::DoNotOptimize(SOAPCodec::ReadRequest("IInterop", xml));
}

struct GsoapRequest {
    soap* ctx = soap_new1(SOAP_C_UTFSTRING);
    _svc__Processar req;
    GsoapRequest() {
        req.carga = soap_new_dados__Carga(ctx);
        req.carga->Protocolo = 1;
        req.carga->Descricao = soap_new_std__string(ctx);
        *req.carga->Descricao = "Carga de teste";
        req.carga->Itens = soap_new_dados__ArrayOfItem(ctx);
        for (int i = 0; i < kItems; ++i) {
            auto* it = soap_new_dados__Item(ctx);
            it->Codigo = soap_new_std__string(ctx);
            *it->Codigo = "ITEM-" + std::to_string(i);
            it->Quantidade = soap_new_std__string(ctx);
            *it->Quantidade = std::to_string(i) + ".25";
            it->Peso = soap_new_double(ctx);
            *it->Peso = i * 0.5;
            req.carga->Itens->Item.push_back(it);
        }
    }
    ~GsoapRequest() {
        soap_destroy(ctx);
        soap_end(ctx);
        soap_free(ctx);
    }
};

// gSOAP's channel to memory: what it sends is appended to `Out`, what it receives comes from `In`.
struct MemoryChannel {
    std::string Out;
    const char* In = nullptr;
    size_t Left = 0;

    static MemoryChannel& Of(soap* s) { return *static_cast<MemoryChannel*>(s->user); }
    static int Send(soap* s, const char* data, size_t n) {
        Of(s).Out.append(data, n);
        return SOAP_OK;
    }
    static size_t Receive(soap* s, char* into, size_t room) {
        MemoryChannel& m = Of(s);
        const size_t n = std::min(room, m.Left);
        std::memcpy(into, m.In, n);
        m.In += n;
        m.Left -= n;
        return n;
    }
    void Attach(soap* s) {
        s->user = this;
        s->fsend = Send;
        s->frecv = Receive;
    }
};

// The same envelope gSOAP's proxy sends.
void GsoapWrite(soap* s, _svc__Processar& req) {
    MemoryChannel::Of(s).Out.clear();
    soap_serializeheader(s);
    req.soap_serialize(s);
    if (soap_begin_send(s) || soap_envelope_begin_out(s) || soap_putheader(s) || soap_body_begin_out(s) ||
        req.soap_put(s, "svc:Processar", "") || soap_body_end_out(s) || soap_envelope_end_out(s) ||
        soap_end_send(s))
        std::abort();
}

void GsoapRead(soap* s) {
    MemoryChannel& m = MemoryChannel::Of(s);
    m.In = m.Out.data();
    m.Left = m.Out.size();
    _svc__Processar back;
    if (soap_begin_recv(s) || soap_envelope_begin_in(s) || soap_recv_header(s) || soap_body_begin_in(s) ||
        !soap_get__svc__Processar(s, &back, "svc:Processar", "") ||
        back.carga->Itens->Item.size() != kItems || soap_body_end_in(s) || soap_envelope_end_in(s) ||
        soap_end_recv(s))
        std::abort();
}

void BM_gSOAP(benchmark::State& state) {
    GsoapRequest request;
    soap* work = soap_new1(SOAP_C_UTFSTRING);
    MemoryChannel channel;
    channel.Attach(work);
    for (auto _ : state) {
        GsoapWrite(work, request.req);
        GsoapRead(work);
        soap_destroy(work);
        soap_end(work);
    }
    soap_free(work);
}

BENCHMARK(BM_Codec)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CodecFreshString)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CodecWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CodecRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_gSOAP)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double codec = reporter.Median("BM_Codec"), fresh = reporter.Median("BM_CodecFreshString"),
                 gsoap = reporter.Median("BM_gSOAP");
    std::printf("codec: %.2f ms (write %.2f ms, read %.2f ms), gSOAP (memory in and out): %.2f ms\n", codec,
                reporter.Median("BM_CodecWrite"), reporter.Median("BM_CodecRead"), gsoap);
    if (gsoap > 0) {
        std::printf("ratio codec/gSOAP: %.2f\n", codec / gsoap);
        std::printf("ratio codec/gSOAP with a fresh string per envelope: %.2f (%.2f ms)\n", fresh / gsoap,
                    fresh);
    }
    return 0;
}
