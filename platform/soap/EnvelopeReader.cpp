// Reading envelopes: the tree is built only after the bounded first pass, and every element is
// checked against the registered description of what may stand there.
#include "Registry.h"
#include "SOAPCodec.h"
#include "ScalarText.h"
#include "XmlScan.h"
#include <cstring>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace {
struct TName {
    std::string_view ns;
    std::string_view local;
};

std::string Quote(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// In-scope namespace declarations while walking down the tree.
class TNsScope {
  public:
    size_t Enter(pugi::xml_node e) {
        const size_t mark = bindings_.size();
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view n = a.name();
            if (n == "xmlns")
                bindings_.push_back({"", a.value()});
            else if (n.starts_with("xmlns:"))
                bindings_.push_back({n.substr(6), a.value()});
        }
        return mark;
    }
    void Leave(size_t mark) { bindings_.resize(mark); }

    TName Resolve(std::string_view qname) const {
        const size_t colon = qname.find(':');
        const std::string_view prefix =
            colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
        const std::string_view local = colon == std::string_view::npos ? qname : qname.substr(colon + 1);
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
            if (it->prefix == prefix) return {it->uri, local};
        if (!prefix.empty()) throw ESOAPError("element " + Quote(qname) + " uses an undeclared prefix");
        return {"", local};
    }

    // Every binding in scope, for an element kept as XML outside its tree.
    std::vector<std::pair<std::string_view, std::string_view>> All() const {
        std::vector<std::pair<std::string_view, std::string_view>> out;
        for (const auto& b : bindings_)
            out.emplace_back(b.prefix, b.uri);
        return out;
    }

  private:
    struct Binding {
        std::string_view prefix;
        std::string_view uri;
    };
    std::vector<Binding> bindings_;
};

// XML Schema collapses the blanks around numbers, booleans and dates.
std::string_view Collapsed(std::string_view s) {
    const size_t from = s.find_first_not_of(" \t\r\n");
    if (from == std::string_view::npos) return {};
    return s.substr(from, s.find_last_not_of(" \t\r\n") - from + 1);
}

class TValueReader {
  public:
    TValueReader(bool rpc, const TSOAPReadLimits& limits)
        : rpc_(rpc), strict_(limits.RefuseUnknownElements), referencesLeft_(limits.MaxElements),
          expansionLeft_(limits.MaxBytes), expansionLimit_(limits.MaxBytes) {}
    TNsScope& Scope() { return scope_; }

    // RPC encoding may send a value once, as a child of the Body, and point at it with href="#id".
    void IndexReferences(pugi::xml_node body) {
        if (!rpc_) return;
        for (pugi::xml_node c = body.first_child(); c; c = c.next_sibling())
            if (c.type() == pugi::node_element)
                if (pugi::xml_attribute id = c.attribute("id")) ids_.emplace(id.value(), TTarget{c});
    }

    // Fills `storage` from element `e` (its namespaces already entered); `flags` are the element's
    // as registered.
    void Value(pugi::xml_node e, std::string_view name, const TTypeRef& type, uint8_t flags, void* storage,
               std::string_view itemName, std::string_view contentNs) {
        if (rpc_)
            if (pugi::xml_attribute href = e.attribute("href"))
                return Referenced(href.value(), name, type, flags, storage, itemName, contentNs);
        if (IsNil(e)) return Nil(name, type, flags, storage);
        switch (type.Kind) {
        case TXSKind::Decimal: {
            auto& d = *static_cast<std::unique_ptr<TXSDecimal>*>(storage);
            const std::string_view t = Collapsed(Text(e, name));
            if (!TXSDecimal::IsValid(t)) Bad(name, t, "decimal");
            d = std::make_unique<TXSDecimal>(t);
            return;
        }
        case TXSKind::DateTime: {
            const std::string_view t = Collapsed(Text(e, name));
            if (!TXSDateTime::IsValid(t)) Bad(name, t, "dateTime");
            *static_cast<std::unique_ptr<TXSDateTime>*>(storage) = std::make_unique<TXSDateTime>(t);
            return;
        }
        case TXSKind::SchemaRef:
            *static_cast<std::unique_ptr<TXMLData>*>(storage) = Keep(e);
            return;
        case TXSKind::Object:
            Object(e, name, type, storage, contentNs);
            return;
        case TXSKind::Enum: {
            const std::string_view t = Text(e, name);
            const auto& names = type.Enum->Names;
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == t) {
                    *static_cast<int32_t*>(storage) = static_cast<int32_t>(i);
                    return;
                }
            Bad(name, t, RemClassRegistry().Entry(type.Enum).XmlName);
        }
        case TXSKind::AnyType: {
            const std::string_view xsdType = XsiTypeLocal(e);
            const std::string_view t = xsdType == "string" ? Text(e, name) : Collapsed(Text(e, name));
            try {
                *static_cast<Variant*>(storage) = ParseVariant(t, xsdType);
            } catch (const EConvertError&) {
                Bad(name, t, xsdType);
            }
            return;
        }
        case TXSKind::Array:
            if (type.Array->Item.Kind != TXSKind::UnsignedByte) {
                Array(e, name, type, flags, storage, itemName, contentNs);
                return;
            }
            [[fallthrough]]; // a byte sequence travels as base64Binary text
        case TXSKind::Base64: {
            const std::string_view t = Text(e, name);
            try {
                *static_cast<TByteDynArray*>(storage) = DecodeBase64(t);
            } catch (const EConvertError&) {
                Bad(name, t.substr(0, 40), "base64Binary");
            }
            return;
        }
        default: {
            const std::string_view t =
                type.Kind == TXSKind::String ? Text(e, name) : Collapsed(Text(e, name));
            try {
                ParseScalar(t, type.Kind, storage);
            } catch (const EConvertError&) {
                Bad(name, t, XsdTypeName(type.Kind));
            }
        }
        }
    }

    TName Enter(pugi::xml_node e, size_t& mark) {
        mark = scope_.Enter(e);
        return scope_.Resolve(e.name());
    }

    // The parts of a message (or fields of a class) matched by element name, in any order.
    template <class Match> void Children(pugi::xml_node parent, std::string_view parentName, Match&& match) {
        for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
                if (!IsBlank(c.value()))
                    throw ESOAPError("element " + Quote(parentName) + " holds unexpected text");
                continue;
            }
            if (c.type() != pugi::node_element) continue;
            size_t mark;
            const TName n = Enter(c, mark);
            // Services add elements to their answers: one the contract does not know is skipped.
            if (!match(c, n) && strict_)
                throw ESOAPError("unexpected element " + Quote(n.local) + " in " + Quote(parentName));
            scope_.Leave(mark);
        }
    }

    void Fields(pugi::xml_node e, std::string_view name, TRemotable& object, const TXSEntry& entry,
                std::string_view contentNs) {
        const TClassInfo& info = object.ClassInfo();
        const std::string_view classNs = contentNs.empty() ? std::string_view(entry.Namespace) : contentNs;
        size_t cursor = 0;
        const size_t count = info.Fields.size();
        TXMLData* schemaData = nullptr; // the data set that follows a schema travels with it
        Children(e, name, [&](pugi::xml_node c, const TName& n) {
            for (size_t k = 0; k < count; ++k) {
                const size_t i = (cursor + k) % count;
                const TFieldInfo& f = info.Fields[i];
                const bool schema =
                    f.Type.Kind == TXSKind::SchemaRef && n.local == "schema" && n.ns == kXSDNS;
                if (!schema && f.Name != n.local) continue;
                const std::string_view want =
                    rpc_ || (f.Flags & xfUnqualified) ? std::string_view() : classNs;
                if (!schema && n.ns != want && !(rpc_ && n.ns == classNs)) WrongNamespace(n, want);
                if (f.Specified) *f.Specified(object) = true;
                void* storage = f.Value(object);
                if (f.Flags & xfUnbounded)
                    AppendItem(c, n.local, *f.Type.Array, storage, "");
                else
                    Value(c, n.local, f.Type, f.Flags, storage, entry.ItemNames[i], "");
                schemaData = schema ? static_cast<std::unique_ptr<TXMLData>*>(storage)->get() : nullptr;
                cursor = i;
                return true;
            }
            if (!schemaData) return false;
            schemaData->Xml += Keep(c)->Xml;
            return true;
        });
    }

    [[noreturn]] static void WrongNamespace(const TName& n, std::string_view want) {
        throw ESOAPError("element " + Quote(n.local) + " is in namespace " + Quote(n.ns) + " where " +
                         Quote(want) + " is expected");
    }

    void AppendItem(pugi::xml_node e, std::string_view name, const TArrayInfo& array, void* s,
                    std::string_view contentNs) {
        const TTypeRef& item = array.Item;
        // Items that may be absent may travel as nil, as the WSDL says.
        const uint8_t flags =
            item.Kind == TXSKind::Object || item.Kind == TXSKind::String || item.Kind == TXSKind::AnyType
                ? xfNillable
                : xfNone;
        switch (item.Kind) {
        case TXSKind::String:
            Value(e, name, item, flags, &static_cast<std::vector<std::string>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Int:
        case TXSKind::Enum:
            Value(e, name, item, flags, &static_cast<std::vector<int32_t>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Long:
            Value(e, name, item, flags, &static_cast<std::vector<int64_t>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Short:
            Value(e, name, item, flags, &static_cast<std::vector<int16_t>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::UnsignedByte:
            Value(e, name, item, flags, &static_cast<TByteDynArray*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Double:
            Value(e, name, item, flags, &static_cast<std::vector<double>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Boolean: {
            bool b = false;
            Value(e, name, item, flags, &b, "", "");
            static_cast<std::vector<bool>*>(s)->push_back(b);
            break;
        }
        case TXSKind::AnyType:
            Value(e, name, item, flags, &static_cast<std::vector<Variant>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Object:
            Value(e, name, item, flags, &static_cast<TRemotableArrayBase*>(s)->Items.emplace_back(), "",
                  contentNs);
            break;
        default:
            throw ESOAPError("element " + Quote(name) + " is an array of a kind no array holds");
        }
    }

    // The element as XML of its own, with the inherited namespaces that its names use declared on it.
    std::unique_ptr<TXMLData> Keep(pugi::xml_node e) const {
        pugi::xml_document doc;
        pugi::xml_node copy = doc.append_copy(e);
        std::set<std::string> used;
        auto prefixOf = [](std::string_view q) {
            const size_t c = q.find(':');
            return std::string(c == q.npos ? std::string_view() : q.substr(0, c));
        };
        struct Walker : pugi::xml_tree_walker {
            std::function<void(pugi::xml_node)> visit;
            bool for_each(pugi::xml_node& n) override {
                visit(n);
                return true;
            }
        } walker;
        walker.visit = [&](pugi::xml_node n) {
            if (n.type() != pugi::node_element) return;
            used.insert(prefixOf(n.name()));
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
                const std::string p = prefixOf(a.name());
                if (!p.empty() && p != "xmlns") used.insert(p);
            }
        };
        walker.visit(copy);
        copy.traverse(walker);
        const auto bindings = scope_.All();
        for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
            const std::string prefix(it->first);
            if (!used.erase(prefix)) continue; // not used, or an inner binding was taken already
            const std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
            if (!copy.attribute(attr.c_str()))
                copy.append_attribute(attr.c_str()) = std::string(it->second).c_str();
        }
        std::ostringstream out;
        copy.print(out, "", pugi::format_raw);
        return std::make_unique<TXMLData>(out.str());
    }

  private:
    void Referenced(std::string_view href, std::string_view name, const TTypeRef& type, uint8_t flags,
                    void* storage, std::string_view itemName, std::string_view contentNs) {
        const auto it = href.starts_with('#') ? ids_.find(std::string(href.substr(1))) : ids_.end();
        if (it == ids_.end())
            throw ESOAPError("element " + Quote(name) + " refers to " + Quote(href) +
                             ", which the envelope does not hold");
        // Each reference followed counts, so that references to references cannot multiply the work.
        if (referencesLeft_ == 0 || referenceDepth_ > 64)
            throw ESOAPError("envelope refused: element " + Quote(name) + " follows too many references");
        // A value referenced many times is read as many times: what the references produce is
        // bounded like the bytes read.
        TTarget& target = it->second;
        if (target.Size == 0) target.Size = SubtreeSize(target.Node);
        if (target.Size > expansionLeft_)
            throw ESOAPError("envelope refused: its references repeat more than " +
                             std::to_string(expansionLimit_) + " bytes");
        expansionLeft_ -= target.Size;
        --referencesLeft_;
        ++referenceDepth_;
        const size_t mark = scope_.Enter(target.Node);
        Value(target.Node, name, type, flags, storage, itemName, contentNs);
        scope_.Leave(mark);
        --referenceDepth_;
    }

    // About the bytes an element takes in the envelope: names, attributes and texts, at least one.
    static size_t SubtreeSize(pugi::xml_node root) {
        size_t size = 1;
        auto add = [&](pugi::xml_node n) {
            size += std::strlen(n.name()) + std::strlen(n.value()) + 2;
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
                size += std::strlen(a.name()) + std::strlen(a.value()) + 4;
        };
        add(root);
        for (pugi::xml_node n = root.first_child(); n;) {
            add(n);
            if (n.first_child()) {
                n = n.first_child();
                continue;
            }
            while (n && n != root && !n.next_sibling())
                n = n.parent();
            if (!n || n == root) break;
            n = n.next_sibling();
        }
        return size;
    }

    static bool IsBlank(std::string_view s) {
        return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
    }

    // A nil stands only where the contract allows one (and in RPC encoding for a value that may be
    // absent); it leaves the value empty, a variant Null.
    void Nil(std::string_view name, const TTypeRef& type, uint8_t flags, void* storage) const {
        const TXSKind k = type.Kind;
        const bool absent = k == TXSKind::Object || k == TXSKind::Decimal || k == TXSKind::DateTime ||
                            k == TXSKind::SchemaRef || k == TXSKind::AnyType;
        if (!(flags & xfNillable) && !(rpc_ && absent))
            throw ESOAPError("element " + Quote(name) + " is nil where the contract allows no nil");
        if (k == TXSKind::AnyType) *static_cast<Variant*>(storage) = Variant::Null();
    }

    bool IsNil(pugi::xml_node e) const {
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view n = a.name();
            if (n.ends_with(":nil") || n == "nil") {
                const TName q = scope_.Resolve(n);
                if (q.ns == kXSINS)
                    return std::string_view(a.value()) == "true" || std::string_view(a.value()) == "1";
            }
        }
        return false;
    }

    std::string_view XsiTypeLocal(pugi::xml_node e) const {
        for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute()) {
            const std::string_view n = a.name();
            if ((n.ends_with(":type") || n == "type") && scope_.Resolve(n).ns == kXSINS)
                return scope_.Resolve(a.value()).local;
        }
        return "string";
    }

    // The element's text, whole: comments and CDATA sections may split it into pieces.
    std::string_view Text(pugi::xml_node e, std::string_view name) {
        pugi::xml_node c = e.first_child();
        if (!c) return {};
        const bool piece = c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata;
        if (piece && !c.next_sibling()) return c.value();
        text_.clear();
        for (pugi::xml_node k = c; k; k = k.next_sibling()) {
            if (k.type() == pugi::node_element)
                throw ESOAPError("element " + Quote(name) + " holds elements where a value is expected");
            if (k.type() == pugi::node_pcdata || k.type() == pugi::node_cdata) text_ += k.value();
        }
        return text_;
    }

    [[noreturn]] static void Bad(std::string_view name, std::string_view text, std::string_view type) {
        throw ESOAPError("element " + Quote(name) + ": " + Quote(text.substr(0, 80)) + " is not a valid " +
                         std::string(type));
    }

    void Object(pugi::xml_node e, std::string_view name, const TTypeRef& type, void* storage,
                std::string_view contentNs) {
        const TXSEntry& entry = RemClassRegistry().Entry(type.Class);
        auto object = type.Class->Create();
        Fields(e, name, *object, entry, contentNs);
        *static_cast<std::unique_ptr<TRemotable>*>(storage) = std::move(object);
    }

    void Array(pugi::xml_node e, std::string_view name, const TTypeRef& type, uint8_t flags, void* storage,
               std::string_view itemName, std::string_view contentNs) {
        const TArrayInfo& info = *type.Array;
        const TXSEntry& entry = RemClassRegistry().Entry(&info);
        std::string ruleName;
        if (itemName.empty() && !rpc_) {
            ruleName = info.Item.Kind == TXSKind::Object ? RemClassRegistry().Entry(info.Item.Class).XmlName
                       : info.Item.Kind == TXSKind::Enum ? RemClassRegistry().Entry(info.Item.Enum).XmlName
                                                         : XsdTypeName(info.Item.Kind);
            itemName = ruleName;
        }
        // The items of an unqualified array are unqualified too, as services of unqualified elements
        // send them.
        const std::string_view itemNs = !contentNs.empty()        ? contentNs
                                        : (flags & xfUnqualified) ? std::string_view()
                                                                  : std::string_view(entry.Namespace);
        Children(e, name, [&](pugi::xml_node c, const TName& n) {
            if (!rpc_) {
                if (n.local != itemName) return false;
                if (n.ns != itemNs) WrongNamespace(n, itemNs);
            }
            AppendItem(c, n.local, info, storage, "");
            return true;
        });
    }

    struct TTarget {
        pugi::xml_node Node;
        size_t Size = 0; // SubtreeSize, once measured
    };

    TNsScope scope_;
    bool rpc_;
    bool strict_;
    std::map<std::string, TTarget> ids_;
    size_t referencesLeft_;
    size_t expansionLeft_;
    size_t expansionLimit_;
    int referenceDepth_ = 0;
    std::string text_; // a text joined from its pieces
};

// A Fault's code is a qualified name: what its prefix stands for where it is written; nothing for an
// undeclared prefix (the code is then shown as sent).
std::string CodeNamespace(const TNsScope& scope, const std::string& code) {
    if (code.find(':') == std::string::npos) return {};
    try {
        return std::string(scope.Resolve(code).ns);
    } catch (const ESOAPError&) {
        return {};
    }
}

// The parsed envelope and its Body's first element; a Fault raises ESOAPFault.
struct TParsedEnvelope {
    pugi::xml_document doc;
    pugi::xml_node payload;
};

pugi::xml_node FirstElement(pugi::xml_node n) {
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) return c;
    return {};
}

// The encoding to read with: what the XML declaration names, else the charset the transport gave.
pugi::xml_encoding EncodingOf(std::string_view xml, const std::string& charset) {
    const std::string_view head =
        xml.substr(0, xml.find("?>") == std::string_view::npos ? 0 : xml.find("?>"));
    const bool declared = head.starts_with("<?xml") && head.find("encoding") != std::string_view::npos;
    return !declared && SOAPCodec::IsLatin1(charset) ? pugi::encoding_latin1 : pugi::encoding_auto;
}

// The bounded first pass, then the tree.
void Load(std::string_view xml, const TSOAPReadLimits& limits, pugi::xml_document& doc,
          const std::string& charset, const char* what) {
    CheckXmlBounds(xml, limits);
    const pugi::xml_parse_result r = doc.load_buffer(
        xml.data(), xml.size(), pugi::parse_default & ~pugi::parse_eol, EncodingOf(xml, charset));
    if (!r)
        throw ESOAPError(std::string(what) + " is not well-formed XML: " + r.description() + " at byte " +
                         std::to_string(r.offset));
}

void Parse(std::string_view xml, const TSOAPReadLimits& limits, TParsedEnvelope& env, TValueReader& reader,
           const std::string& charset = "") {
    Load(xml, limits, env.doc, charset, "envelope");
    pugi::xml_node root = env.doc.document_element();
    size_t mark;
    TName n = reader.Enter(root, mark);
    if (n.local != "Envelope" || n.ns != kSOAPEnvelopeNS)
        throw ESOAPError("not a SOAP 1.1 envelope: root element " + Quote(n.local) + " in namespace " +
                         Quote(n.ns));
    pugi::xml_node body;
    for (pugi::xml_node c = FirstElement(root); c; c = c.next_sibling()) {
        if (c.type() != pugi::node_element) continue;
        reader.Enter(c, mark);
        n = reader.Scope().Resolve(c.name());
        if (n.ns == kSOAPEnvelopeNS && n.local == "Body") {
            body = c;
            break;
        }
        if (!(n.ns == kSOAPEnvelopeNS && n.local == "Header"))
            throw ESOAPError("unexpected element " + Quote(n.local) + " in 'Envelope'");
        reader.Scope().Leave(mark);
    }
    if (!body) throw ESOAPError("the envelope has no Body");
    reader.IndexReferences(body);
    env.payload = FirstElement(body);
    if (!env.payload) throw ESOAPError("the envelope's Body is empty");
    reader.Enter(env.payload, mark);
    n = reader.Scope().Resolve(env.payload.name());
    if (n.ns == kSOAPEnvelopeNS && n.local == "Fault") {
        std::string code, codeNs, text, detail;
        for (pugi::xml_node c = FirstElement(env.payload); c; c = c.next_sibling()) {
            const size_t inner = reader.Scope().Enter(c);
            const std::string_view local = reader.Scope().Resolve(c.name()).local;
            if (local == "faultcode") {
                code = c.text().get();
                codeNs = CodeNamespace(reader.Scope(), code);
            } else if (local == "faultstring") {
                text = c.text().get();
            } else if (local == "detail") {
                detail = reader.Keep(c)->Xml; // with the namespaces its names use
            }
            reader.Scope().Leave(inner);
        }
        ESOAPFault fault(code, text, detail);
        fault.FaultCodeNamespace = codeNs;
        throw fault;
    }
}

bool Received(TParamDirection d, bool request) {
    return request ? d != TParamDirection::Out : d != TParamDirection::In;
}

// Fills the call's parts of a request or response from the wrapper element's children.
void ReadParts(TValueReader& reader, pugi::xml_node wrapper, TSOAPCall& call, bool request) {
    const TOperation& op = call.Operation();
    const bool rpc = !op.Document;
    bool resultSeen = false;
    reader.Children(wrapper, wrapper.name(), [&](pugi::xml_node c, const TName& n) {
        auto expectNs = [&](const TOperationPart& p) {
            const std::string_view want =
                rpc || (p.Flags & xfUnqualified) ? std::string_view() : std::string_view(op.Namespace);
            if (n.ns != want) TValueReader::WrongNamespace(n, want);
        };
        for (size_t i = 0; i < op.Params.size(); ++i) {
            const TOperationPart& p = op.Params[i];
            if (p.Name != n.local || !Received(p.Direction, request)) continue;
            expectNs(p);
            void* storage = SlotStorage(call.Param(static_cast<int>(i)));
            if (p.Flags & xfUnbounded)
                reader.AppendItem(c, n.local, *p.Type.Array, storage, p.ContentNamespace);
            else
                reader.Value(c, n.local, p.Type, p.Flags, storage, p.ItemName, p.ContentNamespace);
            return true;
        }
        // RPC results are positional: the first accessor that names no parameter.
        if (!request && op.HasResult && !resultSeen && (n.local == op.Result.Name || rpc)) {
            expectNs(op.Result);
            resultSeen = true;
            void* storage = SlotStorage(call.Result());
            if (op.Result.Flags & xfUnbounded)
                reader.AppendItem(c, n.local, *op.Result.Type.Array, storage, op.Result.ContentNamespace);
            else
                reader.Value(c, n.local, op.Result.Type, op.Result.Flags, storage, op.Result.ItemName,
                             op.Result.ContentNamespace);
            return true;
        }
        return false;
    });
}
} // namespace

void SOAPCodec::ReadResponse(std::string_view envelope, TSOAPCall& call, const TSOAPReadLimits& limits,
                             const std::string& charset) {
    const TOperation& op = call.Operation();
    TValueReader reader(!op.Document, limits);
    TParsedEnvelope env;
    Parse(envelope, limits, env, reader, charset);
    const TName n = reader.Scope().Resolve(env.payload.name());
    if (n.local != op.Name + "Response")
        throw ESOAPError("unexpected element " + Quote(n.local) + " in 'Body'");
    if (n.ns != op.Namespace) TValueReader::WrongNamespace(n, op.Namespace);
    ReadParts(reader, env.payload, call, false);
}

std::unique_ptr<TSOAPCall> SOAPCodec::ReadRequest(const std::string& portType, std::string_view envelope,
                                                  const TSOAPReadLimits& limits) {
    const TInterfaceEntry* entry = InvRegistry().Find(portType);
    if (!entry) throw ESOAPError("port type " + portType + " is not registered");
    TValueReader reader(!entry->Document, limits);
    TParsedEnvelope env;
    Parse(envelope, limits, env, reader);
    const TName n = reader.Scope().Resolve(env.payload.name());
    if (n.ns != entry->Namespace) TValueReader::WrongNamespace(n, entry->Namespace);
    for (const auto& m : entry->Info->Methods) {
        auto call = std::make_unique<TSOAPCall>(portType, m.Name);
        if (call->Operation().Name != n.local) continue;
        ReadParts(reader, env.payload, *call, true);
        return call;
    }
    throw ESOAPError("port type " + portType + " has no operation " + Quote(n.local));
}

void SOAPCodec::ReadPlainResult(std::string_view xml, TSOAPCall& call, const TSOAPReadLimits& limits,
                                const std::string& charset) {
    const TOperation& op = call.Operation();
    if (!op.HasResult) return;
    TValueReader reader(false, limits);
    pugi::xml_document doc;
    Load(xml, limits, doc, charset, "response");
    pugi::xml_node root = doc.document_element();
    if (!root) throw ESOAPError("the response of " + op.Name + " holds no result");
    size_t mark;
    const TName n = reader.Enter(root, mark);
    // The root element is named as the result's type, in the port type's namespace.
    const TTypeRef& type = op.Result.Type;
    const std::string want = type.Kind == TXSKind::Object  ? RemClassRegistry().Entry(type.Class).XmlName
                             : type.Kind == TXSKind::Array ? RemClassRegistry().Entry(type.Array).XmlName
                             : type.Kind == TXSKind::Enum  ? RemClassRegistry().Entry(type.Enum).XmlName
                                                           : std::string(XsdTypeName(type.Kind));
    if (n.local != want)
        throw ESOAPError("unexpected element " + Quote(n.local) + " as the result of " + op.Name);
    if (n.ns != op.Namespace) TValueReader::WrongNamespace(n, op.Namespace);
    reader.Value(root, n.local, type, op.Result.Flags, SlotStorage(call.Result()), op.Result.ItemName,
                 op.Result.ContentNamespace);
}
