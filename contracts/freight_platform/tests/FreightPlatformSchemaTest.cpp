// The freight-platform schema as registered at load: the types of every namespace, the enumerations
// with their exact spelling, same-named types kept apart, and whole objects through the codec.
#include "FreightPlatformCargo.h"
#include "FreightPlatformCommon.h"
#include "FreightPlatformEnums.h"
#include "FreightPlatformFiscal.h"
#include "FreightPlatformIntegration.h"
#include "FreightProbe.h"
#include "contracts/common/ContractNamespaces.h"
#include "contracts/freight_platform/FreightPlatformRegistration.h"
#include "soap/SOAPCodec.h"
#include "soap/tests/XmlProbe.h"
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {
std::string DataContract(const std::string& path) {
    return DataContractRoot() + "/2004/07/" + path;
}
// Vo("MDFe") gives the data contract root followed by "/2004/07/Dominio.ObjetosDeValor.MDFe".
std::string Vo(const std::string& label) {
    return DataContract("Dominio.ObjetosDeValor." + label);
}

// Each test calls this first, so each can also run alone. In a full run it is called repeatedly in
// one process, and the tests rely on the later calls adding no entries: enumerations, for one, are
// counted per entry.
void RegisterSchema() {
    RegisterFreightPlatform(); // as the plug-in's load step does
}

// Types (complex types, enumerations and arrays) per namespace, counted from the type tables and
// "Arrays" lines of the freight-platform schema's namespace lists, and the result and page wrappers
// of the four port types' wrapper tables.
std::map<std::string, size_t> ExpectedTypeCounts() {
    // Only the total of each sum is compared. The 80 + 1 of Embarcador.Enumeradores expects 81
    // distinct names there, among them the array type ArrayOfDiaSemana, which registers beside its
    // enumeration. A type that moves to another namespace therefore changes two lines.
    return {
        // Enumerations.
        {DataContract("Dominio.Enumeradores"), 24},
        {Vo("Embarcador.Enumeradores"), 80 + 1},
        {Vo("Enumerador"), 1},
        // Common types.
        {SerializationRoot() + "/2003/10/Serialization/Arrays", 3},
        {Vo("CTe"), 1 + 1},
        {Vo("Embarcador.Carga.MontagemCarga"), 1 + 1},
        {Vo("Embarcador.ConfiguracaoContabil"), 2 + 1},
        {Vo("Embarcador.Escrituracao"), 1},
        {Vo("Embarcador.Filial"), 1},
        {Vo("Embarcador.Financeiro"), 3},
        {Vo("Embarcador.Frete"), 4 + 1},
        {Vo("Embarcador.ICMS"), 1},
        {Vo("Embarcador.ISS"), 1},
        {Vo("Embarcador.Localidade"), 4},
        {Vo("Embarcador.Logistica"), 2 + 1},
        {Vo("Embarcador.Produtos"), 1},
        {Vo("Embarcador.Usuarios"), 1},
        {Vo("MDFe"), 2 + 2},
        {SerializationRoot() + "/Message", 1},
        {DataContract("Dominio.ObjetosDeValor"), 5 + 1},
        {Vo("WebService"), 5},
        // Cargo, order, party and fleet types.
        {Vo("Embarcador.Carga"), 33 + 17},
        {Vo("Embarcador.Documentos"), 2 + 2},
        {Vo("Embarcador.Frota"), 8 + 2},
        {Vo("Embarcador.NFe"), 9 + 7},
        {Vo("Embarcador.Pedido"), 12 + 5},
        {Vo("Embarcador.Pessoas"), 6 + 1},
        {Vo("WebService.Pedido"), 4 + 3},
        // Fiscal-document types.
        {Vo("Embarcador.CTe"), 34 + 19},
        {Vo("WebService.CTe"), 17 + 11},
        {Vo("WebService.MDFe"), 4 + 1},
        {Vo("WebService.NFe"), 1 + 1},
        {Vo("WebService.Ocorrencia"), 2 + 1},
        // Cargo integration types.
        {Vo("WebService.Carga"), 40 + 12},
        {Vo("WebService.Carga.Agrupamento"), 3 + 2},
        {Vo("WebService.Carga.Resumo"), 3 + 2},
        {Vo("WebService.CargaCancelamento"), 5 + 3},
        {Vo("WebService.Carregamento.EncaixeRetira"), 3 + 2},
        {Vo("WebService.GestaoPatio"), 1 + 1},
        {Vo("WebService.Rest"), 3 + 2},
        {Vo("WebService.Rest.Unilever"), 2 + 2},
        // Result wrappers ("RetornoOf...") and page wrappers ("PaginacaoOf..."), each instance once
        // however many port types list it.
        {DataContract("SGT.WebService"), 49 + 19},
    };
}

// Enumerations of the three enumeration namespaces' tables (24 + 80 + 1).
constexpr size_t kEnumerations = 24 + 80 + 1;
} // namespace

TEST(FreightSchema, EveryNamespaceHoldsItsTypes) {
    RegisterSchema();
    std::map<std::string, std::set<std::string>> found; // namespace -> XML names (element forms are one)
    size_t enums = 0;
    for (const auto& e : RemClassRegistry().Entries()) {
        // The suffix keeps a class apart from a non-class entry of the same XML name. Being a set,
        // it counts entries that share namespace, name and suffix once, while the enumeration
        // counter below counts every entry.
        found[e.Namespace].insert(e.XmlName + (e.Kind == TXSEntryKind::Class ? "/c" : "/s"));
        if (e.Kind == TXSEntryKind::Enum) ++enums;
    }
    // Indexing the map creates an empty set for a namespace that has no entries, so a missing
    // namespace shows up as a count of 0 against the expected one instead of an exception.
    for (const auto& [ns, count] : ExpectedTypeCounts())
        EXPECT_EQ(found[ns].size(), count) << ns;
    EXPECT_EQ(enums, kEnumerations);
    // Nothing is registered outside the listed namespaces.
    for (const auto& [ns, names] : found) {
        // rfind with position 0 matches only at the start, so this is a prefix test. Entries under
        // neither root are passed over, which lets the registry hold types of other origins
        // without failing the test.
        if (ns.rfind(DataContractRoot(), 0) == 0 || ns.rfind(SerializationRoot(), 0) == 0) {
            EXPECT_TRUE(ExpectedTypeCounts().count(ns)) << ns;
        }
    }
}

// Uses each enumerator's numeric value as an index into its Names table, so a check covers the
// position as well as the spelling. Inserting or reordering names without changing the enumerators
// breaks it.
TEST(FreightSchema, EnumerationValuesKeepTheirSpelling) {
    RegisterSchema();
    using namespace FreightPlatformEnums;
    EXPECT_EQ(StatusTitulo_Info.Names.at(static_cast<size_t>(StatusTitulo::Atrazada)), "Atrazada");
    EXPECT_EQ(StatusTitulo_Info.Names.size(), 7u);
    EXPECT_EQ(SituacaoFatura_Info.Names.front(), "EmAntamento");
    EXPECT_EQ(TipoContaBanco_Info.Names.at(static_cast<size_t>(TipoContaBanco::Poupanca)), "Poupança");
    EXPECT_EQ(TipoEmbarcacao_Info.Names.at(static_cast<size_t>(TipoEmbarcacao::LancamentoDeLinhas)),
              "LançamentoDeLinhas");
    EXPECT_EQ(
        TipoPropostaMultimodal_Info.Names.at(static_cast<size_t>(TipoPropostaMultimodal::TAkePayCabotagem)),
        "TAkePayCabotagem");
    // Size and last name together pin the end of the table: "Deca" has to sit at index 116.
    EXPECT_EQ(TipoIntegracao_Info.Names.size(), 117u);
    EXPECT_EQ(TipoIntegracao_Info.Names.back(), "Deca");
    EXPECT_EQ(RemClassRegistry().Entry(&ArrayOfDiaSemana_Info).Namespace, Vo("Embarcador.Enumeradores"));
}

TEST(FreightSchema, PedidoInFiveNamespacesKeptApart) {
    RegisterSchema();
    // Each namespace's Pedido with the first field its table gives.
    const std::map<std::string, std::string> firstField = {
        {Vo("WebService.Carga"), "CNPJsDestinatariosNaoAutorizados"},
        {Vo("WebService.Carga.Resumo"), "CTe"},
        {Vo("WebService.Carregamento.EncaixeRetira"), "CodigoIntegracao"},
        {Vo("WebService.Rest.Unilever"), "ProtocoloPedido"},
        {Vo("WebService.Ocorrencia"), "NumeroEmbarcador"},
    };
    // Collects the addresses of the type descriptions. If two namespaces shared one description,
    // the set would hold four instead of five.
    std::set<const void*> infos;
    for (const auto& [ns, field] : firstField) {
        const TXSEntry* e = RemClassRegistry().FindByXmlName(ns, "Pedido");
        ASSERT_NE(e, nullptr) << ns;
        // Info is cast to TClassInfo on the next line with no check at run time, so the kind has
        // to be confirmed first. ASSERT leaves the test when it is not a class.
        ASSERT_EQ(e->Kind, TXSEntryKind::Class);
        EXPECT_EQ(static_cast<const TClassInfo*>(e->Info)->Fields.front().Name, field) << ns;
        infos.insert(e->Info);
    }
    EXPECT_EQ(infos.size(), 5u);
    // A field names the namespace of its type: a summary's orders are the summary's own Pedido.
    const TFieldInfo& pedidos =
        FreightPlatformIntegration::Carga_WebServiceCargaResumo_ClassInfo.Fields.at(1);
    // Follows the field to its array type, to the item class and then to that class's registry
    // entry. Comparing the namespace tells apart types whose XML name, Pedido, is the same.
    EXPECT_EQ(RemClassRegistry().Entry(pedidos.Type.Array->Item.Class).Namespace,
              Vo("WebService.Carga.Resumo"));
}

namespace {
using namespace FreightPlatformIntegration;

// Takes ownership of `value` and moves it into the call, so the object is destroyed when this
// returns. Callers keep only the envelope text and must take what they need from the object
// beforehand.
std::string Request(const char* operation, const char* param, std::unique_ptr<TRemotable> value) {
    TSOAPCall call("IFreightProbe", operation);
    call.ParamAs<std::unique_ptr<TRemotable>>(param) = std::move(value);
    return SOAPCodec::WriteRequest(call);
}

// Every field of an object given a value of its type, nested objects and arrays `depth` levels down.
void Fill(TRemotable& o, int depth) {
    // Raised before each use, so the first field works with 2, the second with 3 and so on.
    // Numbers thus differ by position, and two swapped fields would show. Each nested object
    // starts its own count.
    int n = 1;
    for (const TFieldInfo& f : o.ClassInfo().Fields) {
        void* v = f.Value(o);
        // Set before the value is chosen, so a field with a presence flag counts as given even if
        // its object stays null because the depth has run out.
        if (f.Specified) *f.Specified(o) = true;
        ++n;
        switch (f.Type.Kind) {
        // The field name makes each text recognizable, and the suffix adds a non-ASCII letter and
        // XML markup characters, so both encoding and escaping have to survive the round trip.
        case TXSKind::String:
            *static_cast<std::string*>(v) = f.Name + " ç<&>";
            break;
        // Both kinds are stored as int32_t. An enumeration gets its last ordinal, 6 for one with
        // seven names, while an integer gets a negative number, such as -2 for the first field.
        case TXSKind::Int:
        case TXSKind::Enum:
            *static_cast<int32_t*>(v) =
                f.Type.Kind == TXSKind::Enum ? static_cast<int32_t>(f.Type.Enum->Names.size()) - 1 : -n;
            break;
        // Nine billion does not fit in 32 bits, so a narrowing anywhere on the way would change
        // the value.
        case TXSKind::Long:
            *static_cast<int64_t*>(v) = 9000000000LL + n;
            break;
        // Quarters are exact in binary, so rounding cannot blur the comparison after reading back.
        case TXSKind::Double:
            *static_cast<double*>(v) = n + 0.25;
            break;
        case TXSKind::Boolean:
            *static_cast<bool*>(v) = n % 2 == 0;
            break;
        case TXSKind::Decimal:
            *static_cast<std::unique_ptr<TXSDecimal>*>(v) =
                std::make_unique<TXSDecimal>(std::to_string(n) + ".125");
            break;
        case TXSKind::DateTime:
            *static_cast<std::unique_ptr<TXSDateTime>*>(v) =
                std::make_unique<TXSDateTime>("2024-05-01T10:20:30-03:00");
            break;
        case TXSKind::AnyType:
            *static_cast<Variant*>(v) = Variant(int64_t{n});
            break;
        case TXSKind::Object:
            // This limit ends the recursion, also for types that contain themselves. Starting at
            // depth 2, the root's objects are filled with depth 1 and theirs with depth 0, where
            // further object fields stay null.
            if (depth > 0) {
                // Create makes the concrete class from its description, so the field's static type
                // need not be known here.
                auto child = f.Type.Class->Create();
                Fill(*child, depth - 1);
                *static_cast<std::unique_ptr<TRemotable>*>(v) = std::move(child);
            }
            break;
        case TXSKind::Array: {
            const TTypeRef& item = f.Type.Array->Item;
            if (item.Kind == TXSKind::String)
                static_cast<std::vector<std::string>*>(v)->assign({"a", "b"});
            else if (item.Kind == TXSKind::Int || item.Kind == TXSKind::Enum)
                static_cast<std::vector<int32_t>*>(v)->assign({0, 1});
            else if (item.Kind == TXSKind::Object && depth > 0) {
                // One element is enough to exercise the item type. At depth 0 object arrays stay
                // empty, as do arrays of item kinds not handled above.
                auto child = item.Class->Create();
                Fill(*child, depth - 1);
                static_cast<TRemotableArrayBase*>(v)->Items.push_back(std::move(child));
            }
            break;
        }
        default:
            break;
        }
    }
}
} // namespace

TEST(FreightSchema, BookingWrittenWithEveryField) {
    RegisterSchema();
    // Nothing assigned: every field still travels, texts and objects as xsi:nil, numbers as 0.
    const XmlProbe x(Request("EnviarBooking", "booking", std::make_unique<Booking>()));
    ASSERT_TRUE(x.Ok());
    const auto b = x.At("EnviarBooking/booking");
    EXPECT_EQ(XmlProbe::Namespace(b.first_child()), Vo("WebService.Carga"));
    // Collects local names in document order, without prefixes, so the comparison covers the
    // sequence as well as the set of elements.
    std::vector<std::string> names;
    for (auto c = b.first_child(); c; c = c.next_sibling())
        names.emplace_back(XmlProbe::Local(c.name()));
    EXPECT_EQ(names, (std::vector<std::string>{"ProtocolReferenceIntegration", "ClientReference", "Reference",
                                               "ModeOfTransport", "TypeOfTransport", "Status", "Portage",
                                               "Container"}))
        << "the booking's own order";
    // ModeOfTransport and TypeOfTransport are left out of this list because they are numbers:
    // unassigned, they travel as a value and not as nil.
    for (const char* nil :
         {"ProtocolReferenceIntegration", "ClientReference", "Reference", "Status", "Portage", "Container"})
        EXPECT_TRUE(XmlProbe::IsNil(x.At(std::string("EnviarBooking/booking/") + nil))) << nil;
    EXPECT_STREQ(x.At("EnviarBooking/booking/ModeOfTransport").text().get(), "0");

    // Nested parts, one text left empty.
    auto booking = std::make_unique<Booking>();
    // The object is built from the inside out. Each part is moved into its parent, which leaves
    // the local pointer null, so its fields have to be set before the move.
    booking->SetReference("BR-1");
    auto details = std::make_unique<BookingContainerDetails>();
    details->SetContainerNumber("MSCU1234567");
    details->SetEmptyGate(std::make_unique<TXSDateTime>("2024-05-01T08:00:00Z"));
    auto container = std::make_unique<BookingContainer>();
    container->SetContainerDetails(std::move(details));
    booking->SetContainer(std::move(container));
    const XmlProbe y(Request("EnviarBooking", "booking", std::move(booking)));
    EXPECT_STREQ(y.At("EnviarBooking/booking/Reference").text().get(), "BR-1");
    // TerminalName was never assigned, so it must still appear as nil inside a container that does
    // carry values.
    EXPECT_TRUE(XmlProbe::IsNil(y.At("EnviarBooking/booking/Container/ContainerDetails/TerminalName")));
    EXPECT_STREQ(y.At("EnviarBooking/booking/Container/ContainerDetails/ContainerNumber").text().get(),
                 "MSCU1234567");
    EXPECT_STREQ(y.At("EnviarBooking/booking/Container/ContainerDetails/EmptyGate").text().get(),
                 "2024-05-01T08:00:00Z");
}

TEST(FreightSchema, FullCargaIntegracaoReadBackUnchanged) {
    RegisterSchema();
    auto carga = std::make_unique<CargaIntegracao>();
    Fill(*carga, 2);
    // Taken from the class description, so the expected number of children follows the type when
    // fields are added.
    const size_t fields = CargaIntegracao_ClassInfo.Fields.size();
    const std::string sent = Request("EnviarCarga", "carga", std::move(carga));
    const XmlProbe x(sent);
    EXPECT_EQ(XmlProbe::Children(x.At("EnviarCarga/carga")), fields) << "every field written";

    auto server = SOAPCodec::ReadRequest("IFreightProbe", sent);
    // A reference into the call's own parameter, so `server` must stay alive while `read` is used.
    auto& read = server->ParamAs<std::unique_ptr<TRemotable>>("carga");
    ASSERT_NE(read, nullptr);
    // Borrowed from `read`. The last statement moves the object away and it is destroyed there, so
    // every check through `c` has to come before it.
    auto* c = static_cast<CargaIntegracao*>(read.get());
    ASSERT_NE(c->Averbacao(), nullptr);
    // The expected text is what Fill writes: the field's own name followed by the fixed suffix.
    // Finding it here shows that nested objects were read back too.
    EXPECT_EQ(c->Averbacao()->CNPJResponsavel(), "CNPJResponsavel ç<&>");
    // Fill puts a single element into an array of objects, hence exactly one.
    ASSERT_EQ(c->CTes().Count(), 1);
    EXPECT_EQ(c->CTes()[0]->Chave(), "Chave ç<&>");
    // Written again, the object read gives the same envelope.
    EXPECT_EQ(Request("EnviarCarga", "carga", std::move(read)), sent);
}
