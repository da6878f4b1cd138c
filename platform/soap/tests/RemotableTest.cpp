// Data classes: specified flags, ownership and destruction order, and the registration data kept.
#include "SampleContract.h"
#include "rtl/Exceptions.h"
#include "soap/NamespaceRoots.h"
#include "soap/SOAPCall.h"
#include <gtest/gtest.h>
#include <map>

using namespace SampleContract;

namespace {
// RecordDestroy has no state of its own and reaches the current log through this pointer, which
// DestroyLog sets before it installs the observer.
std::vector<const TRemotable*>* destroyed = nullptr;
void RecordDestroy(const TRemotable& o) {
    // Only the address is kept. The object is on its way out, so entries may be compared later but
    // not dereferenced.
    destroyed->push_back(&o);
}

// Records destroyed objects for as long as it lives, then removes the observer so that later tests
// do not write to a log that is gone. One at a time: a second would take over both the pointer and
// the observer.
struct DestroyLog {
    std::vector<const TRemotable*> order;
    DestroyLog() {
        destroyed = &order;
        TRemotable::DestroyObserver = RecordDestroy;
    }
    ~DestroyLog() { TRemotable::DestroyObserver = nullptr; }
};
} // namespace

TEST(Remotable, SpecifiedFlagIsSetBySetterWhateverTheValueAndNeverReset) {
    Pedido p;
    EXPECT_FALSE(p.Cliente_Specified());
    EXPECT_FALSE(p.Urgente_Specified());
    EXPECT_FALSE(p.Itens_Specified());
    // False, empty text and an empty list are values like others: the flag tells that the setter
    // was called, not that there is content.
    p.SetUrgente(false);
    p.SetCliente("");
    p.SetItens({});
    EXPECT_TRUE(p.Urgente_Specified());
    EXPECT_TRUE(p.Cliente_Specified());
    EXPECT_TRUE(p.Itens_Specified());
    // Null counts as given too, which keeps a field set to nothing apart from one never set.
    p.SetEntrega(nullptr);
    EXPECT_TRUE(p.Entrega_Specified());
    p.SetEntrega(std::make_unique<Endereco>());
    p.SetEntrega(nullptr);
    EXPECT_TRUE(p.Entrega_Specified()) << "assigning again never clears the flag";
}

TEST(Remotable, DestroysNestedObjectsFieldByFieldThenItself) {
    DestroyLog log;
    // Plain addresses for the comparison at the end, when the objects no longer exist.
    const TRemotable *entrega, *item1, *item2, *pedido, *retorno;
    {
        auto r = std::make_unique<Retorno>();
        auto p = std::make_unique<Pedido>();
        auto e = std::make_unique<Endereco>();
        // Each address is taken before the move, which leaves the unique_ptr null.
        entrega = e.get();
        p->SetEntrega(std::move(e));
        ArrayOfItem itens;
        // Add returns the address of the item it took over; the item stays at that address when
        // the array is moved into the order.
        item1 = itens.Add(std::make_unique<Item>());
        item2 = itens.Add(std::make_unique<Item>());
        p->SetItens(std::move(itens));
        p->SetEtiquetas({"a", "b"});
        pedido = p.get();
        // Valor is set but has no place in the expected list: the destruction of a TXSDecimal is
        // not among those the observer reports.
        p->SetValor(std::make_unique<TXSDecimal>("10.50"));
        r->SetObjeto(std::move(p));
        retorno = r.get();
        EXPECT_TRUE(log.order.empty()) << "objects handed over live as long as their holder";
        // By now r owns the whole tree, so this one reset destroys everything while the log is
        // listening.
        r.reset();
    }
    // What is held goes before its holder: the address, the items by index, the order, and last
    // the object that held the order.
    const std::vector<const TRemotable*> expected = {entrega, item1, item2, pedido, retorno};
    EXPECT_EQ(log.order, expected);
}

TEST(Remotable, ArrayOfStringsIsOnlyEmptied) {
    DestroyLog log;
    auto p = std::make_unique<Pedido>();
    p->SetEtiquetas({"x", "y", "z"});
    p.reset();
    ASSERT_EQ(log.order.size(), 1u) << "nothing but the holder itself is a destroyed object";
}

TEST(Registry, PortTypeRegistrationAsCalled) {
    const TInterfaceEntry* e = InvRegistry().Find("IPedidos");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Namespace, "http://sample.test/service/");
    EXPECT_EQ(e->WSDLEncoding, "utf-8");
    EXPECT_TRUE(e->Document);
    // The annotation is kept as written; the operation looked up below has the name taken out of
    // it.
    EXPECT_EQ(e->Methods.at("EnviarPedido").ReturnInfo, "[ReturnName=\"EnviarPedidoResult\"]");
    EXPECT_FALSE(InvRegistry().Find("IRemoto")->Document) << "no invoke option: RPC style";

    const TOperation op = InvRegistry().Operation("IPedidos", "EnviarPedido");
    // The registry keeps one pattern for each port type, and Operation() gives the action for the
    // method asked for.
    EXPECT_EQ(op.SOAPAction, "http://sample.test/service/IPedidos/EnviarPedido");
    EXPECT_EQ(op.Result.Name, "EnviarPedidoResult");
    // An exact comparison, so a flag too many fails as much as a missing one.
    EXPECT_EQ(op.Result.Flags, xfOptional | xfNillable);
    ASSERT_EQ(op.Params.size(), 2u);
    EXPECT_EQ(op.Params[0].ContentNamespace, "http://sample.test/2004/07/Sample.Dados");
    EXPECT_EQ(op.Params[0].Flags, xfNillable);
    EXPECT_EQ(InvRegistry().Operation("IRemoto", "ConsultaItens").Result.Name, "return");
    EXPECT_EQ(InvRegistry().Operation("IRemoto", "AS_GetRecords").SOAPAction,
              "urn:Sample-IRemoto#AS_GetRecords");
    // An unknown operation raises an error and does not come back as an empty description.
    EXPECT_THROW(InvRegistry().Operation("IPedidos", "Inexistente"), EInvalidOperation);
}

TEST(Registry, SameNameInTwoNamespacesStaysTwoTypes) {
    // The key is the namespace together with the name, so the two do not replace each other.
    const TXSEntry* a = RemClassRegistry().FindByXmlName("http://sample.test/2004/07/Sample.Dados", "Pedido");
    const TXSEntry* b = RemClassRegistry().FindByXmlName("http://sample.test/2004/07/Sample.Outro", "Pedido");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->Info, b->Info);
    // Info points to the common base of type descriptions; the cast holds because both entries are
    // classes. Their first fields tell which is which.
    EXPECT_EQ(static_cast<const TClassInfo*>(a->Info)->Fields.front().Name, "Numero");
    EXPECT_EQ(static_cast<const TClassInfo*>(b->Info)->Fields.front().Name, "Protocolo");
    // The registered name differs from the XML name, "Pedido", under which the entry was found.
    EXPECT_EQ(b->Name, "PedidoOutro");
}

TEST(Registry, ItemNameAnnotationsAndRepeatedRegistration) {
    const TXSEntry& e = RemClassRegistry().Entry(&Pedido_ClassInfo);
    std::map<std::string, std::string> items;
    // ItemNames runs parallel to Fields by index. A field without an annotation still has an
    // entry, an empty one, or the names after it would shift.
    for (size_t i = 0; i < Pedido_ClassInfo.Fields.size(); ++i)
        items[Pedido_ClassInfo.Fields[i].Name] = e.ItemNames[i];
    EXPECT_EQ(items["Itens"], "Item");
    EXPECT_EQ(items["Etiquetas"], "string");
    EXPECT_EQ(items["Cliente"], "");

    // The unit registered as the program started; calling it again registers nothing (what was
    // changed since stays), and adds no entry.
    const size_t before = RemClassRegistry().Entries().size();
    const size_t ports = InvRegistry().Interfaces().size();
    const std::string action = InvRegistry().Find("IPedidos")->SOAPActionPattern;
    // A changed pattern serves as a marker: if the call below registered again, it would put the
    // original back.
    InvRegistry().RegisterDefaultSOAPAction(IPedidos_Info, "urn:changed#%operationName%");
    RegisterUnit();
    EXPECT_EQ(InvRegistry().Find("IPedidos")->SOAPActionPattern, "urn:changed#%operationName%");
    // The registry is shared by the whole process and another test reads this action, so the
    // original goes back.
    InvRegistry().RegisterDefaultSOAPAction(IPedidos_Info, action);
    EXPECT_EQ(RemClassRegistry().Entries().size(), before);
    EXPECT_EQ(InvRegistry().Interfaces().size(), ports);
}

// The roots the host sets before the library registers: the first read fixes the value.
TEST(Registry, NamespaceRootFixedByItsFirstUse) {
    // Roots last for the whole process and cannot be changed once read, so these names must not be
    // read by another test before this one.
    SetNamespaceRoot("SampleRoot", "http://first.test");
    SetNamespaceRoot("SampleRoot", "https://second.test:8443"); // not read yet: may change
    EXPECT_EQ(NamespaceRoot("SampleRoot", "http://default.test"), "https://second.test:8443");
    EXPECT_THROW(SetNamespaceRoot("SampleRoot", "http://third.test"), EInvalidOperation);
    EXPECT_NO_THROW(SetNamespaceRoot("SampleRoot", "https://second.test:8443")); // the same value
    EXPECT_EQ(NamespaceRoot("SampleRoot", "http://default.test"), "https://second.test:8443");
    // Never set: the default holds, and from then on is the value.
    EXPECT_EQ(NamespaceRoot("SampleUnset", "http://default.test"), "http://default.test");
    // Reading a root that was never set fixes it as well: a value set afterwards would disagree
    // with what has already been used.
    EXPECT_THROW(SetNamespaceRoot("SampleUnset", "http://late.test"), EInvalidOperation);
}

TEST(Registry, NamespaceRootForm) {
    // The slash flag says that the value must end in one, not that it may: the same host passes in
    // one form and fails in the other. Beyond that, a root is http or https, a host and an
    // optional numeric port, with no path.
    const struct {
        const char* value;
        bool slash, ok;
    } cases[] = {
        {"http://schemas.example.test", false, true},
        {"https://10.0.0.7:8080", false, true},
        {"http://svc.example.test/", true, true},
        {"http://svc.example.test", true, false},
        {"http://svc.example.test/", false, false},
        {"ftp://svc.example.test", false, false},
        {"http://", false, false},
        {"http://a.test/path", false, false},
        {"http://a.test:", false, false},
        {"http://a.test:80x", false, false},
        {"http://a b.test", false, false},
        {"http://a.test\"><x", false, false},
        {"http://-a.test", false, false},
        {"svc.example.test", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNamespaceRootForm(c.value, c.slash), c.ok) << c.value << (c.slash ? " (with /)" : "");
}

TEST(Registry, AnnotationSettings) {
    EXPECT_EQ(AnnotationValue("[ArrayItemName=\"fields\"]", "ArrayItemName"), "fields");
    EXPECT_EQ(AnnotationValue("[Namespace=\"urn:a\", ArrayItemName=\"int\"]", "Namespace"), "urn:a");
    EXPECT_EQ(AnnotationValue("[Namespace=\"urn:a\", ArrayItemName=\"int\"]", "ArrayItemName"), "int");
    // The setting's name has to match as a whole: "XNamespace" ends in "Namespace" but is another
    // setting. A missing setting gives nullopt, which stays distinct from one set to empty text.
    EXPECT_EQ(AnnotationValue("[XNamespace=\"urn:a\"]", "Namespace"), std::nullopt);
    EXPECT_EQ(AnnotationValue("", "ReturnName"), std::nullopt);
}
