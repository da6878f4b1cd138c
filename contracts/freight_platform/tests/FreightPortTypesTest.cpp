// The freight platform's four port types as registered: their operations in declaration order, the
// registration data of each operation and parameter, and calls written and read through the codec.
#include "FreightOperations.h"
#include "ResultWrappers.h"
#include "WSCTe.h"
#include "WSCargas.h"
#include "WSMDFe.h"
#include "WSNFe.h"
#include "contracts/common/ContractNamespaces.h"
#include "contracts/freight_platform/FreightPlatformRegistration.h"
#include "soap/SOAPCodec.h"
#include <gtest/gtest.h>
#include <set>

namespace {
// The program carries the contracts itself: they register before any test, as at the plug-in's load.
class FreightRegistration : public ::testing::Environment {
  public:
    void SetUp() override { RegisterFreightPlatform(); }
};
// Initializing this constant registers the environment during static initialization, before the
// tests start. GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const kRegistration = ::testing::AddGlobalTestEnvironment(new FreightRegistration);

// The flags expected of every operation's result; parameters are checked against xfNillable or
// xfNone instead.
const uint8_t kOptionalNillable = xfOptional | xfNillable;

// `count` is held separately from the list, so an operation dropped from both the list and the
// registration is still noticed.
struct PortCase {
    const char* port;
    size_t count; // as the service descriptions state it
    const std::vector<std::string>* operations;
};
const PortCase kPorts[] = {{"ICargas", 101, &kICargasOperations},
                           {"ICTe", 42, &kICTeOperations},
                           {"IMDFe", 11, &kIMDFeOperations},
                           {"INFe", 34, &kINFeOperations}};

std::vector<std::string> ParamNames(const TOperation& op) {
    std::vector<std::string> out;
    for (const auto& p : op.Params)
        out.push_back(p.Name);
    return out;
}

// Value-type parameters registered nillable, and the byte streams that are not.
const std::set<std::string> kNillableValues = {
    "BuscarCargasPorTransportadorV2.naoRetornarCargasComplementares",
    "AtualizarFaixaTemperatura.faixaInicial", "AtualizarFaixaTemperatura.faixaFinal",
    "EnviarImagemCanhoto.dataEntregaNotaCliente"};
// The file streams (base64Binary bytes): never nillable, no content elements of their own.
const std::set<std::string> kStreams = {"EnviarArquivoXMLCTe.arquivo",         "EnviarArquivoXMLMDFe.arquivo",
                                        "EnviarStreamImagemCanhoto.imagem",    "EnviarArquivoXMLNFe.arquivo",
                                        "EnviarStreamImagemOcorrencia.imagem", "EnviarXMLNotaFiscal.arquivo"};
} // namespace

TEST(FreightPortTypes, EveryOperationInDeclarationOrderWithItsRegistration) {
    for (const auto& c : kPorts) {
        SCOPED_TRACE(c.port);
        // Checks the expected list itself before it is used, and leaves the test if the count
        // differs, since comparing the registration with an incomplete list would prove little.
        ASSERT_EQ(c.operations->size(), c.count);
        const TInterfaceEntry* entry = InvRegistry().Find(c.port);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Namespace, ServiceNamespace());
        EXPECT_EQ(entry->WSDLEncoding, "utf-8");
        // The registered pattern keeps its placeholder. The loop below checks the expanded form,
        // where %operationName% has given way to the name, as in
        // ICargas/AlterarQuantidadeContainerBooking after the namespace.
        EXPECT_EQ(entry->SOAPActionPattern, ServiceNamespace() + c.port + "/%operationName%");
        EXPECT_TRUE(entry->Document);
        std::vector<std::string> declared;
        for (const auto& m : entry->Info->Methods)
            declared.push_back(m.Name);
        // Comparing whole vectors makes the order count, not only the names.
        EXPECT_EQ(declared, *c.operations);

        for (const auto& name : *c.operations) {
            const TOperation op = InvRegistry().Operation(c.port, name);
            EXPECT_EQ(op.SOAPAction, ServiceNamespace() + c.port + "/" + name);
            EXPECT_EQ(op.Result.Name, name + "Result");
            EXPECT_EQ(op.Result.Flags, kOptionalNillable) << name;
            // Every result is a result wrapper of the service's own data contract.
            ASSERT_EQ(op.Result.Type.Kind, TXSKind::Object) << name;
            // Type.Class is read only after the kind has been asserted to be Object.
            const TXSEntry& wrapper = RemClassRegistry().Entry(op.Result.Type.Class);
            EXPECT_EQ(wrapper.Namespace, DataContractRoot() + "/2004/07/SGT.WebService") << name;
            EXPECT_EQ(wrapper.XmlName.rfind("RetornoOf", 0), 0u) << name;
        }
    }
}

// Works out the expected flags, namespace and item name of each parameter from its type, then
// applies the two exception lists above. A new parameter that fits the general rule needs no
// change here.
TEST(FreightPortTypes, ParametersCarryFlagsNamespaceAndItemNameOfTheirType) {
    size_t streams = 0;
    for (const auto& c : kPorts)
        for (const auto& name : *c.operations)
            for (const auto& p : InvRegistry().Operation(c.port, name).Params) {
                const std::string where = name + "." + p.Name;
                SCOPED_TRACE(where);
                const TXSKind k = p.Type.Kind;
                // These kinds can be nil by their type. Numbers, booleans and dates count as
                // values and are nillable only when listed in kNillableValues.
                const bool reference = k == TXSKind::String || k == TXSKind::AnyType ||
                                       k == TXSKind::Object || k == TXSKind::Array;
                // The key is operation and parameter joined by a dot, without the port type, as in
                // "EnviarArquivoXMLCTe.arquivo".
                const bool stream = kStreams.count(where) > 0;
                const bool nillable = (reference && !stream) || kNillableValues.count(where) > 0;
                EXPECT_EQ(p.Flags, nillable ? xfNillable : xfNone);
                if ((k == TXSKind::Object || k == TXSKind::Array) && !stream) {
                    const TXSEntry& type = k == TXSKind::Object ? RemClassRegistry().Entry(p.Type.Class)
                                                                : RemClassRegistry().Entry(p.Type.Array);
                    EXPECT_EQ(p.ContentNamespace, type.Namespace);
                    // Drops the seven letters of "ArrayOf", so an array named ArrayOfDiaSemana
                    // expects the item name DiaSemana. An object has no item name.
                    EXPECT_EQ(p.ItemName, k == TXSKind::Array ? type.XmlName.substr(7) : "");
                } else {
                    EXPECT_EQ(p.ContentNamespace, "");
                }
                streams += stream;
            }
    // Each match added one, so a misspelt entry in kStreams, which matches no parameter, leaves
    // the sum short.
    EXPECT_EQ(streams, kStreams.size());
}

TEST(FreightPortTypes, CargasByCarrierWithAndWithoutComplementaryLoads) {
    const TOperation v1 = InvRegistry().Operation("ICargas", "BuscarCargasPorTransportador");
    const TOperation v2 = InvRegistry().Operation("ICargas", "BuscarCargasPorTransportadorV2");
    EXPECT_TRUE(v1.Params.empty());
    ASSERT_EQ(v2.Params.size(), 1u);
    EXPECT_EQ(v2.Params[0].Name, "naoRetornarCargasComplementares");
    EXPECT_EQ(v2.Params[0].Type.Kind, TXSKind::Boolean);
    EXPECT_EQ(v2.Params[0].Flags, xfNillable);
    // Both versions answer with the same class, so the parameter is the only difference in their
    // signatures checked here.
    EXPECT_EQ(v1.Result.Type.Class, v2.Result.Type.Class);
    EXPECT_EQ(RemClassRegistry().Entry(v2.Result.Type.Class).XmlName, "RetornoOfArrayOfCargaVQbIXuKl");
}

TEST(FreightPortTypes, ContainerQuantityComesBeforeTheBookingNumber) {
    TSOAPCall call("ICargas", "AlterarQuantidadeContainerBooking");
    ASSERT_EQ(ParamNames(call.Operation()), (std::vector<std::string>{"novaQuantidade", "numeroBooking"}));
    EXPECT_EQ(call.Operation().Params[0].Type.Kind, TXSKind::Int);
    EXPECT_EQ(call.Operation().Params[0].Flags, xfNone);
    EXPECT_EQ(call.Operation().Params[1].Type.Kind, TXSKind::String);
    EXPECT_EQ(call.Operation().Params[1].Flags, xfNillable);

    call.ParamAs<int32_t>("novaQuantidade") = 12;
    call.ParamAs<std::string>("numeroBooking") = "BK-0042";
    const std::string xml = SOAPCodec::WriteRequest(call);
    // Searching for the text between the angle brackets finds the value whatever prefix its
    // element has, and avoids a chance match inside a longer number.
    const size_t quantity = xml.find(">12<"), booking = xml.find(">BK-0042<");
    ASSERT_NE(quantity, std::string::npos) << xml;
    ASSERT_NE(booking, std::string::npos) << xml;
    // The order in the envelope follows the registered parameters and not the order in which a
    // caller assigns them.
    EXPECT_LT(quantity, booking) << xml;
}

TEST(FreightPortTypes, TokenOperationsTakeTheTokenWhereTheirTwinHasNone) {
    struct TkCase {
        const char* tk;
        const char* twin;
        size_t tokenAt;
    };
    // The positions count from zero: the token is the third parameter of BuscarCTesTk and the
    // eighth of BuscarCTesPorPeriodoTk.
    for (const TkCase& c : {TkCase{"BuscarCTesTk", "BuscarCTes", 2},
                            TkCase{"BuscarCTesPorPeriodoTk", "BuscarCTesPorPeriodo", 7}}) {
        SCOPED_TRACE(c.tk);
        const TOperation tk = InvRegistry().Operation("ICTe", c.tk);
        const TOperation twin = InvRegistry().Operation("ICTe", c.twin);
        // One parameter more than the twin is required before the token is looked up by index.
        ASSERT_EQ(tk.Params.size(), twin.Params.size() + 1);
        EXPECT_EQ(tk.Params[c.tokenAt].Name, "token");
        EXPECT_EQ(tk.Params[c.tokenAt].Type.Kind, TXSKind::String);
        EXPECT_EQ(tk.Params[c.tokenAt].Flags, xfNillable);
        // With the token taken out, the remaining names must equal the twin's in the same order,
        // so no other parameter may differ in name or place.
        std::vector<std::string> withoutToken = ParamNames(tk);
        withoutToken.erase(withoutToken.begin() + static_cast<long>(c.tokenAt));
        EXPECT_EQ(withoutToken, ParamNames(twin));
        EXPECT_EQ(tk.Result.Type.Class, twin.Result.Type.Class);
    }
    TSOAPCall call("ICTe", "BuscarCTesTk");
    call.ParamAs<std::string>("token") = "tk-secreto";
    call.ParamAs<int32_t>("inicio") = 5;
    const std::string xml = SOAPCodec::WriteRequest(call);
    const size_t token = xml.find(">tk-secreto<"), inicio = xml.find(">5<");
    ASSERT_NE(token, std::string::npos) << xml;
    // tipoDocumentoRetorno is never assigned, yet its element must be written ahead of the token.
    // Were it absent, find would return npos, the largest value, and the comparison would fail.
    EXPECT_LT(xml.find("tipoDocumentoRetorno"), token);
    EXPECT_LT(token, inicio);
}

TEST(FreightPortTypes, PagedResponseReadBackIntoObjects) {
    const std::string svc = ServiceNamespace();
    const std::string sgt = DataContractRoot() + "/2004/07/SGT.WebService";
    const std::string carga = DataContractRoot() + "/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
    // Inside this lambda `carga` is the integer argument and hides the namespace string of the
    // same name. The b prefix it writes is bound only on the enclosing Itens element, so the
    // fragment is valid only there.
    auto protocolos = [&](int carga, int pedido) {
        return "<b:Protocolos><b:protocoloIntegracaoCarga>" + std::to_string(carga) +
               "</b:protocoloIntegracaoCarga><b:protocoloIntegracaoPedido>" + std::to_string(pedido) +
               "</b:protocoloIntegracaoPedido></b:Protocolos>";
    };
    const std::string response =
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
        "<BuscarCargasPendentesIntegracaoResponse xmlns=\"" +
        svc + "\"><BuscarCargasPendentesIntegracaoResult xmlns:a=\"" + sgt +
        "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<a:CodigoMensagem>200</a:CodigoMensagem><a:DataRetorno>15/12/2026 09:30:00</a:DataRetorno>"
        "<a:Mensagem i:nil=\"true\"/><a:Objeto><a:Itens xmlns:b=\"" +
        carga + "\">" + protocolos(7001, 91) + protocolos(7002, 92) + protocolos(7003, 93) +
        "</a:Itens><a:NumeroTotalDeRegistro>53</a:NumeroTotalDeRegistro></a:Objeto>"
        "<a:Status>true</a:Status></BuscarCargasPendentesIntegracaoResult>"
        "</BuscarCargasPendentesIntegracaoResponse></s:Body></s:Envelope>";

    // The call names the operation, which tells the codec what result type to build from the
    // envelope.
    TSOAPCall call("ICargas", "BuscarCargasPendentesIntegracao");
    SOAPCodec::ReadResponse(response, call);
    // The call keeps ownership, so `result` is valid only while `call` lives. The cast gives null
    // if the codec built another class, which the next check catches.
    auto* result = dynamic_cast<ResultWrappers::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU*>(
        call.ResultAs<std::unique_ptr<TRemotable>>().get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->CodigoMensagem(), 200);
    EXPECT_EQ(result->DataRetorno(), "15/12/2026 09:30:00");
    // An element sent as nil still counts as present: its flag is set while its text stays empty.
    EXPECT_TRUE(result->Mensagem_Specified());
    EXPECT_EQ(result->Mensagem(), "");
    EXPECT_TRUE(result->Status());
    ASSERT_NE(result->Objeto(), nullptr);
    // The total is a field of its own and is not derived from the page, which holds three items
    // out of 53.
    EXPECT_EQ(result->Objeto()->NumeroTotalDeRegistro(), 53);
    const auto& itens = result->Objeto()->Itens();
    ASSERT_EQ(itens.Count(), 3);
    // Expects the items in document order: 7001 with 91 first, 7003 with 93 last.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(itens[i]->protocoloIntegracaoCarga(), 7001 + i);
        EXPECT_EQ(itens[i]->protocoloIntegracaoPedido(), 91 + i);
    }
}
