/*
 * Holds two process-wide registries: port types with their methods' settings, and the classes,
 * enums and arrays that have XML names. Registration functions may be deferred; the first lookup
 * runs them, so lookups see complete tables. Operation then merges a method's declaration with its
 * registered settings into the description a call works from. Registering again updates existing
 * entries in place, which keeps pointers to them usable when a library is loaded a second time.
 */
#include "Registry.h"
#include "rtl/Exceptions.h"
#include "rtl/ProcessState.h"
#include <algorithm>
#include <atomic>
#include <mutex>

// Finds a setting by name and returns the text between its quotes. With [Namespace="urn:a",
// ArrayItemName="row"], asking for ArrayItemName gives row. An absent setting gives nullopt, while
// Name="" gives an empty string.
std::optional<std::string> AnnotationValue(const std::string& annotation, const std::string& setting) {
    // Settings are written Name="value", separated by commas, inside one pair of brackets.
    size_t pos = 0;
    while ((pos = annotation.find(setting, pos)) != std::string::npos) {
        // A match must begin a word, or a search for Name would stop inside ArrayItemName. The "="
        // required below likewise keeps Name from matching the start of Namespace.
        const bool startsWord = pos == 0 || annotation[pos - 1] == '[' || annotation[pos - 1] == ',' ||
                                annotation[pos - 1] == ' ';
        size_t p = pos + setting.size();
        while (p < annotation.size() && annotation[p] == ' ')
            ++p;
        if (startsWord && p + 1 < annotation.size() && annotation[p] == '=') {
            ++p;
            while (p < annotation.size() && annotation[p] == ' ')
                ++p;
            if (p < annotation.size() && annotation[p] == '"') {
                const size_t end = annotation.find('"', p + 1);
                if (end != std::string::npos) return annotation.substr(p + 1, end - p - 1);
            }
        }
        // This occurrence was only part of another word or had no quoted value, so the search goes
        // on behind it.
        pos += setting.size();
    }
    return std::nullopt;
}

namespace {
// The queue of registration functions not yet run. The atomic flag lets lookups skip the lock once
// nothing waits; the list and the running mark are used under the lock.
struct DeferredRegistrations {
    std::atomic<bool> waiting{false};
    // Recursive because a registration function may itself look something up, which enters
    // RunDeferredRegistrations again on the same thread.
    std::recursive_mutex lock;
    bool running = false; // under the lock
    std::vector<void (*)()> list;
};
DeferredRegistrations& Deferred() {
    static DeferredRegistrations deferred;
    return deferred;
}

// Before any read: the deferred registrations, once.
void RunDeferredRegistrations() {
    DeferredRegistrations& d = Deferred();
    // The acquire pairs with the release stored after the last registration, so a thread that
    // leaves here sees the filled registries.
    if (!d.waiting.load(std::memory_order_acquire)) return;
    std::lock_guard<std::recursive_mutex> hold(d.lock);
    // Only the thread already running the list can get here with the mark set, since others wait
    // at the lock until the run is over.
    if (d.running) return; // a registration reading what it registered so far
    d.running = true;
    // Lives until the loop has ended, because the registration functions reach AssertProcessSetup
    // in the registries.
    TDeferredSetup allowed;
    try {
        while (!d.list.empty()) {
            void (*next)() = d.list.front();
            // Removed before it is called, so the function may add to the list. One that throws is
            // not run again; the flag stays set, and the next lookup continues with those left.
            d.list.erase(d.list.begin());
            next();
        }
    } catch (...) {
        d.running = false;
        throw;
    }
    d.running = false;
    // Cleared last: clearing it earlier would let other threads read half-filled registries
    // without waiting.
    d.waiting.store(false, std::memory_order_release);
}
} // namespace

// Queues the function without running it. It is called at the first lookup, in the order of
// queuing.
void DeferRegistrations(void (*registerAll)()) {
    AssertProcessSetup("the SOAP registries");
    DeferredRegistrations& d = Deferred();
    std::lock_guard<std::recursive_mutex> hold(d.lock);
    d.list.push_back(registerAll);
    d.waiting.store(true, std::memory_order_release);
}

// Takes back functions that have not run yet, for instance before their code is unloaded; a
// pointer left in the list would then be called after its code was gone. Registrations already
// made are not undone.
void CancelDeferredRegistrations(void (*registerAll)()) {
    AssertProcessSetup("the SOAP registries");
    DeferredRegistrations& d = Deferred();
    std::lock_guard<std::recursive_mutex> hold(d.lock);
    // Removes each occurrence, should the function have been queued more than once.
    std::erase(d.list, registerAll);
    if (d.list.empty()) d.waiting.store(false, std::memory_order_release);
}

// Built at its first use, so code that runs during static initialisation can already register.
TInvokableRegistry& InvRegistry() {
    static TInvokableRegistry registry;
    return registry;
}

TRemotableClassRegistry& RemClassRegistry() {
    static TRemotableClassRegistry registry;
    return registry;
}

// The common way in for settings of a port type, which must have been registered by
// RegisterInterface first. Looking up by name and renewing the pointer keeps the entry on the
// description passed last.
TInterfaceEntry& TInvokableRegistry::Entry(const TInterfaceInfo& info) {
    AssertProcessSetup("the SOAP registries");
    const auto it = byName_.find(info.Name);
    if (it == byName_.end()) throw EInvalidOperation("port type " + info.Name + " is not registered");
    it->second->Info = &info;
    return *it->second;
}

void TInvokableRegistry::RegisterInterface(const TInterfaceInfo& info, const std::string& ns,
                                           const std::string& wsdlEncoding) {
    AssertProcessSetup("the SOAP registries");
    // Matched by the name kept in the entry: a library loaded again after an unload registers anew
    // while the entry still points into the code that went with the first load.
    TInterfaceEntry*& entry = byName_[info.Name];
    // A new name gets a new entry; a known name keeps its object, which is then reset. Method and
    // parameter settings from before are lost, so they must be registered after the interface.
    if (!entry) entry = &entries_.emplace_back();
    *entry = TInterfaceEntry{};
    entry->Name = info.Name;
    entry->Info = &info;
    entry->Namespace = ns;
    entry->WSDLEncoding = wsdlEncoding;
}

void TInvokableRegistry::RegisterDefaultSOAPAction(const TInterfaceInfo& info, const std::string& pattern) {
    Entry(info).SOAPActionPattern = pattern;
}

void TInvokableRegistry::RegisterInvokeOptions(const TInterfaceInfo& info, TInvokeOption option) {
    // Other options change nothing, and none turns the document style off again; only registering
    // the interface anew does.
    if (option == TInvokeOption::ioDocument) Entry(info).Document = true;
}

void TInvokableRegistry::RegisterMethodInfo(const TInterfaceInfo& info, const std::string& method,
                                            const std::string& externalName, const std::string& returnInfo,
                                            uint8_t resultFlags) {
    // Creates the method's record if needed. Just three fields are assigned, so parameter settings
    // registered earlier for this method survive.
    auto& m = Entry(info).Methods[method];
    m.ExternalName = externalName;
    m.ReturnInfo = returnInfo;
    m.ResultFlags = resultFlags;
}

void TInvokableRegistry::RegisterParamInfo(const TInterfaceInfo& info, const std::string& method,
                                           const std::string& param, const std::string& externalName,
                                           const std::string& extraInfo, uint8_t flags) {
    Entry(info).Methods[method].Params[param] = TParamRegistration{externalName, extraInfo, flags};
}

// Returns null for an unknown port type, where Operation raises instead.
const TInterfaceEntry* TInvokableRegistry::Find(const std::string& portType) const {
    RunDeferredRegistrations();
    const auto it = byName_.find(portType);
    return it == byName_.end() ? nullptr : it->second;
}

std::vector<const TInterfaceEntry*> TInvokableRegistry::Interfaces() const {
    RunDeferredRegistrations();
    std::vector<const TInterfaceEntry*> out;
    for (const auto& e : entries_)
        out.push_back(&e);
    return out;
}

namespace {
// Lays registered settings over a part taken from the declaration. The flags are replaced
// outright, the name only when an external one was given, and settings missing from the annotation
// become empty strings.
void ApplySettings(TOperationPart& part, const TParamRegistration& reg) {
    part.Flags = reg.Flags;
    if (!reg.ExternalName.empty()) part.Name = reg.ExternalName;
    part.ContentNamespace = AnnotationValue(reg.ExtraInfo, "Namespace").value_or("");
    part.ItemName = AnnotationValue(reg.ExtraInfo, "ArrayItemName").value_or("");
}
} // namespace

// Builds a fresh description on each call: the declaration gives the parameters, their order and
// types, and the registered settings override names and flags. Raises for an unknown port type or
// method. The method is sought by its declared name, not its external one.
TOperation TInvokableRegistry::Operation(const std::string& portType, const std::string& method) const {
    RunDeferredRegistrations();
    const TInterfaceEntry* entry = Find(portType);
    if (!entry) throw EInvalidOperation("port type " + portType + " is not registered");
    const TMethodDecl* decl = nullptr;
    for (const auto& m : entry->Info->Methods)
        if (m.Name == method) decl = &m;
    if (!decl) throw EInvalidOperation("port type " + portType + " has no operation " + method);

    TOperation op;
    op.PortType = portType;
    op.Name = method;
    op.Namespace = entry->Namespace;
    op.Encoding = entry->WSDLEncoding;
    op.Document = entry->Document;
    op.SOAPAction = entry->SOAPActionPattern;
    if (const size_t at = op.SOAPAction.find("%operationName%"); at != std::string::npos)
        op.SOAPAction.replace(at, 15, method);

    const auto reg = entry->Methods.find(method);
    const TMethodRegistration* mreg = reg == entry->Methods.end() ? nullptr : &reg->second;
    if (mreg && !mreg->ExternalName.empty()) op.Name = mreg->ExternalName;
    for (const auto& p : decl->Params) {
        TOperationPart part;
        part.Name = p.Name, part.Type = p.Type, part.Direction = p.Direction;
        // Settings are found by the declared parameter name, before ApplySettings may change it.
        // Parameters without settings are added all the same, so positions match the declaration.
        if (mreg)
            if (auto it = mreg->Params.find(p.Name); it != mreg->Params.end())
                ApplySettings(part, it->second);
        op.Params.push_back(part);
    }
    op.HasResult = decl->HasResult;
    if (decl->HasResult) {
        op.Result.Type = decl->Result;
        op.Result.Direction = TParamDirection::Out;
        const auto returnName = mreg ? AnnotationValue(mreg->ReturnInfo, "ReturnName") : std::nullopt;
        // ReturnName wins if registered. Otherwise a method Add has the result AddResult in
        // document style and return in the other.
        op.Result.Name = returnName ? *returnName : (op.Document ? method + "Result" : "return");
        if (mreg) {
            op.Result.Flags = mreg->ResultFlags;
            // Settings may also be registered as a parameter under the result's name. They come
            // after ResultFlags and so replace those flags.
            if (auto it = mreg->Params.find(op.Result.Name); it != mreg->Params.end()) {
                ApplySettings(op.Result, it->second);
            }
        }
    }
    return op;
}

namespace {
// Keys of the lookups; the parts are names and namespaces, which never hold a control character.
std::string XmlNameKey(const std::string& ns, const std::string& xmlName) {
    // The separator keeps different pairs apart: "ab" with "c" and "a" with "bc" would otherwise
    // share a key.
    return ns + '\x1f' + xmlName;
}
// The name and kind are part of this key, so types that share an XML name can each have an entry.
std::string BindingKey(TXSEntryKind kind, const std::string& ns, const std::string& xmlName,
                       const std::string& name) {
    return XmlNameKey(ns, xmlName) + '\x1f' + name + '\x1f' + static_cast<char>('0' + static_cast<int>(kind));
}
} // namespace

// Finds or creates the entry for one binding of a type and keeps the three indexes in step. They
// point into entries_, a deque, whose elements stay in place as more are added at the end.
TXSEntry& TRemotableClassRegistry::Add(TXSEntryKind kind, const void* info, const std::string& ns,
                                       const std::string& name, const std::string& xmlName) {
    AssertProcessSetup("the SOAP registries");
    // An empty XML name means that the type goes by its registered name.
    const std::string wire = xmlName.empty() ? name : xmlName;
    TXSEntry*& entry = byBinding_[BindingKey(kind, ns, wire, name)];
    if (!entry) {
        entry = &entries_.emplace_back(TXSEntry{kind, info, ns, name, wire, {}});
        // try_emplace leaves an existing pointer alone, so the first type registered under an XML
        // name is the one FindByXmlName returns.
        byXmlName_.try_emplace(XmlNameKey(ns, wire), entry);
        byInfo_[info].push_back(entry);
    } else if (entry->Info != info) {
        // The same registration made again from another copy of the code (the library loaded a
        // second time) moves the entry to the new description.
        auto old = byInfo_.find(entry->Info);
        std::erase(old->second, entry);
        // Lists are never left empty, because Find takes the front element without checking.
        if (old->second.empty()) byInfo_.erase(old);
        entry->Info = info;
        // The names are stored by field position in the old description, so they cannot be carried
        // over; they have to be registered again.
        entry->ItemNames.clear();
        byInfo_[info].push_back(entry);
    }
    return *entry;
}

void TRemotableClassRegistry::RegisterXSClass(const TClassInfo& info, const std::string& ns,
                                              const std::string& name, const std::string& xmlName, bool,
                                              bool) {
    TXSEntry& entry = Add(TXSEntryKind::Class, &info, ns, name, xmlName);
    // One slot for each field, which RegisterExternalPropName indexes without a further check.
    // Repeating the registration with the same description keeps the names already set.
    entry.ItemNames.resize(info.Fields.size());
}

void TRemotableClassRegistry::RegisterXSInfo(const TEnumInfo& info, const std::string& ns,
                                             const std::string& name, const std::string& xmlName) {
    Add(TXSEntryKind::Enum, &info, ns, name, xmlName);
}

void TRemotableClassRegistry::RegisterXSInfo(const TArrayInfo& info, const std::string& ns,
                                             const std::string& name, const std::string& xmlName) {
    Add(TXSEntryKind::Array, &info, ns, name, xmlName);
}

// Stores the array item name of one field. The class must be registered first, and a binding added
// later starts with empty names. An annotation without ArrayItemName clears the name.
void TRemotableClassRegistry::RegisterExternalPropName(const TClassInfo& info, const std::string& field,
                                                       const std::string& annotation) {
    AssertProcessSetup("the SOAP registries");
    const auto it = byInfo_.find(&info);
    if (it == byInfo_.end()) throw EInvalidOperation("class " + info.CppName + " is not registered");
    for (size_t i = 0; i < info.Fields.size(); ++i)
        if (info.Fields[i].Name == field) {
            // Every registration of the class names its items the same way.
            const std::string item = AnnotationValue(annotation, "ArrayItemName").value_or("");
            for (TXSEntry* e : it->second)
                e->ItemNames[i] = item;
            return;
        }
    throw EInvalidOperation("class " + info.CppName + " has no field " + field);
}

// A type with several bindings yields the one registered first among those now tied to this
// description; an unregistered type yields null.
const TXSEntry* TRemotableClassRegistry::Find(const void* info) const {
    RunDeferredRegistrations();
    const auto it = byInfo_.find(info);
    return it == byInfo_.end() ? nullptr : it->second.front();
}

// The raising form of Find, for callers that cannot go on without an entry.
const TXSEntry& TRemotableClassRegistry::Entry(const void* info) const {
    RunDeferredRegistrations();
    if (const TXSEntry* e = Find(info)) return *e;
    throw EInvalidOperation("a type used on the wire is not registered");
}

const TXSEntry* TRemotableClassRegistry::FindByXmlName(const std::string& ns,
                                                       const std::string& xmlName) const {
    RunDeferredRegistrations();
    const auto it = byXmlName_.find(XmlNameKey(ns, xmlName));
    return it == byXmlName_.end() ? nullptr : it->second;
}

// Lists bindings rather than types, so a type registered under two names appears twice.
const std::deque<TXSEntry>& TRemotableClassRegistry::Entries() const {
    RunDeferredRegistrations();
    return entries_;
}
