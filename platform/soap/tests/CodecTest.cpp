// Envelopes written and read from the registration data: flags, nil, arrays, enumerations, nested
// objects, RPC in-out parameters, unqualified repeated fields, Latin-1, base64, schema references,
// and the errors a reader raises.
#include "SampleContract.h"
#include "XmlProbe.h"
#include "soap/SOAPCodec.h"
#include <gtest/gtest.h>

using namespace SampleContract;

namespace {
// Checks SOAPCodec by writing calls as envelopes and reading envelopes into calls. A test names a
// port type and an operation in a TSOAPCall, fills its parameters or result, and either inspects
// the XML with XmlProbe or reads it into another call and compares the values. Calls own the
// objects put in them, so the raw pointers taken from a call are good while that object lives.
// FullPedido and EnviarRequest supply the request that several tests share, and the response tests
// build their envelopes from text. The last tests also cover registering a port type twice and
// writing a lopsided array.
const std::string kDados = "http://sample.test/2004/07/Sample.Dados";
const std::string kSvc = "http://sample.test/service/";

// Assigns thirteen fields, with values picked to strain the writer: markup characters and accents,
// a zero, a false, an empty text in an array, an integer beyond 32 bits and raw bytes.
// ReaderErrorsNameTheElement searches the written request for some of them, so changing 42,
// Atrazada or 1234567890.12 breaks that test.
std::unique_ptr<Pedido> FullPedido() {
    auto p = std::make_unique<Pedido>();
    p->SetNumero(42);
    p->SetCliente("Transportes Ação & Cia <Ltda>");
    p->SetTipo(TipoPessoa::Juridica);
    // The spelling is the contract's own and travels as text; ReaderErrorsNameTheElement shows
    // that 'Atrasada' is refused.
    p->SetSituacao(Situacao::Atrazada);
    p->SetValor(std::make_unique<TXSDecimal>("1234567890.12"));
    p->SetEmissao(std::make_unique<TXSDateTime>("2024-05-01T10:20:30.5-03:00"));
    auto e = std::make_unique<Endereco>();
    e->SetLogradouro("Rua Um");
    // Zero on purpose: an assigned field must be written and read as specified even when it holds
    // its type's default.
    e->SetNumero(0);
    p->SetEntrega(std::move(e));
    ArrayOfItem itens;
    for (int i = 0; i < 3; ++i) {
        auto it = std::make_unique<Item>();
        it->SetCodigo("C" + std::to_string(i));
        // The quantities are 0.125, 1.125 and 2.125, so a value found later tells which item it
        // came from.
        it->SetQuantidade(std::make_unique<TXSDecimal>(std::to_string(i) + ".125"));
        itens.Add(std::move(it));
    }
    p->SetItens(std::move(itens));
    p->SetEtiquetas({"frágil", ""});
    ArrayOfSituacao hist;
    hist.Add(Situacao::EmAntamento);
    hist.Add(Situacao::Aberta);
    p->SetHistorico(std::move(hist));
    p->SetUrgente(false);
    // 9000000000 is above 2147483647, so it survives only as a 64-bit integer.
    p->SetExtra(Variant(int64_t{9000000000}));
    p->SetAnexo({0, 1, 2, 250, 255});
    return p;
}

// Takes over the object. A null pointer is allowed and stands for a parameter without an object.
std::string EnviarRequest(std::unique_ptr<TRemotable> pedido) {
    TSOAPCall call("IPedidos", "EnviarPedido");
    call.ParamAs<std::unique_ptr<TRemotable>>("pedido") = std::move(pedido);
    call.ParamAs<int32_t>("urgencia") = 3;
    return SOAPCodec::WriteRequest(call);
}
} // namespace

TEST(Codec, DocumentRequestLayout) {
    const XmlProbe x(EnviarRequest(FullPedido()));
    ASSERT_TRUE(x.Ok());
    const auto op = x.At("EnviarPedido");
    EXPECT_EQ(XmlProbe::Namespace(op), kSvc);
    EXPECT_EQ(XmlProbe::Namespace(x.At("EnviarPedido/pedido")), kSvc)
        << "parameters in the port type's namespace";
    EXPECT_EQ(XmlProbe::Namespace(x.At("EnviarPedido/pedido/Numero")), kDados)
        << "content in the type's namespace";
    EXPECT_STREQ(x.At("EnviarPedido/urgencia").text().get(), "3");
    // Fields in field order; enumerations by name; items named by the annotation.
    std::vector<std::string> names;
    // Prefixes are stripped, so the comparison below depends on the names and their order, not on
    // how the writer labels namespaces.
    for (auto c : x.At("EnviarPedido/pedido").children())
        names.emplace_back(XmlProbe::Local(c.name()));
    const std::vector<std::string> expected = {"Numero",  "Cliente", "Tipo",  "Situacao",  "Valor",
                                               "Emissao", "Entrega", "Itens", "Etiquetas", "Historico",
                                               "Urgente", "Extra",   "Anexo"};
    EXPECT_EQ(names, expected);
    // The enumerator's name goes out, not its number.
    EXPECT_STREQ(x.At("EnviarPedido/pedido/Situacao").text().get(), "Atrazada");
    EXPECT_STREQ(x.At("EnviarPedido/pedido/Historico/Situacao").text().get(), "EmAntamento");
    EXPECT_EQ(XmlProbe::Children(x.At("EnviarPedido/pedido/Itens"), "Item"), 3u);
    EXPECT_EQ(XmlProbe::Children(x.At("EnviarPedido/pedido/Etiquetas"), "string"), 2u);
    EXPECT_STREQ(x.At("EnviarPedido/pedido/Valor").text().get(), "1234567890.12");
    EXPECT_STREQ(x.At("EnviarPedido/pedido/Cliente").text().get(), "Transportes Ação & Cia <Ltda>");
    EXPECT_STREQ(x.At("EnviarPedido/pedido/Urgente").text().get(), "false")
        << "assigned default still written";
    EXPECT_STREQ(x.At("EnviarPedido/pedido/Entrega/Numero").text().get(), "0");
    // Base64 of the five bytes: 0, 1, 2 give AAEC, and 250, 255 give +v8=, padded because one byte
    // is lacking in the last group.
    EXPECT_STREQ(x.At("EnviarPedido/pedido/Anexo").text().get(), "AAEC+v8=");
}

// Four cases that are easily confused: a field left unassigned is not written, a null parameter is
// nil, a field assigned null is nil too, and an object with nothing assigned is an element that is
// empty but not nil.
TEST(Codec, UnassignedOptionalsLeftOutAndAbsentObjectsNil) {
    {
        auto p = std::make_unique<Pedido>();
        // The required field is set to zero, which shows that it is written whatever its value.
        p->SetNumero(0);
        const XmlProbe x(EnviarRequest(std::move(p)));
        EXPECT_EQ(XmlProbe::Children(x.At("EnviarPedido/pedido")), 1u) << "only the required field";
        EXPECT_STREQ(x.At("EnviarPedido/pedido/Numero").text().get(), "0");
    }
    {
        const XmlProbe x(EnviarRequest(nullptr));
        EXPECT_TRUE(XmlProbe::IsNil(x.At("EnviarPedido/pedido"))) << "nillable parameter without object";
    }
    {
        auto p = std::make_unique<Pedido>();
        p->SetEntrega(nullptr); // assigned, nillable, no object
        const XmlProbe x(EnviarRequest(std::move(p)));
        EXPECT_TRUE(XmlProbe::IsNil(x.At("EnviarPedido/pedido/Entrega")));
    }
    {
        // A class with no assigned optional field is an empty element.
        TSOAPCall call("IPedidos", "EnviarPedido");
        call.ResultAs<std::unique_ptr<TRemotable>>() = std::make_unique<Retorno>();
        const XmlProbe x(SOAPCodec::WriteResponse(call));
        const auto r = x.At("EnviarPedidoResponse/EnviarPedidoResult");
        // Presence is asserted first, because having no children does not tell an empty element
        // from a missing one.
        ASSERT_TRUE(r);
        EXPECT_FALSE(XmlProbe::IsNil(r));
        EXPECT_EQ(XmlProbe::Children(r), 0u);
    }
}

// Plays both ends of an exchange: the request is read as a server would, the object received is
// put into the result, and the response is read into a fresh client call.
TEST(Codec, NestedObjectRoundTrip) {
    auto server = SOAPCodec::ReadRequest("IPedidos", EnviarRequest(FullPedido()));
    ASSERT_EQ(server->Operation().Name, "EnviarPedido");
    EXPECT_EQ(server->ParamAs<int32_t>("urgencia"), 3);
    // The pointer is borrowed; the call keeps the object until it is released further down.
    auto* p = static_cast<Pedido*>(server->ParamAs<std::unique_ptr<TRemotable>>("pedido").get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Numero(), 42);
    EXPECT_EQ(p->Cliente(), "Transportes Ação & Cia <Ltda>");
    EXPECT_EQ(p->Tipo(), TipoPessoa::Juridica);
    EXPECT_EQ(p->Situacao(), Situacao::Atrazada);
    EXPECT_EQ(p->Valor()->DecimalString(), "1234567890.12");
    EXPECT_EQ(p->Emissao()->NativeToXS(), "2024-05-01T10:20:30.5-03:00");
    ASSERT_NE(p->Entrega(), nullptr);
    EXPECT_EQ(p->Entrega()->Logradouro(), "Rua Um");
    EXPECT_TRUE(p->Entrega()->Numero_Specified());
    // A fatal check, since the lines below index the items and must not run past a shorter array.
    ASSERT_EQ(p->Itens().Count(), 3);
    EXPECT_EQ(p->Itens()[2]->Codigo(), "C2");
    EXPECT_EQ(p->Itens()[2]->Quantidade()->DecimalString(), "2.125");
    // Peso was not assigned, and the trip must not turn that into an assigned zero.
    EXPECT_FALSE(p->Itens()[2]->Peso_Specified());
    EXPECT_EQ(p->Etiquetas(), (std::vector<std::string>{"frágil", ""}));
    ASSERT_EQ(p->Historico().Count(), 2);
    EXPECT_EQ(p->Historico()[0], Situacao::EmAntamento);
    EXPECT_TRUE(p->Urgente_Specified());
    EXPECT_FALSE(p->Urgente());
    EXPECT_EQ(p->Extra(), Variant(int64_t{9000000000}));
    EXPECT_EQ(p->Anexo(), (TByteDynArray{0, 1, 2, 250, 255}));

    // And back in the response, through the result wrapper.
    auto r = std::make_unique<Retorno>();
    r->SetStatus(true);
    // release() empties the parameter without deleting the object, and the new pointer takes it
    // over, so it has one owner throughout.
    r->SetObjeto(std::unique_ptr<Pedido>(
        static_cast<Pedido*>(server->ParamAs<std::unique_ptr<TRemotable>>("pedido").release())));
    server->ResultAs<std::unique_ptr<TRemotable>>() = std::move(r);
    // A separate call, so that what is checked below can only have come from the response.
    TSOAPCall client("IPedidos", "EnviarPedido");
    SOAPCodec::ReadResponse(SOAPCodec::WriteResponse(*server), client);
    auto* back = static_cast<Retorno*>(client.ResultAs<std::unique_ptr<TRemotable>>().get());
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->Status());
    EXPECT_FALSE(back->Mensagem_Specified());
    ASSERT_NE(back->Objeto(), nullptr);
    EXPECT_EQ(back->Objeto()->Itens()[1]->Quantidade()->DecimalString(), "1.125");
}

TEST(Codec, ArraysAndSameNamedTypeParameters) {
    TSOAPCall call("IPedidos", "AgruparPedidos");
    // A negative number and the largest 32-bit integer, to show that the range is kept.
    call.ParamAs<std::vector<int32_t>>("protocolos") = {7, -1, 2147483647};
    auto outro = std::make_unique<PedidoOutro>();
    // This is 2^53 + 1, the first whole number a double cannot hold; a detour through floating
    // point would return 9007199254740992.
    outro->SetProtocolo(9007199254740993);
    call.ParamAs<std::unique_ptr<TRemotable>>("outro") = std::move(outro);
    const std::string xml = SOAPCodec::WriteRequest(call);
    const XmlProbe x(xml);
    // The items of a plain integer array are in the arrays' own namespace, not in that of the
    // service or its data.
    EXPECT_EQ(XmlProbe::Namespace(x.At("AgruparPedidos/protocolos/int")),
              "http://sample.test/2003/10/Serialization/Arrays");
    EXPECT_EQ(XmlProbe::Namespace(x.At("AgruparPedidos/outro/Protocolo")),
              "http://sample.test/2004/07/Sample.Outro");
    auto server = SOAPCodec::ReadRequest("IPedidos", xml);
    EXPECT_EQ(server->ParamAs<std::vector<int32_t>>("protocolos"), (std::vector<int32_t>{7, -1, 2147483647}));
    // dynamic_cast proves that the reader created a PedidoOutro; static_cast would accept another
    // class without notice.
    auto* o = dynamic_cast<PedidoOutro*>(server->ParamAs<std::unique_ptr<TRemotable>>("outro").get());
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Protocolo(), 9007199254740993);
}

// The array has no element of its own: each item is a 'fields' element directly under arg0. With 0
// pairs no such element is written, and the reader must give an empty array; with 3 there are
// three.
TEST(Codec, UnboundedUnqualifiedFieldsRepeatInPlace) {
    for (int pairs : {0, 3}) {
        TSOAPCall call("WSTransacional", "execute");
        auto req = std::make_unique<requestTO>();
        req->Setcontext("ctx");
        responseTO fields;
        for (int i = 0; i < pairs; ++i) {
            auto f = std::make_unique<fieldTO>();
            f->Setkey("k" + std::to_string(i));
            f->Setvalue("v" + std::to_string(i));
            fields.Add(std::move(f));
        }
        req->Setfields(std::move(fields));
        call.ParamAs<std::unique_ptr<TRemotable>>("arg0") = std::move(req);
        const std::string xml = SOAPCodec::WriteRequest(call);
        const XmlProbe x(xml);
        const auto arg0 = x.At("execute/arg0");
        EXPECT_EQ(XmlProbe::Namespace(arg0), "") << "unqualified parameter";
        EXPECT_EQ(XmlProbe::Children(arg0, "fields"), static_cast<size_t>(pairs));
        EXPECT_EQ(XmlProbe::Namespace(x.At("execute/arg0/context")), "");
        auto server = SOAPCodec::ReadRequest("WSTransacional", xml);
        auto* r = static_cast<requestTO*>(server->ParamAs<std::unique_ptr<TRemotable>>("arg0").get());
        ASSERT_EQ(r->fields().Count(), pairs);
        // Index 2 exists just in the round with three pairs.
        if (pairs) {
            EXPECT_EQ(r->fields()[2]->value(), "v2");
        }
    }
}

// The client's call is used twice, for the request and then for the response, so reading the
// answer must overwrite the in-out value that was sent and fill the out parameter and the result.
TEST(Codec, RpcInOutAndOutParametersComeBack) {
    TSOAPCall client("IRemoto", "AS_GetRecords");
    client.ParamAs<std::string>("ProviderName") = "Prov";
    client.ParamAs<int32_t>("Count") = -1;
    client.ParamAs<Variant>("Params") = Variant(std::string("antes"));
    const std::string request = SOAPCodec::WriteRequest(client);
    const XmlProbe x(request);
    EXPECT_EQ(XmlProbe::Namespace(x.At("AS_GetRecords")), "urn:Sample-IRemoto");
    EXPECT_EQ(XmlProbe::Namespace(x.At("AS_GetRecords/ProviderName")), "") << "RPC accessors are unqualified";
    // RPC values name their type on the element; the test compares the literal prefixes, so it
    // also fixes how the writer declares them.
    EXPECT_STREQ(x.At("AS_GetRecords/Count").attribute("xsi:type").value(), "xsd:int");
    EXPECT_FALSE(x.At("AS_GetRecords/RecsOut")) << "out parameters are not sent";

    auto server = SOAPCodec::ReadRequest("IRemoto", request);
    EXPECT_EQ(server->ParamAs<Variant>("Params"), Variant(std::string("antes")));
    // The in-out value changes type as well, from text to integer, so the client must take the
    // type from the response and not from what it had sent.
    server->ParamAs<Variant>("Params") = Variant(17);
    server->ParamAs<int32_t>("RecsOut") = 5;
    server->ResultAs<Variant>() = Variant(true);
    SOAPCodec::ReadResponse(SOAPCodec::WriteResponse(*server), client);
    EXPECT_EQ(client.ParamAs<Variant>("Params"), Variant(17));
    EXPECT_EQ(client.ParamAs<int32_t>("RecsOut"), 5);
    EXPECT_EQ(client.ResultAs<Variant>(), Variant(true));
}

TEST(Codec, RpcArrayOfStructs) {
    TSOAPCall server("IRemoto", "ConsultaItens");
    // The result is reached through the array base class, which holds its items as owned
    // TRemotable pointers; reading one back as an Item therefore takes a cast.
    auto& items = server.ResultAs<TRemotableArrayBase>();
    for (const char* code : {"A", "B"}) {
        auto it = std::make_unique<Item>();
        it->SetCodigo(code);
        items.Items.push_back(std::move(it));
    }
    const std::string xml = SOAPCodec::WriteResponse(server);
    // The search stops after "ns", so the item type must carry a generated prefix but its number
    // is free.
    EXPECT_NE(xml.find("SOAP-ENC:arrayType=\"ns"), std::string::npos) << xml;
    TSOAPCall client("IRemoto", "ConsultaItens");
    SOAPCodec::ReadResponse(xml, client);
    auto& back = client.ResultAs<TRemotableArrayBase>();
    ASSERT_EQ(back.Count(), 2);
    // The second item is checked, which shows both that the order is kept and that each item has
    // its own data.
    EXPECT_EQ(static_cast<Item*>(back.Items[1].get())->Codigo(), "B");
}

TEST(Codec, Latin1EnvelopeBothWays) {
    TSOAPCall call("ILatin", "averba");
    call.ParamAs<std::string>("usuario") = "joão";
    // The markup here is the text of a parameter, not part of the envelope, and must come back
    // character for character.
    call.ParamAs<std::string>("xml") = "<cte>€</cte>";
    const std::string xml = SOAPCodec::WriteRequest(call);
    EXPECT_NE(xml.find("encoding=\"ISO-8859-1\""), std::string::npos);
    // The strings in the test are UTF-8, where ã takes two bytes; in Latin-1 it is the single byte
    // E3. The hex escape ends at 'o', which is not a hex digit.
    EXPECT_NE(xml.find("jo\xE3o"), std::string::npos) << "one Latin-1 byte for ã";
    // The euro sign is U+20AC, which is 8364 in decimal.
    EXPECT_NE(xml.find("&#8364;"), std::string::npos) << "a character beyond Latin-1 as a reference";
    auto server = SOAPCodec::ReadRequest("ILatin", xml);
    EXPECT_EQ(server->ParamAs<std::string>("usuario"), "joão");
    EXPECT_EQ(server->ParamAs<std::string>("xml"), "<cte>€</cte>");
}

TEST(Codec, SchemaReferenceKeptAsXml) {
    // The prefix xs is declared on the envelope, far outside the part that is kept, and the data
    // set follows the schema as a sibling element.
    const std::string response =
        "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><s:Body><EnviarPedidoResponse xmlns=\"" +
        kSvc + "\"><EnviarPedidoResult><Dados xmlns=\"" + kDados +
        "\"><xs:schema id=\"NewDataSet\"><xs:element name=\"T\"/></xs:schema>"
        "<diffgram xmlns=\"urn:diff\"><T>1</T></diffgram></Dados></EnviarPedidoResult>"
        "</EnviarPedidoResponse></s:Body></s:Envelope>";
    TSOAPCall call("IPedidos", "EnviarPedido");
    SOAPCodec::ReadResponse(response, call);
    auto* r = static_cast<Retorno*>(call.ResultAs<std::unique_ptr<TRemotable>>().get());
    ASSERT_TRUE(r && r->Dados() && r->Dados()->schema());
    const std::string& kept = r->Dados()->schema()->Xml;
    EXPECT_NE(kept.find("<xs:schema"), std::string::npos);
    // The declaration has to be copied into the kept text, or its xs prefix would mean nothing
    // once cut from the envelope.
    EXPECT_NE(kept.find("xmlns:xs=\"http://www.w3.org/2001/XMLSchema\""), std::string::npos) << kept;
    EXPECT_NE(kept.find("<diffgram"), std::string::npos) << "the data set that follows stays with its schema";

    // Written again, it reads back the same.
    TSOAPCall server("IPedidos", "EnviarPedido");
    // Moving the pointer changes the owner, not the object, so `kept` still refers to a live text.
    // It now belongs to `server`, which must outlive the comparison below.
    server.ResultAs<std::unique_ptr<TRemotable>>() = std::move(call.ResultAs<std::unique_ptr<TRemotable>>());
    TSOAPCall again("IPedidos", "EnviarPedido");
    SOAPCodec::ReadResponse(SOAPCodec::WriteResponse(server), again);
    EXPECT_EQ(
        static_cast<Retorno*>(again.ResultAs<std::unique_ptr<TRemotable>>().get())->Dados()->schema()->Xml,
        kept);
}

TEST(Codec, FaultBecomesExceptionWithCodeAndText) {
    const std::string fault = SOAPCodec::WriteFault("SOAP-ENV:Server", "Carga não encontrada");
    TSOAPCall call("IPedidos", "EnviarPedido");
    // Only ESOAPFault is caught; an exception unrelated to it would leave the test and fail it.
    try {
        SOAPCodec::ReadResponse(fault, call);
        FAIL() << "no exception";
    } catch (const ESOAPFault& f) {
        EXPECT_EQ(f.FaultCode, "SOAP-ENV:Server");
        EXPECT_EQ(f.FaultString, "Carga não encontrada");
    }
}

TEST(Codec, ReaderErrorsNameTheElement) {
    const std::string good = EnviarRequest(FullPedido());
    struct Case {
        std::string from, to, message;
    };
    // Each case swaps one piece of a good request for a bad one. The pieces include the prefix ns2
    // as the writer assigns it. 42 singles out the order's own Numero, since the address has a
    // Numero of 0.
    const std::vector<Case> cases = {
        {"<ns2:Numero>42</ns2:Numero>", "<ns2:Numero>4x2</ns2:Numero>",
         "element 'Numero': '4x2' is not a valid int"},
        {">Atrazada<", ">Atrasada<", "element 'Situacao': 'Atrasada' is not a valid Situacao"},
        {"<ns2:Numero>42</ns2:Numero>", "<ns2:Numero>42</ns2:Numero><ns2:Desconhecido/>",
         "unexpected element 'Desconhecido' in 'pedido'"},
        {"<ns2:Valor>1234567890.12</ns2:Valor>", "<ns2:Valor>1.2.3</ns2:Valor>",
         "element 'Valor': '1.2.3' is not a valid decimal"},
        {"<ns2:Numero>42</ns2:Numero>", "<Numero xmlns=\"urn:errado\">42</Numero>",
         "element 'Numero' is in namespace 'urn:errado' where '" + kDados + "' is expected"},
    };
    TSOAPReadLimits strict;
    // Needed for the Desconhecido case: by default the reader skips an unknown element instead of
    // reporting it.
    strict.RefuseUnknownElements = true;
    for (const auto& c : cases) {
        std::string bad = good;
        const size_t at = bad.find(c.from);
        // Stops the test if the writer's output has changed; otherwise an unaltered request would
        // be read and the failure would mislead.
        ASSERT_NE(at, std::string::npos) << c.from << " in " << good;
        bad.replace(at, c.from.size(), c.to);
        try {
            SOAPCodec::ReadRequest("IPedidos", bad, strict);
            ADD_FAILURE() << "accepted: " << c.to;
        } catch (const ESOAPError& e) {
            // The whole message is compared, so its wording is part of what the test fixes.
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

namespace {
// An EnviarPedido response whose result holds `fields` (Retorno's, in their namespace by default).
std::unique_ptr<TSOAPCall> ReadEnviarPedidoResponse(const std::string& fields,
                                                    const TSOAPReadLimits& limits = {}) {
    // The call is on the heap and returned to the test, because it owns the result that ResultOf
    // points into.
    auto call = std::make_unique<TSOAPCall>("IPedidos", "EnviarPedido");
    SOAPCodec::ReadResponse(
        "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\" "
        "xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body><p:EnviarPedidoResponse "
        "xmlns:p=\"" +
            kSvc + "\"><p:EnviarPedidoResult xmlns=\"" + kDados + "\">" + fields +
            "</p:EnviarPedidoResult><p:Extra>1</p:Extra></p:EnviarPedidoResponse></s:Body></s:Envelope>",
        *call, limits);
    return call;
}

// The pointer is valid while the call lives, so tests keep the call in a variable. The cast relies
// on the result of EnviarPedido being a Retorno.
Retorno* ResultOf(TSOAPCall& call) {
    return static_cast<Retorno*>(call.ResultAs<std::unique_ptr<TRemotable>>().get());
}
} // namespace

// Texts as XML Schema reads them: split by CDATA sections or comments they are read whole; the blanks
// around numbers, booleans and dates are collapsed, those of a text kept.
TEST(Codec, TextsAreReadWholeAndBlanksAroundValuesCollapsed) {
    // Both joins are tested on values that stay plausible when cut short: 01001 and -000 must give
    // 01001-000, and 35 and 7 must give 357, not 35.
    auto cdata = ReadEnviarPedidoResponse(
        "<Mensagem>01001<![CDATA[-000]]></Mensagem><CodigoMensagem>35<!-- x -->7</CodigoMensagem>");
    EXPECT_EQ(ResultOf(*cdata)->Mensagem(), "01001-000");
    EXPECT_EQ(ResultOf(*cdata)->CodigoMensagem(), 357);
    auto comment = ReadEnviarPedidoResponse("<Mensagem>35<!-- x -->50308</Mensagem>");
    EXPECT_EQ(ResultOf(*comment)->Mensagem(), "3550308");

    // Spaces, tabs and line breaks surround an integer, a decimal, a date, two booleans and a
    // typed variant. Mensagem is the contrast, being text. Extra declares its own prefixes because
    // the envelope binds the instance namespace to 'i' and does not declare xsd.
    auto blanks = ReadEnviarPedidoResponse(
        "<CodigoMensagem> 5 </CodigoMensagem><Mensagem> a b </Mensagem>"
        "<Objeto><Numero>\n\t7\n</Numero><Valor> 1.50 </Valor>"
        "<Emissao> 2024-05-01T10:20:30Z </Emissao><Urgente> true </Urgente>"
        "<Extra xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xsi:type=\"xsd:int\"> 8 </Extra>"
        "</Objeto><Status>\n 1 \n</Status>");
    const Retorno* r = ResultOf(*blanks);
    EXPECT_EQ(r->CodigoMensagem(), 5);
    EXPECT_EQ(r->Mensagem(), " a b ") << "a text keeps its blanks";
    // Status was sent as 1, which XML Schema allows for true.
    EXPECT_TRUE(r->Status());
    ASSERT_NE(r->Objeto(), nullptr);
    EXPECT_EQ(r->Objeto()->Numero(), 7);
    // The decimal keeps its final zero, so it is not normalised through a number type.
    EXPECT_EQ(r->Objeto()->Valor()->DecimalString(), "1.50");
    EXPECT_EQ(r->Objeto()->Emissao()->NativeToXS(), "2024-05-01T10:20:30Z");
    EXPECT_TRUE(r->Objeto()->Urgente());
    EXPECT_EQ(r->Objeto()->Extra(), Variant(8));
    EXPECT_THROW(ReadEnviarPedidoResponse("<CodigoMensagem>3 5</CodigoMensagem>"), ESOAPError)
        << "blanks inside a number";
}

// Services add fields to their answers: an element the contract does not know is skipped, whatever
// it holds; a strict reader (for tests) refuses it.
TEST(Codec, UnknownElementsAreSkippedUnlessStrict) {
    // NovoCampo holds a reference to #1, which nothing in the envelope has as its id; skipping
    // must not try to follow it. Known fields come after it, and Outro repeats the case one level
    // down.
    const std::string fields =
        "<CodigoMensagem>7</CodigoMensagem><NovoCampo><a>x</a><b href=\"#1\"/></NovoCampo>"
        "<Mensagem>ok</Mensagem><Objeto><Numero>3</Numero><Outro/></Objeto>";
    auto call = ReadEnviarPedidoResponse(fields);
    const Retorno* r = ResultOf(*call);
    EXPECT_EQ(r->CodigoMensagem(), 7);
    EXPECT_EQ(r->Mensagem(), "ok");
    ASSERT_NE(r->Objeto(), nullptr);
    EXPECT_EQ(r->Objeto()->Numero(), 3);
    TSOAPReadLimits strict;
    strict.RefuseUnknownElements = true;
    try {
        ReadEnviarPedidoResponse(fields, strict);
        ADD_FAILURE() << "accepted";
    } catch (const ESOAPError& e) {
        // The first unknown element in document order is the one reported, along with the element
        // that holds it.
        EXPECT_EQ(e.Message(), "unexpected element 'NovoCampo' in 'EnviarPedidoResult'");
    }
}

// A nillable text left empty travels as nil (a text keeps no mark of having been assigned, and an
// unassigned field must travel as nil) and reads back empty; nil is read only where the contract
// allows one.
TEST(Codec, EmptyTextAndNilBothWays) {
    {
        TSOAPCall call("IPedidos", "GravarLog");
        call.ParamAs<std::string>("texto") = "";
        const XmlProbe x(SOAPCodec::WriteRequest(call));
        ASSERT_TRUE(x.At("GravarLog/texto"));
        EXPECT_TRUE(XmlProbe::IsNil(x.At("GravarLog/texto")));
        // The nil written above becomes an empty text again, so for the caller the value is
        // unchanged.
        EXPECT_EQ(
            SOAPCodec::ReadRequest("IPedidos", SOAPCodec::WriteRequest(call))->ParamAs<std::string>("texto"),
            "");
    }
    {
        // The same rule for a field inside an object, where the first block dealt with a
        // parameter.
        auto p = std::make_unique<Pedido>();
        p->SetCliente("");
        const XmlProbe x(EnviarRequest(std::move(p)));
        ASSERT_TRUE(x.At("EnviarPedido/pedido/Cliente"));
        EXPECT_TRUE(XmlProbe::IsNil(x.At("EnviarPedido/pedido/Cliente")));
    }
    // Read: nil where allowed leaves the value empty; elsewhere it is an error, not 0, false or "".
    auto call = ReadEnviarPedidoResponse("<Mensagem i:nil=\"true\"/><Objeto><Numero>1</Numero>"
                                         "<Cliente i:nil=\"true\"/><Entrega i:nil=\"true\"/></Objeto>");
    const Retorno* r = ResultOf(*call);
    // Nil still counts as assigned: the element was there, even though the text is empty.
    EXPECT_TRUE(r->Mensagem_Specified());
    EXPECT_EQ(r->Mensagem(), "");
    // For an object, nil means a null pointer, not an empty Endereco.
    EXPECT_EQ(r->Objeto()->Entrega(), nullptr);
    struct Case {
        std::string fields, message;
    };
    // A boolean, an integer inside a nested object and an object, none of which may be nil. The
    // second case writes nil as "1", the other XML Schema spelling of true.
    for (const Case& c :
         {Case{"<Status i:nil=\"true\"/>", "element 'Status' is nil where the contract allows no nil"},
          Case{"<Objeto><Numero i:nil=\"1\"/></Objeto>",
               "element 'Numero' is nil where the contract allows no nil"},
          Case{"<Dados i:nil=\"true\"/>", "element 'Dados' is nil where the contract allows no nil"}}) {
        try {
            ReadEnviarPedidoResponse(c.fields);
            ADD_FAILURE() << "accepted: " << c.fields;
        } catch (const ESOAPError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(Codec, RpcMultiReferencesAreFollowed) {
    // The return value refers to the array with id 1, whose two items refer to elements further on
    // in the body. The argument sets where the first item leads: #2 is a real item, #9 is absent,
    // and #1 is the array itself.
    auto envelope = [](const std::string& itemHref) {
        return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
               "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
               "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
               "<NS1:ConsultaItensResponse xmlns:NS1=\"urn:Sample-IRemoto\"><return href=\"#1\"/>"
               "</NS1:ConsultaItensResponse>"
               "<SOAP-ENC:Array id=\"1\"><item href=\"" +
               itemHref +
               "\"/><item href=\"#3\"/></SOAP-ENC:Array>"
               "<NS2:Item id=\"2\" xmlns:NS2=\"urn:x\"><Codigo>A</Codigo></NS2:Item>"
               "<NS2:Item id=\"3\" xmlns:NS2=\"urn:x\"><Codigo>B</Codigo><Peso>2.5</Peso></NS2:Item>"
               "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    TSOAPCall call("IRemoto", "ConsultaItens");
    SOAPCodec::ReadResponse(envelope("#2"), call);
    auto& items = call.ResultAs<TRemotableArrayBase>();
    ASSERT_EQ(items.Count(), 2);
    EXPECT_EQ(static_cast<Item*>(items.Items[0].get())->Codigo(), "A");
    // 2.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(static_cast<Item*>(items.Items[1].get())->Peso(), 2.5);

    TSOAPCall missing("IRemoto", "ConsultaItens");
    try {
        SOAPCodec::ReadResponse(envelope("#9"), missing);
        ADD_FAILURE() << "accepted";
    } catch (const ESOAPError& e) {
        // The error names the referring element and the reference as written, which is what one
        // needs to find it in an envelope.
        EXPECT_EQ(e.Message(), "element 'item' refers to '#9', which the envelope does not hold");
    }
    // An array that holds itself: read as an item, its own items are elements no item knows.
    TSOAPReadLimits strict;
    strict.RefuseUnknownElements = true;
    TSOAPCall cycle("IRemoto", "ConsultaItens");
    EXPECT_THROW(SOAPCodec::ReadResponse(envelope("#1"), cycle, strict), ESOAPError);
    TSOAPCall skipped("IRemoto", "ConsultaItens");
    // By default the inner items are skipped as unknown, so they are not followed and the reading
    // ends. The array still counts two: the one that led back to itself, and B.
    SOAPCodec::ReadResponse(envelope("#1"), skipped);
    EXPECT_EQ(skipped.ResultAs<TRemotableArrayBase>().Count(), 2);
}

// A library loaded again after an unload registers its port types anew while the registry still
// points at the descriptions that went with the first load.
TEST(Registry, PortTypeRegisteredAgainAfterItsFirstDescriptionIsGone) {
    auto first = std::make_unique<TInterfaceInfo>(TInterfaceInfo{"IRecarregado", {{"Op", {}, false, {}}}});
    InvRegistry().RegisterInterface(*first, "urn:primeira", "utf-8");
    // Freed before the second registration, so the registry now holds a pointer to nothing and
    // must replace the entry without looking through it.
    first.reset();
    // Static because the registry keeps this address, as checked below, and lives on after the
    // test.
    static const TInterfaceInfo second{"IRecarregado", {{"Op", {}, false, {}}, {"Nova", {}, false, {}}}};
    InvRegistry().RegisterInterface(second, "urn:segunda", "utf-8");
    InvRegistry().RegisterDefaultSOAPAction(second, "urn:segunda#%operationName%");
    const TInterfaceEntry* entry = InvRegistry().Find("IRecarregado");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Info, &second);
    EXPECT_EQ(entry->Namespace, "urn:segunda");
    // Nova exists in the second description alone, so finding it proves the operations were
    // replaced too. Its name takes the place of %operationName% in the action.
    EXPECT_EQ(InvRegistry().Operation("IRecarregado", "Nova").SOAPAction, "urn:segunda#Nova");
}

// The writer makes room for an array's items from the size of the first: a first item far larger
// than the others must not make it ask for more memory than the envelope could ever take.
TEST(Codec, ArrayWhoseFirstItemIsFarLargerThanTheOthers) {
    // One text of 1,048,576 characters and 19,999 empty ones. Multiplying the first item's size by
    // the count would ask for about 21 GB, while the items really hold about 1 MB of text.
    std::vector<std::string> etiquetas(20'000);
    etiquetas[0].assign(1u << 20, 'x');
    auto p = std::make_unique<Pedido>();
    // A copy is passed, because the original is compared with what comes back.
    p->SetEtiquetas(etiquetas);
    const std::string xml = EnviarRequest(std::move(p));
    auto server = SOAPCodec::ReadRequest("IPedidos", xml);
    auto* back = static_cast<Pedido*>(server->ParamAs<std::unique_ptr<TRemotable>>("pedido").get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Etiquetas(), etiquetas);
}
