// The WSDL written from the registration data.
#include "SampleContract.h"
#include "XmlProbe.h"
#include "rtl/Exceptions.h"
#include "soap/WSDLWriter.h"
#include <gtest/gtest.h>

TEST(WSDL, DocumentPortTypeDescribesItsOperationsAndTypes) {
    const std::string wsdl = WriteWSDL("IPedidos", "http://127.0.0.1:1/x");
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(wsdl.c_str()));
    auto root = doc.document_element();
    EXPECT_STREQ(root.attribute("targetNamespace").value(), "http://sample.test/service/");
    EXPECT_TRUE(root.find_node([](pugi::xml_node n) {
        return std::string_view(n.name()) == "soap:operation" &&
               std::string_view(n.attribute("soapAction").value()) ==
                   "http://sample.test/service/IPedidos/EnviarPedido";
    }));
    // Both types named Pedido, each in the schema of its namespace.
    int pedidos = 0;
    for (auto schema : root.child("wsdl:types").children("xsd:schema"))
        for (auto t : schema.children("xsd:complexType"))
            if (std::string_view(t.attribute("name").value()) == "Pedido") ++pedidos;
    EXPECT_EQ(pedidos, 2);
    // Enumeration values as registered, result element optional and nillable.
    EXPECT_NE(wsdl.find("<xsd:enumeration value=\"EmAntamento\"/>"), std::string::npos);
    EXPECT_NE(wsdl.find("<xsd:element name=\"EnviarPedidoResult\" type=\"n1:Retorno\" minOccurs=\"0\" "
                        "nillable=\"true\"/>"),
              std::string::npos)
        << wsdl;
    EXPECT_NE(wsdl.find("<soap:address location=\"http://127.0.0.1:1/x\"/>"), std::string::npos);
}

TEST(WSDL, RpcAndUnqualifiedPortTypes) {
    const std::string rpc = WriteWSDL("IRemoto");
    EXPECT_NE(rpc.find("style=\"rpc\""), std::string::npos);
    EXPECT_NE(rpc.find("use=\"encoded\""), std::string::npos);
    EXPECT_NE(rpc.find("<wsdl:part name=\"RecsOut\" type=\"xsd:int\"/>"), std::string::npos);
    const std::string pay = WriteWSDL("WSTransacional");
    EXPECT_NE(
        pay.find("<xsd:element name=\"fields\" type=\"n1:fieldTO\" minOccurs=\"0\" maxOccurs=\"unbounded\" "
                 "nillable=\"true\" form=\"unqualified\"/>"),
        std::string::npos)
        << pay;
    EXPECT_THROW(WriteWSDL("Nenhum"), EInvalidOperation);
}
