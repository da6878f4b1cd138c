#pragma once
// The namespace roots of the contract units. Schema files build their namespaces from these roots
// ("namespace LABEL ROOT \"path\""), so each root has one value everywhere it is used.
#include <string>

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
