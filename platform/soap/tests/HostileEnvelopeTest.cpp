// Hostile or broken envelopes are refused before any tree is built, with a message saying why.
#include "SampleContract.h"
#include "soap/SOAPCodec.h"
#include <gtest/gtest.h>

namespace {
// Opens the envelope, the body and the response element and leaves all three unclosed, so a test
// appends its own content and then kTail. Only the prefix s and a default namespace are declared
// here.
const std::string kHead =
    "<?xml version=\"1.0\"?><s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<s:Body><EnviarPedidoResponse xmlns=\"http://sample.test/service/\">";
const std::string kTail = "</EnviarPedidoResponse></s:Body></s:Envelope>";

// Reduces one read to a string the tests can compare: the exact refusal text, "fault" for a SOAP
// fault, or "accepted" when nothing is thrown. Each run gets a fresh call object, so a refused
// read leaves nothing behind for the next one. Any other exception type escapes and fails the
// test.
std::string Refusal(const std::string& xml, const TSOAPReadLimits& limits = {}) {
    TSOAPCall call("IPedidos", "EnviarPedido");
    try {
        SOAPCodec::ReadResponse(xml, call, limits);
    } catch (const ESOAPFault&) {
        return "fault";
    } catch (const ESOAPError& e) {
        return e.Message();
    }
    return "accepted";
}
} // namespace

TEST(HostileEnvelope, EntityBombIsRefusedAtTheDtd) {
    std::string bomb = "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    for (int i = 1; i < 10; ++i) {
        // Each entity holds ten references to the one before: lol1 repeats lol, lol2 repeats lol1,
        // and so on. Fully expanded, lol9 would be 10^9 copies of a three-byte text, about 3 GB
        // from a very small document.
        bomb += "<!ENTITY lol" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k)
            bomb += "&lol" + (i > 1 ? std::to_string(i - 1) : std::string()) + ";";
        bomb += "\">";
    }
    // The DTD has to stand between the XML declaration and the root element. The bomb already
    // starts with a declaration, so the one in kHead is cut off.
    bomb += "]>" + kHead.substr(kHead.find("<s:Envelope")) + "&lol9;" + kTail;
    EXPECT_EQ(Refusal(bomb), "envelope refused: a document type declaration (DTD) is not allowed");
    // Without the declaration an undefined entity is refused too.
    EXPECT_EQ(Refusal(kHead + "&lol9;" + kTail), "envelope refused: entity references are not allowed");
    // The five predefined ones and character references are ordinary text.
    EXPECT_EQ(Refusal(kHead +
                      "<EnviarPedidoResult><Mensagem xmlns=\"http://sample.test/2004/07/Sample.Dados\">"
                      "&lt;&amp;&#233;&#x41;</Mensagem></EnviarPedidoResult>" +
                      kTail),
              "accepted");
}

TEST(HostileEnvelope, DeepNestingIsRefused) {
    std::string deep = kHead;
    // Each level takes 7 bytes, 3 to open and 4 to close, so 8 per level also leaves room for the
    // head and tail.
    deep.reserve(100'000 * 8);
    for (int i = 0; i < 100'000; ++i)
        deep += "<a>";
    for (int i = 0; i < 100'000; ++i)
        deep += "</a>";
    deep += kTail;
    EXPECT_EQ(Refusal(deep), "envelope refused: elements are nested deeper than 200 levels");
}

TEST(HostileEnvelope, ElementCountIsBounded) {
    std::string many = kHead;
    // The elements are siblings, so the nesting stays shallow and only the count can trip a limit.
    for (int i = 0; i < 1000; ++i)
        many += "<a/>";
    many += kTail;
    TSOAPReadLimits limits;
    limits.MaxElements = 500;
    EXPECT_EQ(Refusal(many, limits), "envelope refused: it holds more than 500 elements");
}

TEST(HostileEnvelope, HugeTextIsRefused) {
    std::string huge = kHead + "<EnviarPedidoResult><Mensagem>";
    // 100 MiB is 104857600 bytes, above the default envelope limit of 67108864.
    huge.append(100u << 20, 'x');
    huge += "</Mensagem></EnviarPedidoResult>" + kTail;
    EXPECT_EQ(Refusal(huge), "envelope refused: it is larger than 67108864 bytes");
    TSOAPReadLimits limits;
    // Raising the envelope limit to 200 MiB lets the same input past the size check, so the
    // separate limit on a single text is what refuses it.
    limits.MaxBytes = 200u << 20;
    EXPECT_EQ(Refusal(huge, limits), "envelope refused: a text is longer than 33554432 bytes");
}

TEST(HostileEnvelope, BrokenOrForeignEnvelopes) {
    // This baseline must be accepted; otherwise the refusals of its altered copies would prove
    // nothing about the alteration.
    const std::string good = kHead + "<EnviarPedidoResult/>" + kTail;
    EXPECT_EQ(Refusal(good), "accepted");
    // Cutting 20 bytes ends the input inside the body's end tag; cutting 3 ends it inside the
    // envelope's.
    EXPECT_EQ(Refusal(good.substr(0, good.size() - 20)), "envelope refused: it is truncated");
    EXPECT_EQ(Refusal(good.substr(0, good.size() - 3)), "envelope refused: it is truncated");
    EXPECT_EQ(Refusal(""), "envelope refused: it is empty");
    std::string soap12 = good;
    // 41 is the exact length of the namespace being replaced, as 27 is for the service namespace
    // below; a wrong count would damage the markup around it.
    soap12.replace(soap12.find("http://schemas.xmlsoap.org/soap/envelope/"), 41,
                   "http://www.w3.org/2003/05/soap-envelope");
    EXPECT_EQ(Refusal(soap12), "not a SOAP 1.1 envelope: root element 'Envelope' in namespace "
                               "'http://www.w3.org/2003/05/soap-envelope'");
    std::string wrongOp = good;
    wrongOp.replace(wrongOp.find("http://sample.test/service/"), 27, "http://other.test/");
    EXPECT_EQ(Refusal(wrongOp), "element 'EnviarPedidoResponse' is in namespace 'http://other.test/' where "
                                "'http://sample.test/service/' is expected");
    EXPECT_EQ(Refusal(kHead + "<EnviarPedidoResult><x:a/></EnviarPedidoResult>" + kTail),
              "element 'x:a' uses an undeclared prefix");
    TSOAPReadLimits strict;
    strict.RefuseUnknownElements = true;
    EXPECT_EQ(Refusal(kHead + "<Outro/>" + kTail, strict),
              "unexpected element 'Outro' in 'EnviarPedidoResponse'");
    EXPECT_EQ(Refusal(kHead + "<Outro/>" + kTail), "accepted") << "unknown elements are skipped";
}

// RPC encoding lets one value be referenced many times; each reference reads it again, so what the
// references produce is bounded like the envelope itself.
TEST(HostileEnvelope, SharedValuesCannotMultiplyTheBytesRead) {
    // The result points to one array, whose items all point to the same 100,000-byte value.
    // Another reference adds only 17 bytes to the envelope but a whole further copy to what is
    // read.
    auto envelope = [](int references) {
        std::string xml = "<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                          "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                          "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body>"
                          "<NS1:ConsultaItensResponse xmlns:NS1=\"urn:Sample-IRemoto\"><return href=\"#a\"/>"
                          "</NS1:ConsultaItensResponse><SOAP-ENC:Array id=\"a\">";
        for (int i = 0; i < references; ++i)
            xml += "<item href=\"#t\"/>";
        return xml + "</SOAP-ENC:Array><NS2:Item id=\"t\" xmlns:NS2=\"urn:x\"><Codigo>" +
               std::string(100'000, 'x') + "</Codigo></NS2:Item></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    };
    TSOAPReadLimits limits;
    // 30 references yield about 3,000,000 bytes, under this limit of 4194304, while 200 yield
    // about 20,000,000. Both envelopes are only a little over 100 KB, so their own size never
    // reaches the limit.
    limits.MaxBytes = 4u << 20;
    TSOAPCall shared("IRemoto", "ConsultaItens");
    SOAPCodec::ReadResponse(envelope(30), shared, limits);
    EXPECT_EQ(shared.ResultAs<TRemotableArrayBase>().Count(), 30) << "a value shared a few times is read";
    TSOAPCall multiplied("IRemoto", "ConsultaItens");
    try {
        SOAPCodec::ReadResponse(envelope(200), multiplied, limits);
        // Without this line the test would pass silently if the read threw nothing.
        ADD_FAILURE() << "200 copies of 100 KB read from an envelope of 100 KB";
    } catch (const ESOAPError& e) {
        EXPECT_EQ(e.Message(), "envelope refused: its references repeat more than 4194304 bytes");
    }
}
