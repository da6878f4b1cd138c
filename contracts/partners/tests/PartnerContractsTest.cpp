// The partner contracts on the wire: their registration, the shapes each service needs, and one call
// per port type through the HTTP transports against a server on 127.0.0.1.
#include "contracts/partners/PartnerContracts.h"
#include "InvoiceCareServices1.h"
#include "LoopbackServer.h"
#include "U_AverbacaoSeguroATM.h"
#include "U_RoterizacaoVisilogWS.h"
#include "WSIntegracaoRavex.h"
#include "WSIntegracaoSafeTrace.h"
#include "WS_CEP.h"
#include "WS_MDE.h"
#include "WS_PamCard.h"
#include "XmlProbe.h"
#include "contracts/common/ContractNamespaces.h"
#include "soap/HTTPFormTransport.h"
#include <functional>
#include <gtest/gtest.h>

namespace {
// Serves both as the namespace of the tracking contract and as the stem of its SOAPAction: with
// "/ImportarViagem" appended it is the action of that operation.
const std::string kTracking = TrackingRoot() + "/sivirafull/Service.asmx";

using Object = std::unique_ptr<TRemotable>;
// Returns a borrowed pointer: the call keeps owning the object, so the pointer is good only while
// the parameter stays in place. The cast is unchecked, so T must be the class that the parameter
// really holds.
template <class T> T* As(TSOAPCall& call, std::string_view param) {
    return static_cast<T*>(call.ParamAs<Object>(param).get());
}
} // namespace

TEST(PartnerContracts, PortTypesAsRegistered) {
    PartnerContracts_Initialization(); // again: the units registered once, as the program started
    struct Row {
        const char* port;
        size_t operations;
        std::string ns, encoding, action;
        bool document;
    };
    // The action is kept as a pattern: %operationName% is stored literally and filled in per call,
    // so "urn:ATMWebSvr#%operationName%" goes out as "urn:ATMWebSvr#averbaNFe20" for averbaNFe20.
    // An empty pattern gives an empty action.
    const Row rows[] = {
        {"SiviraFullWebServiceSoap", 27, kTracking, "utf-8", kTracking + "/%operationName%", true},
        {"SiviraFullWebServiceHttpGet", 11, kTracking, "utf-8", "", false},
        {"SiviraFullWebServiceHttpPost", 11, kTracking, "utf-8", "", false},
        {"WSTransacional", 1, PaymentNamespace(), "", "", true},
        {"IKTP", 9, "urn:U_KTP-IKTP", "utf-8", "urn:U_KTP-IKTP#%operationName%", false},
        {"IKTPCep", 9, "urn:U_KTP-IKTPCep", "utf-8", "urn:U_KTP-IKTPCep#%operationName%", false},
        {"LeitorCarnesWS", 1, MeatReaderRoot() + "/", "UTF-8", "", true},
        {"InvoiceCareServicesSoap", 2, ServiceNamespace(), "utf-8", ServiceNamespace() + "%operationName%",
         true},
        {"VisiLog_Rotas_PRO_WSSoap", 3, ServiceNamespace(), "utf-8", ServiceNamespace() + "%operationName%",
         true},
        {"ATMWebSvrPortType", 7, "urn:ATMWebSvr", "ISO-8859-1", "urn:ATMWebSvr#%operationName%", false},
    };
    int found = 0;
    // Walks the whole registry instead of looking ports up by name, because a lookup returns one
    // entry and would hide a second. A port registered twice by the repeated initialization would
    // bring the count below to 11.
    for (const TInterfaceEntry* e : InvRegistry().Interfaces())
        for (const Row& r : rows)
            if (e->Info->Name == r.port) {
                ++found;
                EXPECT_EQ(e->Info->Methods.size(), r.operations) << r.port;
                EXPECT_EQ(e->Namespace, r.ns) << r.port;
                EXPECT_EQ(e->WSDLEncoding, r.encoding) << r.port;
                EXPECT_EQ(e->SOAPActionPattern, r.action) << r.port;
                EXPECT_EQ(e->Document, r.document) << r.port;
            }
    EXPECT_EQ(found, 10) << "each port type registered once";

    // The HTTP bindings declare eleven of the SOAP operations with text parameters and the same results.
    for (const char* port : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"})
        for (const TMethodDecl& m : InvRegistry().Find(port)->Info->Methods) {
            // Looks the SOAP twin up by name, so the comparison does not depend on the order in
            // which the two port types declare their operations.
            const TOperation soap = InvRegistry().Operation("SiviraFullWebServiceSoap", m.Name);
            // Has to be an assertion: the loop below uses one index for both parameter lists.
            ASSERT_EQ(m.Params.size(), soap.Params.size()) << m.Name;
            for (size_t i = 0; i < m.Params.size(); ++i) {
                EXPECT_EQ(m.Params[i].Name, soap.Params[i].Name);
                // Only names and positions must agree with SOAP. The type here is text whatever
                // the SOAP parameter is, since form fields carry nothing else.
                EXPECT_EQ(m.Params[i].Type.Kind, TXSKind::String) << m.Name << " " << m.Params[i].Name;
            }
            EXPECT_EQ(m.HasResult, soap.HasResult) << m.Name;
            EXPECT_EQ(m.Result.Class, soap.Result.Type.Class) << m.Name;
            EXPECT_EQ(m.Result.Array, soap.Result.Type.Array) << m.Name;
        }
}

TEST(PartnerContracts, ResultShapes) {
    // An operation without a result must say so in its registration, because the codec and the
    // form transport decide from it whether there is an answer to read.
    EXPECT_FALSE(TSOAPCall("SiviraFullWebServiceSoap", "GravarLog").Operation().HasResult);
    EXPECT_FALSE(TSOAPCall("SiviraFullWebServiceHttpGet", "GravarLog").Operation().HasResult);
    EXPECT_FALSE(TSOAPCall("IKTP", "AS_Execute").Operation().HasResult);
    EXPECT_FALSE(TSOAPCall("IKTPCep", "AS_Execute").Operation().HasResult);
    EXPECT_EQ(TSOAPCall("IKTP", "XmlArmazenado").Operation().Result.Type.Kind, TXSKind::UnsignedByte);
    const TOperation notas = TSOAPCall("IKTP", "ConsultaNotasDestinadas").Operation();
    // Compares the address of the type information, so another array type with the same item class
    // would not pass.
    EXPECT_EQ(notas.Result.Type.Array, &WS_MDE::NFeStructArray_Info);
    const TOperation pay = TSOAPCall("WSTransacional", "execute").Operation();
    EXPECT_EQ(pay.Result.Name, "return");
    EXPECT_EQ(pay.Result.ItemName, "fields");
    // Equality instead of a bit test: an additional flag on the result would fail as well.
    EXPECT_EQ(pay.Result.Flags, xfOptional | xfUnqualified);
}

TEST(PartnerContracts, OperationsWithoutResultAnswerOnlyTheirInOutParameters) {
    TSOAPCall server("SiviraFullWebServiceSoap", "GravarLog");
    const XmlProbe log(SOAPCodec::WriteResponse(server));
    // The response element itself must exist but be empty. A GravarLogResult child would announce
    // a result that the operation does not have.
    EXPECT_EQ(XmlProbe::Children(log.At("GravarLogResponse")), 0u);

    TSOAPCall client("IKTP", "AS_Execute");
    client.ParamAs<std::string>("ProviderName") = "dspNotas";
    // Starts as text and is answered with a number, so the final comparison cannot succeed on the
    // value left over from the request, and the variant's type has to travel along with it.
    client.ParamAs<Variant>("Params") = Variant(std::string("antes"));
    // The server's call is built from the client's XML, so the two sides share no objects and
    // whatever the client reads later has passed through the wire format.
    auto call = SOAPCodec::ReadRequest("IKTP", SOAPCodec::WriteRequest(client));
    call->ParamAs<Variant>("Params") = Variant(7);
    call->ParamAs<Variant>("OwnerData") = Variant(std::string("dono"));
    const std::string response = SOAPCodec::WriteResponse(*call);
    const XmlProbe x(response);
    // Two children means Params and OwnerData alone: ProviderName, although sent with the request,
    // is input only and is not echoed.
    EXPECT_EQ(XmlProbe::Children(x.At("AS_ExecuteResponse")), 2u);
    EXPECT_TRUE(x.At("AS_ExecuteResponse/Params") && x.At("AS_ExecuteResponse/OwnerData"));
    // Reads into the same call that made the request, which is how in-out parameters get replaced
    // on the client.
    SOAPCodec::ReadResponse(response, client);
    EXPECT_EQ(client.ParamAs<Variant>("Params"), Variant(7));
    EXPECT_EQ(client.ParamAs<Variant>("OwnerData"), Variant(std::string("dono")));
}

TEST(PartnerContracts, PaymentRequestWritesOneFieldsElementPerPair) {
    // Zero and three pairs cover both ends: no "fields" element at all, and three siblings placed
    // directly under arg0 without an element around them.
    for (int pairs : {0, 3}) {
        TSOAPCall call("WSTransacional", "execute");
        auto request = std::make_unique<WS_PamCard::requestTO>();
        request->Setcontext("viagem");
        WS_PamCard::responseTO fields;
        for (int i = 0; i < pairs; ++i) {
            auto f = std::make_unique<WS_PamCard::fieldTO>();
            f->Setkey("k" + std::to_string(i));
            f->Setvalue("v" + std::to_string(i));
            fields.Add(std::move(f));
        }
        // With no pairs the setter is skipped, so that round covers a member that was never
        // assigned, not an assigned empty array.
        if (pairs) request->Setfields(std::move(fields));
        // Ownership moves into the call here, so request must not be used after this line.
        call.ParamAs<Object>("arg0") = std::move(request);
        const std::string xml = SOAPCodec::WriteRequest(call);
        const XmlProbe x(xml);
        const pugi::xml_node arg0 = x.At("execute/arg0");
        ASSERT_TRUE(arg0) << xml;
        EXPECT_EQ(XmlProbe::Namespace(arg0), "") << "parameters are unqualified";
        EXPECT_EQ(XmlProbe::Children(arg0, "fields"), static_cast<size_t>(pairs)) << xml;
        int i = 0;
        // Walks the siblings in document order, so the index also checks that the order of the
        // pairs is kept: k0 with v0, then k1 with v1, then k2 with v2.
        for (pugi::xml_node f = arg0.child("fields"); f; f = f.next_sibling("fields"), ++i) {
            EXPECT_STREQ(f.child_value("key"), ("k" + std::to_string(i)).c_str());
            EXPECT_STREQ(f.child_value("value"), ("v" + std::to_string(i)).c_str());
        }
    }
}

TEST(PartnerContracts, TrackingValuesThatAreNotNillableAreWrittenAlsoWhenZero) {
    TSOAPCall call("SiviraFullWebServiceSoap", "ImportarViagem");
    auto viagem = std::make_unique<WSIntegracaoRavex::Viagem>();
    WSIntegracaoRavex::ArrayOfEntrega entregas;
    // The delivery is added untouched, so what appears in the XML for it follows from defaults and
    // field flags alone.
    entregas.Add(std::make_unique<WSIntegracaoRavex::Entrega>());
    viagem->SetEntregas(std::move(entregas));
    call.ParamAs<Object>("Viagem") = std::move(viagem);
    const XmlProbe x(SOAPCodec::WriteRequest(call));
    // One untouched delivery shows three rules side by side: plain numbers are written as 0, the
    // nillable Peso is present but marked nil, and the optional Codigo is left out.
    const std::string entrega = "ImportarViagem/Viagem/Entregas/Entrega/";
    // pugixml returns an empty string for a node that does not exist, so a missing element fails
    // against "0" instead of crashing.
    EXPECT_STREQ(x.At(entrega + "Sequencia").child_value(), "0");
    EXPECT_STREQ(x.At(entrega + "QtdCaixas").child_value(), "0");
    EXPECT_TRUE(XmlProbe::IsNil(x.At(entrega + "Peso"))) << "nillable, absent";
    EXPECT_FALSE(x.At(entrega + "Codigo")) << "optional, never assigned";
    EXPECT_FALSE(XmlProbe::IsNil(x.At("ImportarViagem/Viagem/IdCliente")));
    EXPECT_STREQ(x.At("ImportarViagem/Viagem/IdCliente").child_value(), "0");

    TSOAPCall server("SiviraFullWebServiceSoap", "RetornarNFsEntregues");
    // The result is reached through the array base class, which accepts any remotable. The item
    // pushed must therefore be of the class the operation declares.
    server.ResultAs<TRemotableArrayBase>().Items.push_back(
        std::make_unique<WSIntegracaoRavex::NotaEntregue>());
    const XmlProbe r(SOAPCodec::WriteResponse(server));
    const pugi::xml_node nota =
        r.At("RetornarNFsEntreguesResponse/RetornarNFsEntreguesResult/NotaEntregue/IdViagem");
    ASSERT_TRUE(nota);
    EXPECT_STREQ(nota.child_value(), "0");
    // Members of a tracking item are qualified with the contract's namespace, unlike those of the
    // payment service.
    EXPECT_EQ(XmlProbe::Namespace(nota), kTracking);
}

TEST(PartnerContracts, Latin1RequestWithAccentsIsWrittenAndReadBack) {
    // The strings in memory are UTF-8 and only the document is ISO-8859-1, so the codec has to
    // convert in both directions.
    const std::string text = "Averbação de mercadoria açúcar";
    TSOAPCall client("ATMWebSvrPortType", "averbaCTe");
    client.ParamAs<std::string>("usuario") = "joão";
    client.ParamAs<std::string>("xmlCTe") = text;
    const std::string request = SOAPCodec::WriteRequest(client);
    EXPECT_TRUE(request.starts_with("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // In ISO-8859-1 ç is E7, ã is E3 and ú is FA, one byte each where UTF-8 needs two. The literal
    // is split after \xFA because a hex escape takes every hex digit that follows, and the c and a
    // of "car" are hex digits.
    EXPECT_NE(request.find("Averba\xE7\xE3o de mercadoria a\xE7\xFA"
                           "car"),
              std::string::npos)
        << "one byte per accented letter";
    auto server = SOAPCodec::ReadRequest("ATMWebSvrPortType", request);
    EXPECT_EQ(server->ParamAs<std::string>("xmlCTe"), text);
    EXPECT_EQ(server->ParamAs<std::string>("usuario"), "joão");
    // The answer has accents of its own, so the way back is tested as well and the client must end
    // up with UTF-8 again.
    server->ResultAs<std::string>() = "Não averbado: " + text;
    SOAPCodec::ReadResponse(SOAPCodec::WriteResponse(*server), client);
    EXPECT_EQ(client.ResultAs<std::string>(), "Não averbado: " + text);
}

// One typed call per port type, through the generated client bound to a transport.
TEST(PartnerContracts, TextOperationsThroughTheTransport) {
    // firstParam is the parameter's name on the wire, while the lambda passes the text by
    // position. The echo below succeeds only if the generated client puts its first argument under
    // that name.
    struct Row {
        const char* port;
        const char* firstParam;
        std::string action;
        // Gives the four different client classes one signature. Each client lives only for its
        // call, while the shared transport stays with the loop.
        std::function<std::string(std::shared_ptr<THTTPRIO>, const std::string&)> call;
    };
    const Row rows[] = {
        {"LeitorCarnesWS", "xml", "",
         [](auto rio, const std::string& text) {
             return WSIntegracaoSafeTrace::LeitorCarnesWSClient(rio).xml(text, "emp", "s");
         }},
        {"InvoiceCareServicesSoap", "userName", ServiceNamespace() + "ObterDadosNFe",
         [](auto rio, const std::string& text) {
             return InvoiceCareServices1::InvoiceCareServicesSoapClient(rio).ObterDadosNFe(text, "s",
                                                                                           "chave");
         }},
        {"VisiLog_Rotas_PRO_WSSoap", "SeacAut", ServiceNamespace() + "getRotasPer",
         [](auto rio, const std::string& text) {
             return U_RoterizacaoVisilogWS::VisiLog_Rotas_PRO_WSSoapClient(rio).getRotasPer(text, "1", "", "",
                                                                                            "", "");
         }},
        {"ATMWebSvrPortType", "usuario", "urn:ATMWebSvr#averbaNFe20",
         [](auto rio, const std::string& text) {
             return U_AverbacaoSeguroATM::ATMWebSvrPortTypeClient(rio).averbaNFe20(text, "s", "c", "<xml/>");
         }},
    };
    for (const Row& r : rows) {
        // The handler runs on the server side with the decoded call. Its prefix shows that the
        // reply was made there and is not the request text coming straight back.
        LoopbackServer server(r.port, [&](TSOAPCall& call) {
            call.ResultAs<std::string>() = "recebido " + call.ParamAs<std::string>(r.firstParam);
        });
        auto rio = std::make_shared<THTTPRIO>();
        rio->URL = server.URL();
        // The text looks like markup and has accents, so it survives only if it is escaped as
        // character data and converted to the port's encoding, which for ATMWebSvrPortType is
        // ISO-8859-1.
        EXPECT_EQ(r.call(rio, "<nota>ção</nota>"), "recebido <nota>ção</nota>") << r.port;
        // The header value includes its own quotation marks, so the port with an empty action is
        // expected to send two quotes and nothing between them.
        EXPECT_EQ(server.LastSOAPAction, "\"" + r.action + "\"") << r.port;
    }
}

TEST(PartnerContracts, TrackingSoapCallThroughTheTransport) {
    LoopbackServer server("SiviraFullWebServiceSoap", [](TSOAPCall& call) {
        auto* viagem = As<WSIntegracaoRavex::Viagem>(call, "Viagem");
        auto r = std::make_unique<WSIntegracaoRavex::Retorno>();
        // Both fields of the reply are derived from the request: two deliveries give Id 2, and
        // "V-1" with the login "joao" gives "V-1/joao". A wrong value therefore points to what was
        // lost on the way in.
        r->SetId(viagem->Entregas().Count());
        r->SetIdentificador(viagem->Identificador() + "/" + call.ParamAs<std::string>("Login"));
        call.ResultAs<Object>() = std::move(r);
    });
    auto rio = std::make_shared<THTTPRIO>();
    rio->URL = server.URL();
    WSIntegracaoRavex::SiviraFullWebServiceSoapClient tracking(rio);
    WSIntegracaoRavex::Viagem viagem;
    viagem.SetIdentificador("V-1");
    WSIntegracaoRavex::ArrayOfEntrega entregas;
    for (int i = 0; i < 2; ++i)
        entregas.Add(std::make_unique<WSIntegracaoRavex::Entrega>());
    viagem.SetEntregas(std::move(entregas));
    // The trip is a local object passed by address, so the client may only borrow it. Taking
    // ownership would end in deleting an object on the stack, and emptying it would fail the count
    // below.
    const std::unique_ptr<WSIntegracaoRavex::Retorno> r = tracking.ImportarViagem("joao", "s", &viagem);
    EXPECT_EQ(server.LastSOAPAction, "\"" + kTracking + "/ImportarViagem\"");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Id(), 2);
    EXPECT_EQ(r->Identificador(), "V-1/joao");
    EXPECT_EQ(viagem.Entregas().Count(), 2) << "the trip sent stays the caller's";
    // Checks the raw request as well, because the handler sees only what our own reader made of
    // it: the deliveries must be repeated Entrega elements inside Entregas.
    const XmlProbe req(server.LastRequest);
    EXPECT_EQ(XmlProbe::Children(req.At("ImportarViagem/Viagem/Entregas"), "Entrega"), 2u);
}

TEST(PartnerContracts, PaymentCallThroughTheTransport) {
    LoopbackServer server("WSTransacional", [](TSOAPCall& call) {
        auto* request = As<WS_PamCard::requestTO>(call, "arg0");
        auto& out = call.ResultAs<TRemotableArrayBase>();
        // Answers one pair for each pair received, with the key copied and the value "ok", so
        // count, order and keys of the reply all depend on the request having been decoded.
        for (int i = 0; i < request->fields().Count(); ++i) {
            auto f = std::make_unique<WS_PamCard::fieldTO>();
            f->Setkey(request->fields()[i]->key());
            f->Setvalue("ok");
            out.Items.push_back(std::move(f));
        }
    });
    auto rio = std::make_shared<THTTPRIO>();
    rio->URL = server.URL();
    WS_PamCard::requestTO request;
    WS_PamCard::responseTO fields;
    // Only the key is set, so the "ok" read back below cannot be a value that the request carried.
    for (const char* key : {"viagem.id", "viagem.valor"}) {
        auto f = std::make_unique<WS_PamCard::fieldTO>();
        f->Setkey(key);
        fields.Add(std::move(f));
    }
    request.Setfields(std::move(fields));
    const WS_PamCard::responseTO back = WS_PamCard::WSTransacionalClient(rio).execute(&request);
    // A port type without an action still sends the header, as an empty quoted string.
    EXPECT_EQ(server.LastSOAPAction, "\"\"");
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back[1]->key(), "viagem.valor");
    EXPECT_EQ(back[1]->value(), "ok");
}

// The payment service writes every element unqualified, the items of its answer included.
TEST(PartnerContracts, PaymentAnswerAsTheServiceSendsIt) {
    TSOAPCall call("WSTransacional", "execute");
    // Written by hand, so the reader faces XML that our writer did not produce: only the wrapper
    // element has the ns2 prefix, and return, fields, key and value belong to no namespace.
    SOAPCodec::ReadResponse("<S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
                            "<ns2:executeResponse xmlns:ns2=\"" +
                                PaymentNamespace() +
                                "\"><return><fields><key>r</key><value>ok</value></fields>"
                                "<fields><key>s</key><value/></fields></return></ns2:executeResponse>"
                                "</S:Body></S:Envelope>",
                            call);
    const auto& fields = call.ResultAs<TRemotableArrayBase>();
    ASSERT_EQ(fields.Count(), 2);
    EXPECT_EQ(static_cast<WS_PamCard::fieldTO*>(fields.Items[0].get())->key(), "r");
    EXPECT_EQ(static_cast<WS_PamCard::fieldTO*>(fields.Items[0].get())->value(), "ok");
    // An empty value element still counts as given. Only a missing element would leave the field
    // unspecified.
    EXPECT_TRUE(static_cast<WS_PamCard::fieldTO*>(fields.Items[1].get())->value_Specified());

    // And our server side answers the same way.
    const XmlProbe x(SOAPCodec::WriteResponse(call));
    // The call that was just read is written out again as a response. This assertion comes first
    // so that the namespace checks below look at elements that exist.
    ASSERT_TRUE(x.At("executeResponse/return/fields/key"));
    EXPECT_EQ(XmlProbe::Namespace(x.At("executeResponse/return")), "");
    EXPECT_EQ(XmlProbe::Namespace(x.At("executeResponse/return/fields")), "");
}

TEST(PartnerContracts, DataProviderCallsThroughTheTransport) {
    LoopbackServer mde("IKTP", [](TSOAPCall& call) {
        // One handler serves both operations. This one returns early because its result is a byte,
        // while the code further down stores a Variant result.
        if (call.Operation().Name == "XmlArmazenado") {
            // 255 is the largest unsigned byte, and a signed reading would return -1.
            call.ResultAs<uint8_t>() = 255;
            return;
        }
        // Adds one to what arrived, 41 becoming 42, so the caller's value proves both directions
        // of the in-out parameter.
        call.ParamAs<Variant>("Params") = Variant(call.ParamAs<Variant>("Params").AsInteger() + 1);
        call.ParamAs<Variant>("OwnerData") = Variant(std::string("dono"));
        call.ParamAs<int32_t>("RecsOut") = call.ParamAs<int32_t>("Count");
        call.ResultAs<Variant>() = Variant(std::string("pacote"));
    });
    auto rio = std::make_shared<THTTPRIO>();
    rio->URL = mde.URL();
    WS_MDE::IKTPClient notas(rio);
    Variant params(41), owner;
    // Starts at zero, so the 12 expected afterwards can only have come from the answer, where the
    // handler copies Count into RecsOut.
    int32_t recsOut = 0;
    const Variant packet = notas.AS_GetRecords("dspNotas", 12, 0, "", params, owner, recsOut);
    EXPECT_EQ(mde.LastSOAPAction, "\"urn:U_KTP-IKTP#AS_GetRecords\"");
    EXPECT_EQ(params, Variant(42)) << "in-out read back";
    EXPECT_EQ(owner, Variant(std::string("dono")));
    EXPECT_EQ(recsOut, 12) << "out read back";
    EXPECT_EQ(packet, Variant(std::string("pacote")));
    EXPECT_EQ(notas.XmlArmazenado("g", "c"), 255);

    // The two data-provider port types share method names but have separate namespaces, so this
    // one gets a server of its own.
    LoopbackServer cep("IKTPCep", [](TSOAPCall& call) {
        for (const char* city : {"Curitiba", "Maringá"}) {
            auto c = std::make_unique<WS_CEP::CepStruct>();
            c->Setcep(call.ParamAs<std::string>("cep"));
            c->Setnome_munic(city);
            call.ResultAs<TRemotableArrayBase>().Items.push_back(std::move(c));
        }
    });
    // The transport object is shared with the notas client above, so from here on that client
    // would also call the new address. Its calls have to come before this line.
    rio->URL = cep.URL();
    const WS_CEP::CepStructArray found = WS_CEP::IKTPCepClient(rio).ConsultaCep("hash", "80000-000", "");
    // Stops the test before found[1] is read if fewer than two items came back.
    ASSERT_EQ(found.Count(), 2);
    EXPECT_EQ(found[1]->nome_munic(), "Maringá");
    EXPECT_EQ(found[1]->cep(), "80000-000");
    EXPECT_EQ(found[1]->bairro(), "") << "fields without flags are always written";
}

TEST(PartnerContracts, AddressedInvoicesArriveAsAnArray) {
    TSOAPCall server("IKTP", "ConsultaNotasDestinadas");
    auto nota = std::make_unique<WS_MDE::NFeStruct>();
    nota->Setchave("4123");
    nota->Setnnf(981);
    server.ResultAs<TRemotableArrayBase>().Items.push_back(std::move(nota));
    // A second, empty call takes the answer, so the values checked below can only have come
    // through the XML.
    TSOAPCall client("IKTP", "ConsultaNotasDestinadas");
    SOAPCodec::ReadResponse(SOAPCodec::WriteResponse(server), client);
    auto& back = client.ResultAs<TRemotableArrayBase>();
    ASSERT_EQ(back.Count(), 1);
    // 981 is set as a number and has to return as one, while the key "4123" is text although it
    // consists of digits.
    EXPECT_EQ(static_cast<WS_MDE::NFeStruct*>(back.Items[0].get())->nnf(), 981);
    EXPECT_EQ(static_cast<WS_MDE::NFeStruct*>(back.Items[0].get())->chave(), "4123");
}

// The HTTP GET and POST bindings: form fields out, the result's XML alone back.
TEST(PartnerContracts, TrackingHttpBindingsCallAsForms) {
    // A plain HTTP server stands in for the SOAP one because verb, path and form fields matter
    // here. The handler stores them in the captured strings, which are read only after the
    // client's call has returned.
    httplib::Server server;
    std::string method, path, login, senha, placa;
    auto answer = [&](const httplib::Request& req, httplib::Response& res) {
        method = req.method, path = req.path;
        // httplib fills the same parameter list from a query string and from a form body, already
        // unescaped, so one handler serves both verbs.
        login = req.get_param_value("Login"), senha = req.get_param_value("Senha");
        placa = req.get_param_value("Placa");
        if (req.path.ends_with("/GravarLog")) return res.set_content("", "text/plain");
        // The answer is the bare result element with no envelope around it. Line breaks between
        // its children must not disturb the reader.
        res.set_content("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<StatusVeiculo xmlns=\"" + kTracking +
                            "\">\n  <Placa>" + placa +
                            "</Placa>\n  <Status>Em trânsito</Status>\n  <CodigoStatus>0</CodigoStatus>\n"
                            "</StatusVeiculo>",
                        "text/xml; charset=utf-8");
    };
    // The pattern takes a single word after the service path, which is the operation name. A
    // request to another path would not reach the handler.
    server.Get(R"(/sivirafull/Service.asmx/(\w+))", answer);
    server.Post(R"(/sivirafull/Service.asmx/(\w+))", answer);
    // Binding comes before the thread starts: the port picked by the system is needed for the URL
    // below, and the socket is already bound when the first request goes out.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread loop([&] { server.listen_after_bind(); });

    struct Row {
        const char* port;
        TFormMethod method;
        const char* verb;
    };
    for (const Row& r : {Row{"SiviraFullWebServiceHttpGet", TFormMethod::Get, "GET"},
                         Row{"SiviraFullWebServiceHttpPost", TFormMethod::Post, "POST"}}) {
        auto rio = std::make_shared<THTTPFormRIO>();
        // The URL stops at the service. The transport adds the operation name, as the path check
        // further down shows.
        rio->URL = "http://127.0.0.1:" + std::to_string(port) + "/sivirafull/Service.asmx";
        rio->Method = r.method;
        // Both bindings declare the same operations: one typed client of each.
        std::unique_ptr<WSIntegracaoRavex::StatusVeiculo> status;
        if (r.method == TFormMethod::Get) {
            WSIntegracaoRavex::SiviraFullWebServiceHttpGetClient tracking(rio);
            // The password holds &, = and a space on purpose. Unescaped, "a&b=c d" would reach the
            // server as Senha "a" and a separate field b.
            status = tracking.RetornarStatusVeiculo("usuário", "a&b=c d", "ABC1D23");
        } else {
            WSIntegracaoRavex::SiviraFullWebServiceHttpPostClient tracking(rio);
            status = tracking.RetornarStatusVeiculo("usuário", "a&b=c d", "ABC1D23");
        }
        EXPECT_EQ(method, r.verb);
        EXPECT_EQ(path, "/sivirafull/Service.asmx/RetornarStatusVeiculo");
        EXPECT_EQ(login, "usuário") << r.port;
        EXPECT_EQ(senha, "a&b=c d") << "fields are escaped";
        ASSERT_NE(status, nullptr) << r.port;
        EXPECT_EQ(status->Placa(), "ABC1D23");
        EXPECT_EQ(status->Status(), "Em trânsito");

        TSOAPCall log(r.port, "GravarLog");
        log.ParamAs<std::string>("Texto") = "linha";
        rio->Invoke(log); // no result: the empty response is not read
        // The handler overwrites path on each request, so the new value shows that the call
        // without a result was really sent.
        EXPECT_EQ(path, "/sivirafull/Service.asmx/GravarLog");
    }
    // stop() makes listen_after_bind return, so it has to precede join, which would otherwise wait
    // forever.
    server.stop();
    loop.join();
}

TEST(PartnerContracts, PlainResultOfAnotherTypeIsRefused) {
    TSOAPCall call("SiviraFullWebServiceHttpPost", "Autenticar");
    // The first three inputs fail for different reasons: another element name in the right
    // namespace, the right name in another namespace, and no document at all.
    EXPECT_THROW(SOAPCodec::ReadPlainResult("<StatusVeiculo xmlns=\"" + kTracking + "\"/>", call),
                 ESOAPError);
    EXPECT_THROW(SOAPCodec::ReadPlainResult("<Retorno xmlns=\"urn:outro\"/>", call), ESOAPError);
    EXPECT_THROW(SOAPCodec::ReadPlainResult("", call), ESOAPError);
    // Uses the same call as the three refusals above, so it also shows that a refused result
    // leaves the call usable.
    SOAPCodec::ReadPlainResult("<Retorno xmlns=\"" + kTracking + "\"><Id>5</Id></Retorno>", call);
    EXPECT_EQ(static_cast<WSIntegracaoRavex::Retorno*>(call.ResultAs<Object>().get())->Id(), 5);
    TSOAPCall objects("SiviraFullWebServiceHttpPost", "CancelarViagem");
    objects.ParamAs<std::string>("IdViagem") = "12";
    // Form fields follow the declared order and include parameters that were never set, as empty
    // values. Only IdViagem has one here.
    EXPECT_EQ(FormFields(objects), "Login=&Senha=&IdViagem=12&Identificador=&Cnpj=&Anomalia=");
    TSOAPCall soap("SiviraFullWebServiceSoap", "ImportarViagem");
    // Viagem is an object, and a form has only flat text fields, so the conversion must throw
    // instead of leaving the parameter out.
    EXPECT_THROW(FormFields(soap), ESOAPError) << "an object cannot travel as a form field";
}
