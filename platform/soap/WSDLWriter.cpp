/*
 * Builds a WSDL document as one string from the registration data of a port type. WriteWSDL walks
 * the operations once and collects the message, port type and binding text side by side, while
 * TSchemaSet notes the data types that the operations mention. After that walk, Write turns the
 * noted types into schemas and follows their fields and items until nothing new turns up.
 * Namespace prefixes are handed out along the way, so the root element, which declares them, is
 * put together last.
 */
#include "WSDLWriter.h"
#include "Registry.h"
#include "SOAPCodec.h"
#include "ScalarText.h"
#include "XmlOut.h"
#include "rtl/Exceptions.h"
#include <map>
#include <set>

namespace {
constexpr const char* kWSDLNS = "http://schemas.xmlsoap.org/wsdl/";
constexpr const char* kWSDLSOAPNS = "http://schemas.xmlsoap.org/wsdl/soap/";

// Schemas under construction, one per namespace, with the prefix each namespace is known by.
class TSchemaSet {
  public:
    // The flag decides how arrays are described: as restrictions of the SOAP encoding array for
    // RPC, as sequences of item elements for document style.
    explicit TSchemaSet(bool rpc) : rpc_(rpc) {}

    std::string Prefix(const std::string& ns) {
        // emplace leaves a known namespace alone, so its prefix stays the same for the whole
        // document. New ones are numbered by the count so far: the first becomes "n1", the second
        // "n2".
        auto [it, fresh] = prefixes_.emplace(ns, "n" + std::to_string(prefixes_.size() + 1));
        (void)fresh;
        return it->second;
    }

    // The qualified type name of a use, registering the types it reaches.
    std::string TypeName(const TTypeRef& t) {
        // Asking for the name of a class, enumeration or array also queues its definition through
        // Reach. A name written by hand instead would point to a type that no schema defines.
        switch (t.Kind) {
        case TXSKind::Object:
            return Reach(t.Class);
        case TXSKind::Enum:
            return Reach(t.Enum);
        case TXSKind::Array:
            return Reach(t.Array);
        case TXSKind::SchemaRef:
            return "xsd:anyType";
        default:
            return std::string("xsd:") + XsdTypeName(t.Kind);
        }
    }

    // An element declaration for a field, parameter or item.
    std::string Element(const std::string& name, const TTypeRef& t, uint8_t flags, bool optional) {
        // A schema reference has a fixed form; the name and the flags play no part in it.
        if (t.Kind == TXSKind::SchemaRef) return "<xsd:element ref=\"xsd:schema\"/><xsd:any/>";
        std::string e = "<xsd:element name=\"" + name + "\" type=\"";
        const bool unbounded = flags & xfUnbounded;
        // An unbounded field has no wrapping element, so it is declared with the item type and the
        // array type is not queued by this use. An unbounded array of strings gives
        // type="xsd:string" minOccurs="0" maxOccurs="unbounded".
        e += unbounded ? TypeName(t.Array->Item) : TypeName(t);
        e += "\"";
        // With no items an unbounded field leaves no element at all, so it needs minOccurs 0 even
        // when it is not flagged optional.
        if (optional || unbounded) e += " minOccurs=\"0\"";
        if (unbounded) e += " maxOccurs=\"unbounded\"";
        if (flags & xfNillable) e += " nillable=\"true\"";
        // Write declares each schema as qualified by default, so only the exceptions are marked.
        if (flags & xfUnqualified) e += " form=\"unqualified\"";
        return e + "/>";
    }

    // The first use of a namespace creates its schema entry. No prefix is assigned here; a caller
    // that refers to the element must also call Prefix.
    void AddElement(const std::string& ns, const std::string& xml) { body_[ns] += xml; }

    void Write(std::string& out) {
        // Types are added while others are written: run until nothing new is reached.
        while (!pending_.empty()) {
            // The entry is copied out and erased before WriteType runs, because WriteType can
            // append to pending_ and so move its elements.
            auto [info, kind] = pending_.front();
            pending_.erase(pending_.begin());
            WriteType(info, kind);
        }
        for (const auto& [ns, xml] : body_) {
            out += "<xsd:schema targetNamespace=\"" + ns + "\" elementFormDefault=\"qualified\">";
            // Each schema imports all the others, so a reference across namespaces resolves
            // without a record of which ones occur.
            for (const auto& other : body_)
                if (other.first != ns) out += "<xsd:import namespace=\"" + other.first + "\"/>";
            // RPC array types refer to soapenc:Array, which lives in this namespace.
            if (rpc_) out += "<xsd:import namespace=\"http://schemas.xmlsoap.org/soap/encoding/\"/>";
            out += xml + "</xsd:schema>";
        }
    }

    // Complete only after Write, since writing a type can reach namespaces not seen before.
    const std::map<std::string, std::string>& Prefixes() const { return prefixes_; }

  private:
    std::string Reach(const void* info) {
        const TXSEntry& e = RemClassRegistry().Entry(info);
        // insert reports true only the first time, so a type is defined once however often it is
        // used. This also ends the work for a class that has a field of its own type.
        if (reached_.insert(info).second) pending_.emplace_back(info, e.Kind);
        body_[e.Namespace]; // the namespace has a schema even while its types wait
        return Prefix(e.Namespace) + ":" + e.XmlName;
    }

    void WriteType(const void* info, TXSEntryKind kind) {
        const TXSEntry& e = RemClassRegistry().Entry(info);
        std::string xml;
        if (kind == TXSEntryKind::Enum) {
            xml = "<xsd:simpleType name=\"" + e.XmlName + "\"><xsd:restriction base=\"xsd:string\">";
            // The values keep the ordinal order of the registration.
            for (const auto& v : static_cast<const TEnumInfo*>(info)->Names)
                xml += "<xsd:enumeration value=\"" + v + "\"/>";
            xml += "</xsd:restriction></xsd:simpleType>";
        } else if (kind == TXSEntryKind::Array) {
            const TTypeRef& item = static_cast<const TArrayInfo*>(info)->Item;
            if (item.Kind == TXSKind::UnsignedByte) {
                // A byte sequence: base64Binary text.
                xml = "<xsd:simpleType name=\"" + e.XmlName +
                      "\"><xsd:restriction base=\"xsd:base64Binary\"/></xsd:simpleType>";
            } else if (rpc_) {
                // The item type goes into the arrayType attribute: an array of int gives
                // wsdl:arrayType="xsd:int[]". The call to TypeName also queues an item class or
                // enumeration.
                xml = "<xsd:complexType name=\"" + e.XmlName +
                      "\"><xsd:complexContent><xsd:restriction base=\"soapenc:Array\"><xsd:attribute "
                      "ref=\"soapenc:arrayType\" wsdl:arrayType=\"" +
                      TypeName(item) + "[]\"/></xsd:restriction></xsd:complexContent></xsd:complexType>";
            } else {
                // Item elements are named after their type: the registered XML name for classes
                // and enumerations, the xsd name otherwise, so an array of int holds elements
                // called "int".
                const std::string itemName =
                    item.Kind == TXSKind::Object ? RemClassRegistry().Entry(item.Class).XmlName
                    : item.Kind == TXSKind::Enum ? RemClassRegistry().Entry(item.Enum).XmlName
                                                 : XsdTypeName(item.Kind);
                const bool nillable = item.Kind == TXSKind::Object || item.Kind == TXSKind::String;
                xml = "<xsd:complexType name=\"" + e.XmlName + "\"><xsd:sequence><xsd:element name=\"" +
                      itemName + "\" type=\"" + TypeName(item) +
                      "\" minOccurs=\"0\" maxOccurs=\"unbounded\"" + (nillable ? " nillable=\"true\"" : "") +
                      "/></xsd:sequence></xsd:complexType>";
            }
        } else {
            // Whatever is neither an enumeration nor an array is cast to a class. A new entry kind
            // needs its own branch ahead of this one.
            const auto* c = static_cast<const TClassInfo*>(info);
            xml = "<xsd:complexType name=\"" + e.XmlName + "\"><xsd:sequence>";
            for (const auto& f : c->Fields)
                xml += Element(f.Name, f.Type, f.Flags, f.Flags & xfOptional);
            xml += "</xsd:sequence></xsd:complexType>";
        }
        // Stored under the type's own namespace, which may differ from that of the type that led
        // here.
        body_[e.Namespace] += xml;
    }

    bool rpc_;
    std::map<std::string, std::string> prefixes_;
    // Finished definitions by namespace. The map's sorted order is also the order of the schemas
    // in the output.
    std::map<std::string, std::string> body_;
    // Types queued at some time; entries stay after the type is written, which prevents a second
    // definition.
    std::set<const void*> reached_;
    // Types reached but not yet written, oldest first.
    std::vector<std::pair<const void*, TXSEntryKind>> pending_;
};

// An in-out parameter satisfies both this and Out, so it appears in the request and in the
// response.
bool In(TParamDirection d) {
    return d != TParamDirection::Out;
}
bool Out(TParamDirection d) {
    return d != TParamDirection::In;
}
} // namespace

std::string WriteWSDL(const std::string& portType, const std::string& location) {
    const TInterfaceEntry* entry = InvRegistry().Find(portType);
    if (!entry) throw EInvalidOperation("port type " + portType + " is not registered");
    const bool rpc = !entry->Document;
    const std::string& tns = entry->Namespace;
    TSchemaSet schemas(rpc);
    std::vector<TOperation> ops;
    for (const auto& m : entry->Info->Methods)
        ops.push_back(InvRegistry().Operation(portType, m.Name));

    std::string messages, portOps, bindingOps;
    for (const auto& op : ops) {
        std::string input, output;
        if (rpc) {
            // In RPC style each parameter is a message part of its own that names a type directly,
            // so no wrapper elements are added to the schema.
            for (const auto& p : op.Params) {
                const std::string part =
                    "<wsdl:part name=\"" + p.Name + "\" type=\"" + schemas.TypeName(p.Type) + "\"/>";
                if (In(p.Direction)) input += part;
                if (Out(p.Direction)) output += part;
            }
            // The result is put in front of the out parameters collected so far; the document
            // branch keeps the same order.
            if (op.HasResult)
                output = "<wsdl:part name=\"" + op.Result.Name + "\" type=\"" +
                         schemas.TypeName(op.Result.Type) + "\"/>" + output;
        } else {
            std::string in, out;
            for (const auto& p : op.Params) {
                const std::string e = schemas.Element(p.Name, p.Type, p.Flags, p.Flags & xfOptional);
                if (In(p.Direction)) in += e;
                if (Out(p.Direction)) out += e;
            }
            if (op.HasResult)
                out = schemas.Element(op.Result.Name, op.Result.Type, op.Result.Flags,
                                      op.Result.Flags & xfOptional) +
                      out;
            // In document style a message has a single part, which refers to a wrapper element in
            // the port type's namespace. An operation Add gets the elements "Add", holding the in
            // parameters, and "AddResponse", holding the result and the out parameters.
            schemas.AddElement(tns, "<xsd:element name=\"" + op.Name + "\"><xsd:complexType><xsd:sequence>" +
                                        in + "</xsd:sequence></xsd:complexType></xsd:element>");
            schemas.AddElement(tns, "<xsd:element name=\"" + op.Name +
                                        "Response\"><xsd:complexType><xsd:sequence>" + out +
                                        "</xsd:sequence></xsd:complexType></xsd:element>");
            // This call also makes sure the namespace has a prefix declared on the root, even if
            // no data type belongs to it.
            const std::string p = schemas.Prefix(tns);
            input = "<wsdl:part name=\"parameters\" element=\"" + p + ":" + op.Name + "\"/>";
            output = "<wsdl:part name=\"parameters\" element=\"" + p + ":" + op.Name + "Response\"/>";
        }
        messages += "<wsdl:message name=\"" + op.Name + "Request\">" + input + "</wsdl:message>";
        messages += "<wsdl:message name=\"" + op.Name + "Response\">" + output + "</wsdl:message>";
        portOps += "<wsdl:operation name=\"" + op.Name + "\"><wsdl:input message=\"tns:" + op.Name +
                   "Request\"/><wsdl:output message=\"tns:" + op.Name + "Response\"/></wsdl:operation>";
        // RPC parts name types rather than elements, so the body itself has to state the
        // namespace. The same text serves for input and output.
        const std::string body = rpc ? "<soap:body use=\"encoded\" namespace=\"" + tns +
                                           "\" encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\"/>"
                                     : std::string("<soap:body use=\"literal\"/>");
        bindingOps += "<wsdl:operation name=\"" + op.Name + "\"><soap:operation soapAction=\"" +
                      op.SOAPAction + "\" style=\"" + (rpc ? "rpc" : "document") + "\"/><wsdl:input>" + body +
                      "</wsdl:input><wsdl:output>" + body + "</wsdl:output></wsdl:operation>";
    }

    std::string types;
    // Must run before the root element is put together, because the loop over Prefixes below needs
    // those added here.
    schemas.Write(types);
    // The target namespace is always bound to "tns", which messages and bindings use. It may have
    // a numbered prefix as well, the one used for schema names.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><wsdl:definitions name=\"" + portType +
                      "service\" targetNamespace=\"" + tns + "\" xmlns:tns=\"" + tns + "\" xmlns:wsdl=\"" +
                      kWSDLNS + "\" xmlns:soap=\"" + kWSDLSOAPNS + "\" xmlns:xsd=\"" + kXSDNS +
                      "\" xmlns:soapenc=\"http://schemas.xmlsoap.org/soap/encoding/\"";
    for (const auto& [ns, prefix] : schemas.Prefixes())
        out += " xmlns:" + prefix + "=\"" + ns + "\"";
    out += "><wsdl:types>" + types + "</wsdl:types>" + messages;
    out += "<wsdl:portType name=\"" + portType + "\">" + portOps + "</wsdl:portType>";
    // These names refer to each other: for a port type Foo the binding is "Foobinding", and the
    // port in "Fooservice" must name it as "tns:Foobinding".
    out += "<wsdl:binding name=\"" + portType + "binding\" type=\"tns:" + portType +
           "\"><soap:binding style=\"" + (rpc ? "rpc" : "document") +
           "\" transport=\"http://schemas.xmlsoap.org/soap/http\"/>" + bindingOps + "</wsdl:binding>";
    out += "<wsdl:service name=\"" + portType + "service\"><wsdl:port name=\"" + portType +
           "Port\" binding=\"tns:" + portType + "binding\"><soap:address location=\"" + location +
           "\"/></wsdl:port></wsdl:service>";
    return out + "</wsdl:definitions>";
}
