#pragma once
// The two registries of the SOAP runtime. Contract code registers its port types (invokable
// interfaces) and its data classes, enumerations and arrays once, at load; nothing is unregistered.
// Registering a name again replaces what it said before (a library loaded a second time); a type
// bound twice with the same data (its element form and its type form) is one entry.
#include "DeferredRegistrations.h"
#include "TypeInfo.h"
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

enum class TParamDirection { In, InOut, Out };

// A port type as its declaration gives it: the operations with their parameters in order.
struct TParamDecl {
    std::string Name;
    TTypeRef Type;
    TParamDirection Direction = TParamDirection::In;
};
struct TMethodDecl {
    std::string Name;
    std::vector<TParamDecl> Params;
    bool HasResult = false;
    TTypeRef Result;
};
struct TInterfaceInfo {
    std::string Name;
    std::vector<TMethodDecl> Methods;
};

enum class TInvokeOption { ioDocument };

// What a bracketed annotation such as [ReturnName="X"] or [Namespace="n", ArrayItemName="i"] says.
std::optional<std::string> AnnotationValue(const std::string& annotation, const std::string& setting);

struct TParamRegistration {
    std::string ExternalName;
    std::string ExtraInfo;
    uint8_t Flags = xfNone;
};
struct TMethodRegistration {
    std::string ExternalName;
    std::string ReturnInfo; // the result-name annotation
    uint8_t ResultFlags = xfNone;
    std::map<std::string, TParamRegistration> Params; // by parameter name; the result by its element name
};

struct TInterfaceEntry {
    std::string Name; // kept here: a plug-in loaded again registers while Info still points into the first
    const TInterfaceInfo* Info = nullptr;
    std::string Namespace;
    std::string WSDLEncoding;
    std::string SOAPActionPattern;
    bool Document = false; // RPC style unless the document option is registered
    std::map<std::string, TMethodRegistration> Methods;
};

// One parameter or the result of an operation, resolved for the codec.
struct TOperationPart {
    std::string Name; // element name
    TTypeRef Type;
    TParamDirection Direction = TParamDirection::In;
    uint8_t Flags = xfNone;
    std::string ContentNamespace; // Namespace setting; empty: the type's own
    std::string ItemName;         // ArrayItemName setting; empty: the rule
};
struct TOperation {
    std::string PortType;
    std::string Name;
    std::string Namespace;
    std::string SOAPAction;
    std::string Encoding;
    bool Document = false;
    std::vector<TOperationPart> Params;
    bool HasResult = false;
    TOperationPart Result;
};

class TInvokableRegistry {
  public:
    void RegisterInterface(const TInterfaceInfo& info, const std::string& ns,
                           const std::string& wsdlEncoding);
    void RegisterDefaultSOAPAction(const TInterfaceInfo& info, const std::string& pattern);
    void RegisterInvokeOptions(const TInterfaceInfo& info, TInvokeOption option);
    void RegisterMethodInfo(const TInterfaceInfo& info, const std::string& method,
                            const std::string& externalName, const std::string& returnInfo,
                            uint8_t resultFlags = xfNone);
    void RegisterParamInfo(const TInterfaceInfo& info, const std::string& method, const std::string& param,
                           const std::string& externalName, const std::string& extraInfo,
                           uint8_t flags = xfNone);

    const TInterfaceEntry* Find(const std::string& portType) const;
    std::vector<const TInterfaceEntry*> Interfaces() const; // in registration order
    // Raises EInvalidOperation naming what is not registered.
    TOperation Operation(const std::string& portType, const std::string& method) const;

  private:
    TInterfaceEntry& Entry(const TInterfaceInfo& info);
    std::deque<TInterfaceEntry> entries_;                      // registration order; entries stay put
    std::unordered_map<std::string, TInterfaceEntry*> byName_; // by port-type name
};

enum class TXSEntryKind { Class, Enum, Array };

struct TXSEntry {
    TXSEntryKind Kind = TXSEntryKind::Class;
    const void* Info = nullptr; // TClassInfo, TEnumInfo or TArrayInfo
    std::string Namespace;
    std::string Name;                   // the name in the contract layer
    std::string XmlName;                // the name on the wire
    std::vector<std::string> ItemNames; // classes: per field, the external item-name annotation's value
};

class TRemotableClassRegistry {
  public:
    void RegisterXSClass(const TClassInfo& info, const std::string& ns, const std::string& name,
                         const std::string& xmlName = "", bool scalar = false, bool multiRef = false);
    void RegisterXSInfo(const TEnumInfo& info, const std::string& ns, const std::string& name,
                        const std::string& xmlName = "");
    void RegisterXSInfo(const TArrayInfo& info, const std::string& ns, const std::string& name,
                        const std::string& xmlName = "");
    void RegisterExternalPropName(const TClassInfo& info, const std::string& field,
                                  const std::string& annotation);

    // The (first) registration of a description; raises EInvalidOperation when there is none.
    const TXSEntry& Entry(const void* info) const;
    const TXSEntry* Find(const void* info) const;
    const TXSEntry* FindByXmlName(const std::string& ns, const std::string& xmlName) const;
    const std::deque<TXSEntry>& Entries() const;

  private:
    TXSEntry& Add(TXSEntryKind kind, const void* info, const std::string& ns, const std::string& name,
                  const std::string& xmlName);
    // Registration runs through hundreds of types at load: every lookup is by hash.
    std::deque<TXSEntry> entries_;                         // registration order; entries stay put
    std::unordered_map<std::string, TXSEntry*> byBinding_; // kind, namespace, XML name and name
    std::unordered_map<std::string, TXSEntry*> byXmlName_; // namespace and XML name: the first entry
    std::unordered_map<const void*, std::vector<TXSEntry*>> byInfo_; // a description's entries, first first
};

// Written while the process starts or a library loads, then frozen and read by any thread
// (rtl/ProcessState.h).
TInvokableRegistry& InvRegistry();
TRemotableClassRegistry& RemClassRegistry();
