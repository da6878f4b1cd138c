// The pull reader reads received XML as the tree parser (pugixml) reads it: the same documents
// refused, the same names, attribute values and text pieces for the others; the codec refuses what
// is not well-formed with the tree parser's message, before anything read from it.
#include "soap/XmlPull.h"
#include "SampleContract.h"
#include "soap/SOAPCodec.h"
#include "soap/XmlScan.h"
#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {
constexpr unsigned kTreeOptions = pugi::parse_default & ~pugi::parse_eol;

// Document order: "<name a=v>" per element, "'text'" per piece, "/" per end.
void TreeEvents(pugi::xml_node n, std::string& out) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
        out += "'" + std::string(n.value()) + "'";
        return;
    }
    out += "<" + std::string(n.name());
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
        out += " " + std::string(a.name()) + "=" + a.value();
    out += ">";
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        TreeEvents(c, out);
    out += "/";
}

// The tree's events, or "refused".
std::string Tree(std::string_view xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), kTreeOptions)) return "refused";
    std::string out;
    TreeEvents(doc.document_element(), out);
    return out;
}

std::string Pull(std::string_view xml) {
    std::string out;
    try {
        TXmlPull pull(xml);
        for (int open = 0;;) {
            switch (pull.Next()) {
            case TXmlPull::TNode::Element:
                ++open;
                out += "<" + std::string(pull.Name());
                for (const auto& a : pull.Attributes())
                    out += " " + std::string(a.Name) + "=" + std::string(a.Value);
                out += ">";
                break;
            case TXmlPull::TNode::Text:
                out += "'" + std::string(pull.Text()) + "'";
                break;
            case TXmlPull::TNode::End:
                if (open-- == 0) return out;
                out += "/";
                break;
            }
        }
    } catch (const TXmlPull::TMalformed&) {
        return "refused";
    }
}

bool PassesFirstPass(std::string_view xml) {
    try {
        CheckXmlBounds(xml, {});
        return true;
    } catch (const ESOAPError&) {
        return false;
    }
}

const std::string kEnvelope =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<s:Envelope "
    "xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<s:Body><p:Op xmlns:p='urn:p' a=\"x&amp;y&#65;\tz\r\nw\"><p:n>1 &lt; 2</p:n><!-- c --><p:t> "
    "<![CDATA[a<b]]> "
    "</p:t><?pi data?><p:e/><p:v i:nil = \"true\" xmlns:i=\"urn:i\" /></p:Op></s:Body></s:Envelope>";
} // namespace

TEST(XmlPull, ReadsWhatTheTreeReads) {
    const std::vector<std::string> documents = {
        kEnvelope,
        "\xEF\xBB\xBF<a>x</a>",
        "<a> \t\r\n <b/>  </a>",
        "<a>1<!--c-->2<![CDATA[]]>3<?x?>4</a>",
        "<a>&#x41;&#66;&#xD800;&#1114112;&#12a;&#;&#x;&#x41</a>",
        "<a>x&#0;y</a>",
        "<a b=\"&#0;c\" d='\"' e=\"'&quot;\" f=\"<\" g=\">\"/>",
        "<a.b-c_d\xC3\xA9:e>t</a.b-c_d\xC3\xA9:e >",
        "<a><?xml version=\"1.0\"?></a> trailing <!-- text -->",
    };
    for (const auto& xml : documents)
        EXPECT_EQ(Pull(xml), Tree(xml)) << xml;
}

// Every document one edit away from an envelope: when the first pass lets it through, the pull
// reader refuses it exactly when the tree parser does, and reads the same from the others.
TEST(XmlPull, RefusesWhatTheTreeRefuses) {
    const std::string inserts[] = {"<",      ">",  "/",     "&",      "\"",       "'",
                                   "=",      " ",  "x",     "1",      ":",        "?",
                                   "!",      "\t", "&amp;", "&#x41;", "<!--c-->", "<![CDATA[ ]]>",
                                   "</p:n>", "<q>"};
    size_t compared = 0, refused = 0;
    for (size_t at = 0; at <= kEnvelope.size(); ++at) {
        std::vector<std::string> edits = {kEnvelope.substr(0, at)};
        if (at < kEnvelope.size()) edits.push_back(std::string(kEnvelope).erase(at, 1));
        for (const auto& s : inserts) {
            edits.push_back(std::string(kEnvelope).insert(at, s));
            if (at < kEnvelope.size()) edits.push_back(std::string(kEnvelope).replace(at, 1, s));
        }
        for (const auto& xml : edits) {
            if (!PassesFirstPass(xml)) continue;
            const std::string tree = Tree(xml);
            ASSERT_EQ(Pull(xml), tree) << xml;
            ++compared;
            refused += tree == "refused";
        }
    }
    EXPECT_GT(refused, 500u) << "the edits must break documents the first pass lets through";
    EXPECT_GT(compared - refused, 500u);
}

// The first pass counts a text's every byte and an attribute value's bytes outside references
// (each '&' left out), and reports whichever comes first: a foreign entity or the byte beyond the limit.
TEST(XmlPull, FirstPassLimitsTextsAndAttributes) {
    struct Case {
        std::string xml;
        std::string refusal; // empty: accepted
    };
    const std::vector<Case> cases = {
        {"<a>0123456789</a>", ""},
        {"<a>01234567890</a>", "envelope refused: a text is longer than 10 bytes"},
        {"<a>0123456789&x;</a>", "envelope refused: entity references are not allowed"},
        {"<a>01234567890&x;</a>", "envelope refused: a text is longer than 10 bytes"},
        {"<a b=\"&lt;&lt;&lt;x\"/>", ""},
        {"<a b=\"&lt;&lt;&lt;xy\"/>", "envelope refused: an attribute is longer than 10 bytes"},
        {"<a b=\"0123456789&x;\"/>", "envelope refused: entity references are not allowed"},
        {"<a><![CDATA[0123456789]]></a>", ""},
        {"<a><![CDATA[0123456789x]]></a>", "envelope refused: a text is longer than 10 bytes"},
        {"<a b=\"0123456789", "envelope refused: it is truncated"},
    };
    TSOAPReadLimits limits;
    limits.MaxTextBytes = 10;
    for (const auto& c : cases) {
        try {
            CheckXmlBounds(c.xml, limits);
            EXPECT_EQ("", c.refusal) << c.xml;
        } catch (const ESOAPError& e) {
            EXPECT_EQ(e.Message(), c.refusal) << c.xml;
        }
    }
}

TEST(XmlPull, CodecRefusesBrokenXmlBeforeWhatItHolds) {
    TSOAPCall call("IPedidos", "EnviarPedido");
    call.ParamAs<std::unique_ptr<TRemotable>>("pedido") = std::make_unique<SampleContract::Pedido>();
    call.ParamAs<int32_t>("urgencia") = 3;
    const std::string good = SOAPCodec::WriteRequest(call);
    auto refusal = [](const std::string& xml) {
        try {
            SOAPCodec::ReadRequest("IPedidos", xml);
            return std::string("accepted");
        } catch (const ESOAPError& e) {
            return e.Message();
        }
    };
    ASSERT_EQ(refusal(good), "accepted");
    std::string badValue = good;
    badValue.replace(badValue.find(">3<"), 3, ">x<");
    EXPECT_EQ(refusal(badValue), "element 'urgencia': 'x' is not a valid int");
    // Broken after the bad value: the XML is what is refused, in the tree parser's words.
    std::string broken = badValue;
    broken.insert(broken.find("</SOAP-ENV:Envelope>"), "<a b=1/>");
    EXPECT_EQ(
        refusal(broken).rfind("envelope is not well-formed XML: Error parsing element attribute at byte ", 0),
        0u)
        << refusal(broken);
    std::string mismatched = good;
    mismatched.replace(mismatched.find("</SOAP-ENV:Body>"), 16, "</SOAP-ENV:Bod>");
    EXPECT_EQ(refusal(mismatched).rfind("envelope is not well-formed XML: Start-end tags mismatch", 0), 0u);
    // A zero byte is no XML character.
    std::string zero = good;
    zero.insert(zero.find("</SOAP-ENV:Envelope>") + 19, 1, '\0');
    EXPECT_NE(refusal(zero).find("is not well-formed XML"), std::string::npos) << refusal(zero);
}

TEST(XmlPull, RequestWrittenIntoAKeptBuffer) {
    TSOAPCall call("IPedidos", "EnviarPedido");
    call.ParamAs<int32_t>("urgencia") = 3;
    std::string buffer(1 << 16, 'x');
    const char* memory = buffer.data();
    SOAPCodec::WriteRequest(call, buffer);
    EXPECT_EQ(buffer, SOAPCodec::WriteRequest(call)) << "the same envelope, nothing of what the buffer held";
    EXPECT_EQ(buffer.data(), memory) << "its memory used again";
}
