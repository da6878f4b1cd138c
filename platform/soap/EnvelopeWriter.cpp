// Writing envelopes: every value goes out through its registered description.
#include "Registry.h"
#include "SOAPCodec.h"
#include "ScalarText.h"
#include "XmlOut.h"
#include <algorithm>

namespace {
// Turns one value at a time into XML, choosing by its kind; objects and arrays come back through
// Value for their fields and items, so nesting follows the data. Storage arrives untyped and is
// cast on the strength of the type description alone, so the two must agree. The writer remembers
// the last class looked up and reuses one text buffer, and is meant for a single message.
class TValueWriter {
  public:
    TValueWriter(TXmlOut& out, bool rpc) : out_(out), rpc_(rpc) {}

    // One element for a value; `ns` is the element's own namespace (empty: unqualified).
    void Value(std::string_view name, std::string_view ns, const TTypeRef& type, uint8_t flags,
               const void* storage, std::string_view itemName, std::string_view contentNs) {
        switch (type.Kind) {
        case TXSKind::Decimal:
            if (auto& d = *static_cast<const std::unique_ptr<TXSDecimal>*>(storage))
                Text(name, ns, type, d->DecimalString());
            else
                Absent(name, ns, flags);
            return;
        case TXSKind::DateTime:
            if (auto& d = *static_cast<const std::unique_ptr<TXSDateTime>*>(storage))
                Text(name, ns, type, d->NativeToXS());
            else
                Absent(name, ns, flags);
            return;
        case TXSKind::SchemaRef:
            // The kept XML is the schema element itself (and the data that followed it).
            if (auto& x = *static_cast<const std::unique_ptr<TXMLData>*>(storage)) {
                // Goes out verbatim, so name, ns and the rpc type attribute play no part when a
                // schema is held; they matter only for the absent case.
                out_.Raw(x->Xml);
            } else {
                Absent(name, ns, flags);
            }
            return;
        case TXSKind::Object:
            // The held object's own ClassInfo decides which fields are written, not the class
            // named in the type description.
            if (auto& o = *static_cast<const std::unique_ptr<TRemotable>*>(storage))
                Object(name, ns, *o, contentNs);
            else
                Absent(name, ns, flags);
            return;
        case TXSKind::Enum: {
            const int32_t ordinal = *static_cast<const int32_t*>(storage);
            Text(name, ns, type, EnumName(*type.Enum, ordinal));
            return;
        }
        case TXSKind::AnyType: {
            const Variant& v = *static_cast<const Variant*>(storage);
            // An empty or null variant has no type to announce, so it is treated like an unset
            // object.
            if (v.IsEmpty() || v.IsNull()) return Absent(name, ns, flags);
            const TXmlOut::TOpen open = out_.Start(name, ns);
            // Written in document style too, unlike in Text: the declared type is open, so the
            // reader can learn the actual type only from this attribute.
            out_.QNameAttribute("xsi:type", kXSDNS, VariantXsdType(v));
            out_.CloseStart();
            out_.Text(VariantText(v));
            out_.End(name, open);
            return;
        }
        case TXSKind::Base64:
            Text(name, ns, type, EncodeBase64(*static_cast<const TByteDynArray*>(storage)));
            return;
        case TXSKind::String:
            // A text keeps no mark of having been assigned: a nillable one left empty travels as
            // xsi:nil, as an unassigned field must; elsewhere an empty text is an empty element.
            if ((flags & xfNillable) && static_cast<const std::string*>(storage)->empty())
                return Absent(name, ns, flags);
            Text(name, ns, type, *static_cast<const std::string*>(storage));
            return;
        case TXSKind::Array:
            // A byte sequence (an array of unsignedByte) travels as base64Binary text.
            if (type.Array->Item.Kind == TXSKind::UnsignedByte && !(flags & xfUnbounded))
                Text(name, ns, type, EncodeBase64(*static_cast<const TByteDynArray*>(storage)));
            else
                Array(name, ns, type, flags, storage, itemName, contentNs);
            return;
        default: {
            // AppendScalar adds to the buffer, so the previous scalar must be cleared first.
            // Sharing one buffer works because a scalar has no nested values and Text has used it
            // before the next value starts.
            scratch_.clear();
            AppendScalar(scratch_, type.Kind, storage);
            Text(name, ns, type, scratch_);
        }
        }
    }

    // The fields of a data class in field order, each subject to its flags and specified flag.
    void Fields(const TRemotable& object, const TXSEntry& entry, std::string_view nsOverride) {
        const TClassInfo& info = object.ClassInfo();
        // The field accessors take a non-const object; here they are used only to read.
        auto& target = const_cast<TRemotable&>(object);
        // An override replaces the registered namespace for all qualified fields of this object.
        const std::string_view classNs = nsOverride.empty() ? std::string_view(entry.Namespace) : nsOverride;
        for (size_t i = 0; i < info.Fields.size(); ++i) {
            const TFieldInfo& f = info.Fields[i];
            // The flag and the accessor must both be there to skip a field here. An optional field
            // whose specified flag is false is left out even if it holds a value; one without an
            // accessor goes on to Value.
            if ((f.Flags & xfOptional) && f.Specified && !*f.Specified(target)) continue;
            // The condition covers both tests: rpc style or the unqualified flag gives an empty
            // namespace.
            const std::string_view ns = rpc_ || (f.Flags & xfUnqualified) ? std::string_view() : classNs;
            // ItemNames runs parallel to the class's field list, so both must keep the same order
            // and length. The empty content namespace stops an override at this level: an object
            // held in a field uses its own registered namespace.
            Value(f.Name, ns, f.Type, f.Flags, f.Value(target), entry.ItemNames[i], "");
        }
    }

  private:
    // Attributes have to come between Start and CloseStart, and the token from Start goes back to
    // End, so this order is fixed.
    void Text(std::string_view name, std::string_view ns, const TTypeRef& type, std::string_view text) {
        const TXmlOut::TOpen open = out_.Start(name, ns);
        if (rpc_) TypeAttribute(type);
        out_.CloseStart();
        out_.Text(text);
        out_.End(name, open);
    }

    void TypeAttribute(const TTypeRef& type) {
        if (type.Kind == TXSKind::Enum || type.Kind == TXSKind::Object || type.Kind == TXSKind::Array) {
            // Registrations are found by the address of the description; the casts give the three
            // pointer types a common one.
            const TXSEntry& e =
                RemClassRegistry().Entry(type.Kind == TXSKind::Enum     ? (const void*)type.Enum
                                         : type.Kind == TXSKind::Object ? (const void*)type.Class
                                                                        : (const void*)type.Array);
            if (type.Kind == TXSKind::Array)
                out_.QNameAttribute("xsi:type", kSOAPEncodingNS, "Array");
            else
                out_.QNameAttribute("xsi:type", e.Namespace, e.XmlName);
        } else if (*XsdTypeName(type.Kind)) {
            // Kinds without an XSD name go out with no type attribute.
            out_.QNameAttribute("xsi:type", kXSDNS, XsdTypeName(type.Kind));
        }
    }

    // An object field or parameter that holds nothing: xsi:nil when nillable, else left out.
    void Absent(std::string_view name, std::string_view ns, uint8_t flags) {
        // Without the nillable flag nothing at all is written, so the reader sees no element.
        if (!(flags & xfNillable)) return;
        const TXmlOut::TOpen open = out_.Start(name, ns);
        out_.Attribute("xsi:nil", "true");
        out_.CloseEmpty(open);
    }

    // The registration of a class; the same class comes item after item.
    const TXSEntry& EntryOf(const TClassInfo& info) {
        // Saves a registry lookup per item in long arrays. The null start value matches no class,
        // so the first call always looks up. The kept pointer relies on registry entries staying
        // in place while the writer lives.
        if (&info != lastClass_) {
            lastEntry_ = &RemClassRegistry().Entry(&info);
            lastClass_ = &info;
        }
        return *lastEntry_;
    }

    void Object(std::string_view name, std::string_view ns, const TRemotable& o, std::string_view contentNs) {
        const TXSEntry& entry = EntryOf(o.ClassInfo());
        const TXmlOut::TOpen open = out_.Start(name, ns);
        // Must follow the same choice as classNs in Fields, which gets the raw contentNs below;
        // otherwise the namespace declared here would not be the one the fields use.
        const std::string_view inner = contentNs.empty() ? std::string_view(entry.Namespace) : contentNs;
        if (rpc_)
            out_.QNameAttribute("xsi:type", entry.Namespace, entry.XmlName);
        else
            out_.Declare(inner);
        out_.CloseStart();
        Fields(o, entry, contentNs);
        out_.End(name, open);
    }

    void Array(std::string_view name, std::string_view ns, const TTypeRef& type, uint8_t flags,
               const void* storage, std::string_view itemName, std::string_view contentNs) {
        const TArrayInfo& info = *type.Array;
        const TXSEntry& entry = RemClassRegistry().Entry(&info);
        const TTypeRef& item = info.Item;
        const size_t count = Count(item, storage);
        // There is no enclosing element in this form: a field "id" with three items gives three
        // "id" elements, and an empty one gives nothing.
        if (flags & xfUnbounded) {
            // Each item is an element of the field's own name; the field's namespace qualifies it.
            Items(name, ns, item, storage, count, contentNs);
            return;
        }
        std::string ruleName; // keeps the rule's name alive while the items are written
        // The explicit name wins, then "item" in rpc style, then the item type's own XML name.
        if (itemName.empty()) itemName = rpc_ ? std::string_view("item") : (ruleName = ItemRuleName(item));
        // The items of an unqualified array are unqualified too.
        const std::string_view itemNs = rpc_                      ? std::string_view()
                                        : !contentNs.empty()      ? contentNs
                                        : (flags & xfUnqualified) ? std::string_view()
                                                                  : std::string_view(entry.Namespace);
        const TXmlOut::TOpen open = out_.Start(name, ns);
        if (rpc_) {
            out_.QNameAttribute("xsi:type", kSOAPEncodingNS, "Array");
            // With three items of a type registered as "Row" this gives "Row[3]".
            std::string arrayType = ItemRuleName(item) + "[" + std::to_string(count) + "]";
            // Only classes and enumerations have a registered namespace; the other kinds belong to
            // the XSD one and must not reach ItemNamespace.
            const bool xsd = item.Kind != TXSKind::Object && item.Kind != TXSKind::Enum;
            out_.QNameAttribute("SOAP-ENC:arrayType", xsd ? std::string_view(kXSDNS) : ItemNamespace(item),
                                arrayType);
        } else {
            out_.Declare(itemNs);
        }
        // Unlike the unbounded form, an empty array still leaves its element, so the reader can
        // tell it was sent.
        if (count == 0) return out_.CloseEmpty(open);
        out_.CloseStart();
        // The content namespace has been used up on the item elements; objects inside them go by
        // their registered namespace.
        Items(itemName, itemNs, item, storage, count, "");
        out_.End(name, open);
    }

    // The casts must name the same container types as those in Item. A kind not listed counts as
    // zero, so Items never asks Item for it.
    static size_t Count(const TTypeRef& item, const void* s) {
        switch (item.Kind) {
        case TXSKind::String:
            return static_cast<const std::vector<std::string>*>(s)->size();
        case TXSKind::Int:
        case TXSKind::Enum:
            return static_cast<const std::vector<int32_t>*>(s)->size();
        case TXSKind::Long:
            return static_cast<const std::vector<int64_t>*>(s)->size();
        case TXSKind::Short:
            return static_cast<const std::vector<int16_t>*>(s)->size();
        case TXSKind::UnsignedByte:
            return static_cast<const TByteDynArray*>(s)->size();
        case TXSKind::Double:
            return static_cast<const std::vector<double>*>(s)->size();
        case TXSKind::Boolean:
            return static_cast<const std::vector<bool>*>(s)->size();
        case TXSKind::AnyType:
            return static_cast<const std::vector<Variant>*>(s)->size();
        case TXSKind::Object:
            return static_cast<const TRemotableArrayBase*>(s)->Items.size();
        default:
            return 0;
        }
    }

    // The first item tells about how much the others take: the buffer makes room for them at once
    // instead of growing step by step. A first item far larger than the rest must not make it huge:
    // beyond a bound it grows as usual.
    void Items(std::string_view name, std::string_view ns, const TTypeRef& item, const void* storage,
               size_t count, std::string_view contentNs) {
        constexpr size_t kMostAhead = 16u << 20;
        for (size_t i = 0; i < count; ++i) {
            const size_t before = out_.Size();
            Item(name, ns, item, storage, i, contentNs);
            // Estimates the remaining items with an eighth to spare: a first item of 80 bytes out
            // of 101 asks for 80 * 100 / 8 * 9 + 64 = 9064 bytes. The loop body runs only when
            // count is at least 1, so count - 1 cannot wrap.
            if (i == 0) out_.Reserve(std::min((out_.Size() - before) * (count - 1) / 8 * 9 + 64, kMostAhead));
        }
    }

    void Item(std::string_view name, std::string_view ns, const TTypeRef& item, const void* s, size_t i,
              std::string_view contentNs) {
        switch (item.Kind) {
        case TXSKind::String:
            // Items carry no nillable flag here, so an empty string still yields an empty element
            // and later items keep their position.
            return Value(name, ns, item, 0, &(*static_cast<const std::vector<std::string>*>(s))[i], "", "");
        case TXSKind::Int:
        case TXSKind::Enum:
            return Value(name, ns, item, 0, &(*static_cast<const std::vector<int32_t>*>(s))[i], "", "");
        case TXSKind::Long:
            return Value(name, ns, item, 0, &(*static_cast<const std::vector<int64_t>*>(s))[i], "", "");
        case TXSKind::Short:
            return Value(name, ns, item, 0, &(*static_cast<const std::vector<int16_t>*>(s))[i], "", "");
        case TXSKind::UnsignedByte:
            return Value(name, ns, item, 0, &(*static_cast<const TByteDynArray*>(s))[i], "", "");
        case TXSKind::Double:
            return Value(name, ns, item, 0, &(*static_cast<const std::vector<double>*>(s))[i], "", "");
        case TXSKind::Boolean: {
            // A vector of bool is packed and has no addressable elements, so Value gets the
            // address of a copy.
            const bool b = (*static_cast<const std::vector<bool>*>(s))[i];
            return Value(name, ns, item, 0, &b, "", "");
        }
        case TXSKind::AnyType:
            return Value(name, ns, item, xfNillable, &(*static_cast<const std::vector<Variant>*>(s))[i], "",
                         "");
        // Marked nillable so that a null item becomes xsi:nil instead of vanishing, which would
        // shift later items and contradict the count in arrayType.
        case TXSKind::Object:
            return Value(name, ns, item, xfNillable, &static_cast<const TRemotableArrayBase*>(s)->Items[i],
                         "", contentNs);
        default:
            return;
        }
    }

    static std::string ItemRuleName(const TTypeRef& item) {
        if (item.Kind == TXSKind::Object) return RemClassRegistry().Entry(item.Class).XmlName;
        if (item.Kind == TXSKind::Enum) return RemClassRegistry().Entry(item.Enum).XmlName;
        return XsdTypeName(item.Kind);
    }

    static std::string_view ItemNamespace(const TTypeRef& item) {
        // Anything but an object is looked up by its enumeration pointer, so callers may pass only
        // those two kinds.
        return RemClassRegistry()
            .Entry(item.Kind == TXSKind::Object ? (const void*)item.Class : item.Enum)
            .Namespace;
    }

    static const std::string& EnumName(const TEnumInfo& info, int32_t ordinal) {
        // With three names, ordinals 0 to 2 pass; -1 and 3 throw, which abandons the whole
        // message.
        if (ordinal < 0 || static_cast<size_t>(ordinal) >= info.Names.size())
            throw ESOAPError("value " + std::to_string(ordinal) + " is outside enumeration " + info.CppName);
        return info.Names[static_cast<size_t>(ordinal)];
    }

    TXmlOut& out_;
    // True for rpc style, where elements are unqualified and carry types; false for document
    // style, where they are namespace-qualified unless flagged otherwise.
    bool rpc_;
    std::string scratch_;
    const TClassInfo* lastClass_ = nullptr;
    const TXSEntry* lastEntry_ = nullptr;
};

// The constructor writes everything up to the open Body, the caller adds its content through out,
// and Finish closes both elements. Finish hands the text away, so it comes last and only once.
struct TEnvelope {
    TEnvelope(const std::string& encoding, bool rpc, std::string buffer = {})
        : out(SOAPCodec::IsLatin1(encoding), std::move(buffer)) {
        // The declared encoding and the one out works in come from the same test, so they cannot
        // disagree. Any name not recognised as Latin-1 means UTF-8.
        out.Raw(SOAPCodec::IsLatin1(encoding) ? "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                              : "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        out.Raw("<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"");
        // The Envelope tag is still open at this point, so the extra declaration can join it.
        if (rpc) out.Raw(" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"");
        out.Raw("><SOAP-ENV:Body>");
        // The declarations above were written as raw text, so out has to be told about them;
        // prefixes here and there must match.
        out.Bind(kSOAPEnvelopeNS, "SOAP-ENV");
        out.Bind(kXSDNS, "xsd");
        out.Bind(kXSINS, "xsi");
        if (rpc) out.Bind(kSOAPEncodingNS, "SOAP-ENC");
    }
    std::string Finish() {
        out.Raw("</SOAP-ENV:Body></SOAP-ENV:Envelope>");
        return out.Take();
    }
    TXmlOut out;
};

bool Sent(TParamDirection d, bool request) {
    // A direction that is neither In nor Out travels both ways.
    return request ? d != TParamDirection::Out : d != TParamDirection::In;
}

std::string WriteMessage(const TSOAPCall& call, bool request, std::string buffer) {
    const TOperation& op = call.Operation();
    const bool rpc = !op.Document;
    TEnvelope env(op.Encoding, rpc, std::move(buffer));
    TValueWriter writer(env.out, rpc);
    // An operation "Add" is answered by "AddResponse". The same string serves the start and end
    // tags.
    const std::string wrapper = request ? op.Name : op.Name + "Response";
    const TXmlOut::TOpen open = env.out.Start(wrapper, op.Namespace);
    if (rpc) env.out.Attribute("SOAP-ENV:encodingStyle", kSOAPEncodingNS);
    env.out.CloseStart();
    auto partNs = [&](const TOperationPart& p) {
        return rpc || (p.Flags & xfUnqualified) ? std::string_view() : std::string_view(op.Namespace);
    };
    // The result precedes the out parameters in a response.
    if (!request && op.HasResult)
        writer.Value(op.Result.Name, partNs(op.Result), op.Result.Type, op.Result.Flags,
                     SlotStorage(call.Result()), op.Result.ItemName, op.Result.ContentNamespace);
    for (size_t i = 0; i < op.Params.size(); ++i) {
        const TOperationPart& p = op.Params[i];
        if (!Sent(p.Direction, request)) continue;
        // The index is the position among all parameters, including those skipped for their
        // direction.
        writer.Value(p.Name, partNs(p), p.Type, p.Flags, call.SentStorage(static_cast<int>(i)), p.ItemName,
                     p.ContentNamespace);
    }
    env.out.End(wrapper, open);
    return env.Finish();
}
} // namespace

bool SOAPCodec::IsLatin1(const std::string& encoding) {
    std::string e;
    for (char c : encoding)
        e += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return e == "iso-8859-1" || e == "latin1";
}

std::string SOAPCodec::WriteRequest(const TSOAPCall& call) {
    return WriteMessage(call, true, {});
}

void SOAPCodec::WriteRequest(const TSOAPCall& call, std::string& into) {
    // The old string is moved in as the buffer and the finished message moved back, so its storage
    // can serve call after call. If writing throws, the former content must not be relied on.
    into = WriteMessage(call, true, std::move(into));
}

std::string SOAPCodec::WriteResponse(const TSOAPCall& call) {
    return WriteMessage(call, false, {});
}

std::string SOAPCodec::WriteFault(const std::string& code, const std::string& text,
                                  const std::string& encoding) {
    // A fault carries no typed values, so it needs neither the rpc declarations nor a
    // TValueWriter.
    TEnvelope env(encoding, false);
    env.out.Raw("<SOAP-ENV:Fault><faultcode>");
    // Code and message may hold markup characters, so they go through Text, while the fixed tags
    // go through Raw.
    env.out.Text(code);
    env.out.Raw("</faultcode><faultstring>");
    env.out.Text(text);
    env.out.Raw("</faultstring></SOAP-ENV:Fault>");
    return env.Finish();
}
