#pragma once
// The namespace roots of the contract units. Schema files build their namespaces from these roots
// ("namespace LABEL ROOT \"path\""). Each is a setting of the SOAP runtime (soap/NamespaceRoots.h)
// that the host may set at start, before it loads the library; otherwise the default below holds.
// The first use fixes the value, so each root has one value everywhere it is used.
#include <string>

struct TNamespaceRootSetting {
    const char* Name;        // the runtime's setting
    const char* Environment; // the host's environment variable that sets it
    const char* Default;     // scheme and host (and "/" where TrailingSlash)
    bool TrailingSlash;      // the value ends with "/" (the service namespace)
};

inline constexpr TNamespaceRootSetting kNamespaceRootSettings[] = {
    {"DataContractRoot", "KARVO_DATA_CONTRACT_ROOT", "http://schemas.datacontract.org", false},
    {"SerializationRoot", "KARVO_SERIALIZATION_ROOT", "http://schemas.microsoft.com", false},
    {"ServiceNamespace", "KARVO_SERVICE_NAMESPACE", "http://tempuri.org/", true},
    {"TrackingRoot", "KARVO_TRACKING_ROOT", "http://tracking.karvo.invalid", false},
    {"PaymentNamespace", "KARVO_PAYMENT_NAMESPACE", "http://payment.karvo.invalid", false},
    {"MeatReaderRoot", "KARVO_MEAT_READER_ROOT", "http://meatreader.karvo.invalid", false},
};

// Scheme and host of every data-contract namespace (root + "/2004/07/" + contract path).
const std::string& DataContractRoot();
// Scheme and host of the serialization namespaces (root + "/2003/10/Serialization/Arrays", "/Message").
const std::string& SerializationRoot();
// Namespace of the freight-platform, custody and route-planning port types (ends with "/").
const std::string& ServiceNamespace();
// Root of the tracking namespace (root + "/sivirafull/Service.asmx").
const std::string& TrackingRoot();
// The payment service's namespace: scheme and host only.
const std::string& PaymentNamespace();
// Root of the meat-reader namespace (root + "/").
const std::string& MeatReaderRoot();
