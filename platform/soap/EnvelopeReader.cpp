// Reading envelopes: a pull reader walks the text once, after the bounded first pass, and every
// element is checked against the registered description of what may stand there.
#include "Registry.h"
#include "SOAPCodec.h"
#include "ScalarText.h"
#include "XmlSource.h"
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <utility>

namespace {
// A resolved name: the namespace itself, not the prefix that stood for it. Both members are views
// and own no text.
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
    // Pushes the element's declarations and returns the earlier size as a mark. With 2 bindings in
    // scope and 2 declared here the mark is 2, and Leave(2) drops the new ones. Marks must be
    // given back in the reverse order of entering.
    size_t Enter(const std::vector<TXmlPull::TAttribute>& attributes) {
        const size_t mark = bindings_.size();
        for (const auto& a : attributes) {
            if (a.Name == "xmlns")
                bindings_.push_back({"", a.Value});
            else if (a.Name.starts_with("xmlns:"))
                bindings_.push_back({a.Name.substr(6), a.Value});
        }
        return mark;
    }
    void Leave(size_t mark) { bindings_.resize(mark); }

    // Splits the name at its colon and searches from the newest binding, so an inner declaration
    // hides an outer one. A name without prefix takes the default namespace, or none if no default
    // is declared; an undeclared prefix raises.
    TName Resolve(std::string_view qname) const {
        const size_t colon = qname.find(':');
        const std::string_view prefix =
            colon == std::string_view::npos ? std::string_view() : qname.substr(0, colon);
        const std::string_view local = colon == std::string_view::npos ? qname : qname.substr(colon + 1);
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
            if (SameXmlName(it->prefix, prefix)) return {it->uri, local};
        if (!prefix.empty()) throw ESOAPError("element " + Quote(qname) + " uses an undeclared prefix");
        return {"", local};
    }

    // Every binding in scope, for an element kept as XML outside its tree.
    std::vector<std::pair<std::string_view, std::string_view>> All() const {
        // Runs from the outermost to the innermost and keeps hidden bindings, so whoever wants the
        // valid one for a prefix must search from the back.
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
    // Trims both ends and leaves blanks inside alone; a text of nothing but blanks gives an empty
    // view.
    const size_t from = s.find_first_not_of(" \t\r\n");
    if (from == std::string_view::npos) return {};
    return s.substr(from, s.find_last_not_of(" \t\r\n") - from + 1);
}

// Reads values from the element the pull reader has just entered; each read leaves that element.
class TValueReader {
  public:
    TValueReader(bool rpc, const TSOAPReadLimits& limits, std::string_view text, TXmlPull& xml)
        : xml_(&xml), text_(text), rpc_(rpc), strict_(limits.RefuseUnknownElements),
          referencesLeft_(limits.MaxElements), expansionLeft_(limits.MaxBytes),
          expansionLimit_(limits.MaxBytes) {}
    TNsScope& Scope() { return scope_; }
    // While a referenced value is being read this is that value's reader, not the envelope's.
    TXmlPull& Xml() { return *xml_; }

    // RPC encoding may send a value once, as a child of the Body, and point at it with href="#id".
    // `body` stands inside the Body.
    void IndexReferences(const TXmlPull& body) {
        if (!rpc_) return;
        // Works on a copy, so the caller's reader stays where it is and the values can be read
        // afterwards, even those that stand behind the element pointing at them.
        TXmlPull scan = body;
        for (TXmlPull::TNode k; (k = scan.Next()) != TXmlPull::TNode::End;) {
            if (k != TXmlPull::TNode::Element) continue;
            if (const auto* id = scan.Attribute("id"))
                ids_.emplace(std::string(id->Value), TTarget{scan.ElementStart()});
            // Passing over the whole subtree keeps the scan at the Body's direct children, and the
            // first End it meets is the Body's own.
            scan.Skip();
        }
    }

    // Fills `storage` from the element just entered (its namespaces entered too); `flags` are the
    // element's as registered.
    void Value(std::string_view name, const TTypeRef& type, uint8_t flags, void* storage,
               std::string_view itemName, std::string_view contentNs) {
        // The reference comes before the nil test and the content, since such an element only
        // points at its value. In document style an href has no such meaning and is ignored.
        if (rpc_)
            if (const auto* href = xml_->Attribute("href")) {
                Referenced(href->Value, name, type, flags, storage, itemName, contentNs);
                // Referenced has read the value elsewhere; the pointing element itself still has
                // to be left.
                return xml_->Skip();
            }
        if (IsNil()) {
            Nil(name, type, flags, storage);
            return xml_->Skip();
        }
        // `storage` must point at the C++ type that belongs to the kind, as the casts below take
        // it on trust. No case needs a Skip of its own, because Text, Keep and Children each run
        // to the element's end.
        switch (type.Kind) {
        case TXSKind::Decimal: {
            auto& d = *static_cast<std::unique_ptr<TXSDecimal>*>(storage);
            const std::string_view t = Collapsed(Text(name));
            // Checked before the object is made, so a bad text is reported with the element's name
            // and the field keeps what it had.
            if (!TXSDecimal::IsValid(t)) Bad(name, t, "decimal");
            d = std::make_unique<TXSDecimal>(t);
            return;
        }
        case TXSKind::DateTime: {
            const std::string_view t = Collapsed(Text(name));
            if (!TXSDateTime::IsValid(t)) Bad(name, t, "dateTime");
            *static_cast<std::unique_ptr<TXSDateTime>*>(storage) = std::make_unique<TXSDateTime>(t);
            return;
        }
        case TXSKind::SchemaRef:
            *static_cast<std::unique_ptr<TXMLData>*>(storage) = Keep();
            return;
        case TXSKind::Object:
            Object(name, type, storage, contentNs);
            return;
        case TXSKind::Enum: {
            // The value stored is the position in Names, and the text must match a name exactly,
            // blanks included.
            const std::string_view t = Text(name);
            const auto& names = type.Enum->Names;
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == t) {
                    *static_cast<int32_t*>(storage) = static_cast<int32_t>(i);
                    return;
                }
            Bad(name, t, RemClassRegistry().Entry(type.Enum).XmlName);
        }
        case TXSKind::AnyType: {
            // The element names its own type through xsi:type and counts as a string without one.
            // Only a string keeps its outer blanks.
            const std::string_view xsdType = XsiTypeLocal();
            const std::string_view t = xsdType == "string" ? Text(name) : Collapsed(Text(name));
            try {
                *static_cast<Variant*>(storage) = ParseVariant(t, xsdType);
            } catch (const EConvertError&) {
                Bad(name, t, xsdType);
            }
            return;
        }
        case TXSKind::Array:
            // Arrays are read item by item from child elements, except bytes, which come as one
            // text.
            if (type.Array->Item.Kind != TXSKind::UnsignedByte) {
                Array(name, type, flags, storage, itemName, contentNs);
                return;
            }
            [[fallthrough]]; // a byte sequence travels as base64Binary text
        case TXSKind::Base64: {
            const std::string_view t = Text(name);
            try {
                *static_cast<TByteDynArray*>(storage) = DecodeBase64(t);
            } catch (const EConvertError&) {
                // Only the start is quoted, as such a text can be very long.
                Bad(name, t.substr(0, 40), "base64Binary");
            }
            return;
        }
        default: {
            // Blanks are part of a string's value, so String is the one kind here that is not
            // trimmed.
            const std::string_view t = type.Kind == TXSKind::String ? Text(name) : Collapsed(Text(name));
            try {
                ParseScalar(t, type.Kind, storage);
            } catch (const EConvertError&) {
                Bad(name, t, XsdTypeName(type.Kind));
            }
        }
        }
    }

    // Enters the namespaces the element just started declares; its name resolved.
    TName Enter(size_t& mark) {
        // The declarations must come first, because an element may declare the very prefix its own
        // name uses. The caller owes a Scope().Leave(mark) once the element has been read.
        mark = scope_.Enter(xml_->Attributes());
        return scope_.Resolve(xml_->Name());
    }

    // The parts of a message (or fields of a class) matched by element name, in any order: `match`
    // reads the child it takes and says so; the others are passed over. Leaves the parent.
    template <class Match> void Children(std::string_view parentName, Match&& match) {
        // Children are consumed whole, by `match` or by Skip, so an End seen here is the parent's
        // own. `match` must either read its child to the end or leave it untouched and return
        // false; anything between would upset the nesting.
        for (;;) {
            switch (xml_->Next()) {
            case TXmlPull::TNode::End:
                return;
            case TXmlPull::TNode::Text:
                if (!IsBlank(xml_->Text()))
                    throw ESOAPError("element " + Quote(parentName) + " holds unexpected text");
                continue;
            case TXmlPull::TNode::Element:
                break;
            }
            size_t mark;
            // The child's declarations are in scope before `match` runs, as reading its value may
            // need them for xsi:nil or xsi:type.
            const TName n = Enter(mark);
            // Services add elements to their answers: one the contract does not know is skipped.
            if (!match(n)) {
                if (strict_)
                    throw ESOAPError("unexpected element " + Quote(n.local) + " in " + Quote(parentName));
                xml_->Skip();
            }
            // An error thrown from `match` skips this. The reader serves a single document and
            // goes with the error, so nothing has to be unwound.
            scope_.Leave(mark);
        }
    }

    // Fills an object from its child elements. The search for each begins at the field matched
    // last and wraps around, so elements in registered order are found at once, while any other
    // order works too. With 5 fields and the cursor at 2 it tries 2, 3, 4, 0, 1.
    void Fields(std::string_view name, TRemotable& object, const TXSEntry& entry,
                std::string_view contentNs) {
        const TClassInfo& info = object.ClassInfo();
        // A namespace given by the part that holds the object goes before the one registered for
        // its class.
        const std::string_view classNs = contentNs.empty() ? std::string_view(entry.Namespace) : contentNs;
        size_t cursor = 0;
        const size_t count = info.Fields.size();
        TXMLData* schemaData = nullptr; // the data set that follows a schema travels with it
        Children(name, [&](const TName& n) {
            for (size_t k = 0; k < count; ++k) {
                const size_t i = (cursor + k) % count;
                const TFieldInfo& f = info.Fields[i];
                // An XSD schema element goes to a SchemaRef field whatever that field is called,
                // and is spared the namespace check.
                const bool schema =
                    f.Type.Kind == TXSKind::SchemaRef && n.local == "schema" && n.ns == kXSDNS;
                if (!schema && !SameXmlName(f.Name, n.local)) continue;
                const std::string_view want =
                    rpc_ || (f.Flags & xfUnqualified) ? std::string_view() : classNs;
                // RPC expects fields without a namespace but also accepts the namespace of the
                // class.
                if (!schema && !SameXmlName(n.ns, want) && !(rpc_ && n.ns == classNs)) WrongNamespace(n, want);
                // Marks the field as present in the message, which its value alone could not tell;
                // a nil element counts as present too.
                if (f.Specified) *f.Specified(object) = true;
                void* storage = f.Value(object);
                // An unbounded field has no wrapper element: each occurrence is itself one item
                // and is appended.
                if (f.Flags & xfUnbounded)
                    AppendItem(n.local, *f.Type.Array, storage, "");
                else
                    Value(n.local, f.Type, f.Flags, storage, entry.ItemNames[i], "");
                // Set by a schema and cleared by any other field, so what gets appended below is
                // limited to unknown elements that follow a schema with no known field between.
                schemaData = schema ? static_cast<std::unique_ptr<TXMLData>*>(storage)->get() : nullptr;
                cursor = i;
                return true;
            }
            // Without a schema before it the element is unknown, and Children skips or refuses it.
            if (!schemaData) return false;
            // The two elements end up side by side in one text, which therefore has more than one
            // root.
            schemaData->Xml += Keep()->Xml;
            return true;
        });
    }

    [[noreturn]] static void WrongNamespace(const TName& n, std::string_view want) {
        throw ESOAPError("element " + Quote(n.local) + " is in namespace " + Quote(n.ns) + " where " +
                         Quote(want) + " is expected");
    }

    // Grows the vector by one and reads the element into the new slot. `s` must be the vector type
    // that goes with the item kind. A nil item still takes a slot, left empty or Null, so the
    // positions of the others hold.
    void AppendItem(std::string_view name, const TArrayInfo& array, void* s, std::string_view contentNs) {
        const TTypeRef& item = array.Item;
        // Items that may be absent may travel as nil, as the WSDL says.
        const uint8_t flags =
            item.Kind == TXSKind::Object || item.Kind == TXSKind::String || item.Kind == TXSKind::AnyType
                ? xfNillable
                : xfNone;
        switch (item.Kind) {
        case TXSKind::String:
            Value(name, item, flags, &static_cast<std::vector<std::string>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Int:
        // An enum item is held as its position in the list of names, so it shares int32_t storage
        // with Int.
        case TXSKind::Enum:
            Value(name, item, flags, &static_cast<std::vector<int32_t>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Long:
            Value(name, item, flags, &static_cast<std::vector<int64_t>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Short:
            Value(name, item, flags, &static_cast<std::vector<int16_t>*>(s)->emplace_back(), "", "");
            break;
        // Reached for an unbounded byte field, where each element holds one number; a bounded one
        // is read as base64 in Value.
        case TXSKind::UnsignedByte:
            Value(name, item, flags, &static_cast<TByteDynArray*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Double:
            Value(name, item, flags, &static_cast<std::vector<double>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Boolean: {
            // vector<bool> packs its items into bits and has no address to hand out, so the value
            // is read into a local first.
            bool b = false;
            Value(name, item, flags, &b, "", "");
            static_cast<std::vector<bool>*>(s)->push_back(b);
            break;
        }
        case TXSKind::AnyType:
            Value(name, item, flags, &static_cast<std::vector<Variant>*>(s)->emplace_back(), "", "");
            break;
        case TXSKind::Object:
            Value(name, item, flags, &static_cast<TRemotableArrayBase*>(s)->Items.emplace_back(), "",
                  contentNs);
            break;
        // Decimal, DateTime, SchemaRef and arrays of arrays are refused here.
        default:
            throw ESOAPError("element " + Quote(name) + " is an array of a kind no array holds");
        }
    }

    // The element just entered as XML of its own, with the inherited namespaces that its names use
    // declared on it; the reader leaves it.
    std::unique_ptr<TXMLData> Keep() {
        // The start has to be noted before Skip moves the reader past the end tag; the bytes
        // between the two offsets are the element.
        const size_t from = xml_->ElementStart();
        xml_->Skip();
        pugi::xml_document doc;
        doc.load_buffer(text_.data() + from, xml_->Offset() - from, kTreeParseOptions, pugi::encoding_utf8);
        pugi::xml_node copy = doc.document_element();
        // The prefixes in use, "" standing for names without one.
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
                // An attribute without prefix belongs to no namespace, so it does not call for the
                // default one; the declarations themselves are not uses.
                if (!p.empty() && p != "xmlns") used.insert(p);
            }
        };
        // traverse visits the descendants but not the node it starts from, so the root is looked
        // at separately.
        walker.visit(copy);
        copy.traverse(walker);
        const auto bindings = scope_.All();
        // From the innermost binding outwards: erase lets the first match for a prefix through and
        // turns away the outer ones it hides.
        for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
            const std::string prefix(it->first);
            if (!used.erase(prefix)) continue; // not used, or an inner binding was taken already
            const std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
            // A declaration that the element carries itself stays as it is.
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
        // Only references within the envelope are followed; anything that does not begin with # is
        // treated like an unknown id.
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
        // Measured at the first use and remembered. SubtreeSize gives at least 1, so 0 can stand
        // for not yet measured.
        if (target.Size == 0) target.Size = SubtreeSize(target.Offset);
        // With a limit of 1000 bytes, a value of 300 can be referenced three times; 100 are left
        // then, and the fourth reference is refused.
        if (target.Size > expansionLeft_)
            throw ESOAPError("envelope refused: its references repeat more than " +
                             std::to_string(expansionLimit_) + " bytes");
        // Charged before the value is read, so references inside it draw on what remains.
        expansionLeft_ -= target.Size;
        --referencesLeft_;
        ++referenceDepth_;
        TXmlPull at(text_, target.Offset);
        at.Next();
        // Value, Text and Children all read through xml_, so swapping it sends them to the target.
        // `at` is a local, which is why xml_ must be put back before this method returns.
        TXmlPull* const outer = std::exchange(xml_, &at);
        // The target is a child of the Body, and the declarations of Envelope and Body are still
        // in scope, so its own are all that has to be added.
        const size_t mark = scope_.Enter(at.Attributes());
        // The name and flags are those of the pointing element: the target's own name plays no
        // part.
        Value(name, type, flags, storage, itemName, contentNs);
        scope_.Leave(mark);
        xml_ = outer;
        --referenceDepth_;
    }

    // About the bytes an element takes in the envelope: names, attributes and texts, at least one.
    size_t SubtreeSize(size_t at) const {
        TXmlPull xml(text_, at);
        size_t size = 1;
        auto element = [&] {
            // As an example, <a b="c">xy</a> counts 1 + (1 + 2) + (1 + 1 + 4) + (2 + 2) = 14; end
            // tags are not counted.
            size += xml.Name().size() + 2;
            for (const auto& a : xml.Attributes())
                size += a.Name.size() + a.Value.size() + 4;
        };
        xml.Next();
        element();
        // This reader started at the element itself, so the depth falls back to 0 when that
        // element ends.
        while (xml.Depth() > 0) {
            switch (xml.Next()) {
            case TXmlPull::TNode::Element:
                element();
                break;
            case TXmlPull::TNode::Text:
                size += xml.Text().size() + 2;
                break;
            case TXmlPull::TNode::End:
                break;
            }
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
        // These kinds are held by pointer or as a variant and so can be absent. In RPC they may be
        // nil without the flag, while a string or a number may not.
        const bool absent = k == TXSKind::Object || k == TXSKind::Decimal || k == TXSKind::DateTime ||
                            k == TXSKind::SchemaRef || k == TXSKind::AnyType;
        if (!(flags & xfNillable) && !(rpc_ && absent))
            throw ESOAPError("element " + Quote(name) + " is nil where the contract allows no nil");
        if (k == TXSKind::AnyType) *static_cast<Variant*>(storage) = Variant::Null();
    }

    bool IsNil() const {
        for (const auto& a : xml_->Attributes()) {
            // The name is tested before its prefix is resolved, because Resolve raises on an
            // undeclared prefix and an attribute such as xml:lang normally has no declaration.
            if (a.Name.ends_with(":nil") || a.Name == "nil") {
                const TName q = scope_.Resolve(a.Name);
                if (q.ns == kXSINS) return a.Value == "true" || a.Value == "1";
            }
        }
        return false;
    }

    std::string_view XsiTypeLocal() const {
        // The attribute's value is a qualified name too: "xsd:int" gives "int", and an undeclared
        // prefix in it raises. The namespace of the type is not checked.
        for (const auto& a : xml_->Attributes())
            if ((a.Name.ends_with(":type") || a.Name == "type") && scope_.Resolve(a.Name).ns == kXSINS)
                return scope_.Resolve(a.Value).local;
        return "string";
    }

    // The element's text, whole: comments and CDATA sections may split it into pieces. Leaves the
    // element.
    std::string_view Text(std::string_view name) {
        auto next = [&] {
            const TXmlPull::TNode k = xml_->Next();
            if (k == TXmlPull::TNode::Element)
                throw ESOAPError("element " + Quote(name) + " holds elements where a value is expected");
            return k;
        };
        // An element without content gives an empty text, not an error.
        if (next() == TXmlPull::TNode::End) return {};
        std::string_view first = xml_->Text();
        // A piece that had to be decoded lives in the reader's buffer, which the next call may
        // overwrite, so it is copied first.
        if (!xml_->TextInPlace()) first = joined_.assign(first); // the next piece is decoded where it is
        // A single piece needs no joining and is returned as it stands. The view may point into
        // joined_ and holds until the next call of Text, so callers must use it up before reading
        // on.
        if (next() == TXmlPull::TNode::End) return first;
        // Copies the first piece unless the step above has already put it there. For 12<!-- -->34
        // joined_ begins as "12" and ends as "1234".
        if (first.data() != joined_.data()) joined_.assign(first);
        do
            joined_ += xml_->Text();
        while (next() != TXmlPull::TNode::End);
        return joined_;
    }

    [[noreturn]] static void Bad(std::string_view name, std::string_view text, std::string_view type) {
        throw ESOAPError("element " + Quote(name) + ": " + Quote(text.substr(0, 80)) + " is not a valid " +
                         std::string(type));
    }

    // The registration of a class; the same class comes item after item.
    const TXSEntry& EntryOf(const TClassInfo* info) {
        // Remembers the last class, so a long array of objects looks up the registry once and not
        // for each item.
        if (info != lastClass_) {
            lastEntry_ = &RemClassRegistry().Entry(info);
            lastClass_ = info;
        }
        return *lastEntry_;
    }

    void Object(std::string_view name, const TTypeRef& type, void* storage, std::string_view contentNs) {
        const TXSEntry& entry = EntryOf(type.Class);
        // The object is filled before it is stored, so an error halfway leaves the storage as it
        // was.
        auto object = type.Class->Create();
        Fields(name, *object, entry, contentNs);
        *static_cast<std::unique_ptr<TRemotable>*>(storage) = std::move(object);
    }

    void Array(std::string_view name, const TTypeRef& type, uint8_t flags, void* storage,
               std::string_view itemName, std::string_view contentNs) {
        const TArrayInfo& info = *type.Array;
        const TXSEntry& entry = RemClassRegistry().Entry(&info);
        std::string ruleName;
        if (itemName.empty() && !rpc_) {
            // With no item name given, items are called after their registered class or enum, or
            // after the XSD type, as in "int". ruleName owns that text, since itemName is only a
            // view.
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
        Children(name, [&](const TName& n) {
            // In RPC each child is an item whatever its name. Otherwise a child of another name is
            // passed over as unknown, while the right name in a wrong namespace raises.
            if (!rpc_) {
                if (!SameXmlName(n.local, itemName)) return false;
                if (!SameXmlName(n.ns, itemNs)) WrongNamespace(n, itemNs);
            }
            AppendItem(n.local, info, storage, "");
            return true;
        });
    }

    struct TTarget {
        size_t Offset;   // where its start tag begins
        size_t Size = 0; // SubtreeSize, once measured
    };

    TXmlPull* xml_; // the reader of the element being read: the envelope's, or a referenced value's
    // The whole document; the offsets in ids_ and those used by Keep count from its start.
    std::string_view text_;
    TNsScope scope_;
    bool rpc_;
    bool strict_;
    std::map<std::string, TTarget> ids_;
    size_t referencesLeft_;
    size_t expansionLeft_;
    size_t expansionLimit_;
    int referenceDepth_ = 0;
    std::string joined_; // a text joined from its pieces
    const TClassInfo* lastClass_ = nullptr;
    const TXSEntry* lastEntry_ = nullptr;
};

// A Fault's code is a qualified name: what its prefix stands for where it is written; nothing for an
// undeclared prefix (the code is then shown as sent).
std::string CodeNamespace(const TNsScope& scope, const std::string& code) {
    // A code without a prefix gets no namespace, even where a default one is in scope.
    if (code.find(':') == std::string::npos) return {};
    try {
        return std::string(scope.Resolve(code).ns);
    } catch (const ESOAPError&) {
        return {};
    }
}

// The first text piece among the children of the element just entered, as a tree's text() gives it;
// leaves the element.
std::string FirstText(TXmlPull& xml) {
    std::string first;
    // A flag is needed because the first piece may itself be empty, and a later one must not
    // replace it.
    bool found = false;
    for (TXmlPull::TNode k; (k = xml.Next()) != TXmlPull::TNode::End;) {
        if (k == TXmlPull::TNode::Element)
            xml.Skip();
        else if (!found)
            first = xml.Text(), found = true;
    }
    return first;
}

[[noreturn]] void ThrowFault(TValueReader& reader) {
    TXmlPull& xml = reader.Xml();
    std::string code, codeNs, text, detail;
    for (TXmlPull::TNode k; (k = xml.Next()) != TXmlPull::TNode::End;) {
        if (k != TXmlPull::TNode::Element) continue;
        // A prefix may be declared on the faultcode element itself, so its declarations are
        // entered here and the code is resolved before they are left.
        const size_t inner = reader.Scope().Enter(xml.Attributes());
        // The parts of a fault are told apart by local name alone, whatever their namespace.
        const std::string_view local = reader.Scope().Resolve(xml.Name()).local;
        if (local == "faultcode") {
            code = FirstText(xml);
            codeNs = CodeNamespace(reader.Scope(), code);
        } else if (local == "faultstring") {
            text = FirstText(xml);
        } else if (local == "detail") {
            detail = reader.Keep()->Xml; // with the namespaces its names use
        } else {
            xml.Skip();
        }
        reader.Scope().Leave(inner);
    }
    ESOAPFault fault(code, text, detail);
    fault.FaultCodeNamespace = codeNs;
    throw fault;
}

// Enters the envelope down to its Body's first element and returns that element's name; a Fault
// raises ESOAPFault.
TName OpenEnvelope(TValueReader& reader) {
    TXmlPull& xml = reader.Xml();
    xml.Next(); // the first pass found the root
    size_t mark;
    // The marks of Envelope and Body are not given back: their declarations stay in scope for the
    // rest of the read, which referenced values depend on.
    TName n = reader.Enter(mark);
    if (n.local != "Envelope" || n.ns != kSOAPEnvelopeNS)
        throw ESOAPError("not a SOAP 1.1 envelope: root element " + Quote(n.local) + " in namespace " +
                         Quote(n.ns));
    for (;;) {
        const TXmlPull::TNode k = xml.Next();
        if (k == TXmlPull::TNode::End) throw ESOAPError("the envelope has no Body");
        if (k != TXmlPull::TNode::Element) continue;
        n = reader.Enter(mark);
        if (n.ns == kSOAPEnvelopeNS && n.local == "Body") break;
        // The Header's content is passed over unread. Any other element before the Body is
        // refused, whether or not unknown elements are tolerated elsewhere.
        if (!(n.ns == kSOAPEnvelopeNS && n.local == "Header"))
            throw ESOAPError("unexpected element " + Quote(n.local) + " in 'Envelope'");
        xml.Skip();
        reader.Scope().Leave(mark);
    }
    // Has to happen here, inside the Body and before its first child is taken, or values standing
    // early in the Body would be missed.
    reader.IndexReferences(xml);
    for (TXmlPull::TNode k; (k = xml.Next()) != TXmlPull::TNode::Element;)
        if (k == TXmlPull::TNode::End) throw ESOAPError("the envelope's Body is empty");
    n = reader.Enter(mark);
    if (n.ns == kSOAPEnvelopeNS && n.local == "Fault") ThrowFault(reader);
    return n;
}

// A request carries whatever is not Out and a response whatever is not In, so a parameter that
// goes both ways is in both.
bool Received(TParamDirection d, bool request) {
    return request ? d != TParamDirection::Out : d != TParamDirection::In;
}

// Fills the call's parts of a request or response from the children of the wrapper element just
// entered.
void ReadParts(TValueReader& reader, TSOAPCall& call, bool request) {
    // Each child is tried against the parameters first and the result second. A part that the
    // message lacks raises nothing: its slot stays as the call had it.
    const TOperation& op = call.Operation();
    const bool rpc = !op.Document;
    bool resultSeen = false;
    reader.Children(reader.Xml().Name(), [&](const TName& n) {
        auto expectNs = [&](const TOperationPart& p) {
            const std::string_view want =
                rpc || (p.Flags & xfUnqualified) ? std::string_view() : std::string_view(op.Namespace);
            if (n.ns != want) TValueReader::WrongNamespace(n, want);
        };
        for (size_t i = 0; i < op.Params.size(); ++i) {
            const TOperationPart& p = op.Params[i];
            // The direction counts as well as the name: a parameter that does not travel this way
            // is no match, and the element may then still be the result.
            if (p.Name != n.local || !Received(p.Direction, request)) continue;
            expectNs(p);
            void* storage = SlotStorage(call.Param(static_cast<int>(i)));
            if (p.Flags & xfUnbounded)
                reader.AppendItem(n.local, *p.Type.Array, storage, p.ContentNamespace);
            else
                reader.Value(n.local, p.Type, p.Flags, storage, p.ItemName, p.ContentNamespace);
            return true;
        }
        // RPC results are positional: the first accessor that names no parameter.
        if (!request && op.HasResult && !resultSeen && (n.local == op.Result.Name || rpc)) {
            expectNs(op.Result);
            // The result is taken once; a later element that names no parameter is treated as
            // unknown.
            resultSeen = true;
            void* storage = SlotStorage(call.Result());
            if (op.Result.Flags & xfUnbounded)
                reader.AppendItem(n.local, *op.Result.Type.Array, storage, op.Result.ContentNamespace);
            else
                reader.Value(n.local, op.Result.Type, op.Result.Flags, storage, op.Result.ItemName,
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
    ReadXml(envelope, limits, charset, "envelope", [&](std::string_view text, TXmlPull& xml) {
        TValueReader reader(!op.Document, limits, text, xml);
        const TName n = OpenEnvelope(reader);
        // The wrapper of a response is the operation's name with "Response" added, so an operation
        // Add is answered by AddResponse.
        if (n.local != op.Name + "Response")
            throw ESOAPError("unexpected element " + Quote(n.local) + " in 'Body'");
        if (n.ns != op.Namespace) TValueReader::WrongNamespace(n, op.Namespace);
        ReadParts(reader, call, false);
    });
}

std::unique_ptr<TSOAPCall> SOAPCodec::ReadRequest(const std::string& portType, std::string_view envelope,
                                                  const TSOAPReadLimits& limits) {
    const TInterfaceEntry* entry = InvRegistry().Find(portType);
    if (!entry) throw ESOAPError("port type " + portType + " is not registered");
    std::unique_ptr<TSOAPCall> call;
    ReadXml(envelope, limits, "", "envelope", [&](std::string_view text, TXmlPull& xml) {
        TValueReader reader(!entry->Document, limits, text, xml);
        const TName n = OpenEnvelope(reader);
        if (n.ns != entry->Namespace) TValueReader::WrongNamespace(n, entry->Namespace);
        for (const auto& m : entry->Info->Methods) {
            // The operation's name in the message is known through a call, so one is made per
            // method until the name fits; those that do not match are replaced.
            call = std::make_unique<TSOAPCall>(portType, m.Name);
            if (call->Operation().Name != n.local) continue;
            ReadParts(reader, *call, true);
            return;
        }
        throw ESOAPError("port type " + portType + " has no operation " + Quote(n.local));
    });
    // The callback leaves a filled call here or throws when no operation fits.
    return call;
}

void SOAPCodec::ReadPlainResult(std::string_view xml, TSOAPCall& call, const TSOAPReadLimits& limits,
                                const std::string& charset) {
    const TOperation& op = call.Operation();
    // Without a result to fill, the text is not even parsed.
    if (!op.HasResult) return;
    ReadXml(xml, limits, charset, "response", [&](std::string_view text, TXmlPull& pull) {
        // There is no envelope here and no RPC encoding, so an href is not followed and names must
        // be qualified.
        TValueReader reader(false, limits, text, pull);
        if (pull.Next() != TXmlPull::TNode::Element)
            throw ESOAPError("the response of " + op.Name + " holds no result");
        size_t mark;
        const TName n = reader.Enter(mark);
        // The root element is named as the result's type, in the port type's namespace.
        const TTypeRef& type = op.Result.Type;
        // A result of kind Int, for instance, must arrive in a root element with the XSD type's
        // name, while classes, arrays and enums use their registered names.
        const std::string want = type.Kind == TXSKind::Object  ? RemClassRegistry().Entry(type.Class).XmlName
                                 : type.Kind == TXSKind::Array ? RemClassRegistry().Entry(type.Array).XmlName
                                 : type.Kind == TXSKind::Enum  ? RemClassRegistry().Entry(type.Enum).XmlName
                                                               : std::string(XsdTypeName(type.Kind));
        if (n.local != want)
            throw ESOAPError("unexpected element " + Quote(n.local) + " as the result of " + op.Name);
        if (n.ns != op.Namespace) TValueReader::WrongNamespace(n, op.Namespace);
        reader.Value(n.local, type, op.Result.Flags, SlotStorage(call.Result()), op.Result.ItemName,
                     op.Result.ContentNamespace);
    });
}
