#include "ContractNamespaces.h"

// The hosts of the services' published descriptions; the data-contract and serialization roots are
// those every service of that platform kind uses.
const std::string& DataContractRoot() {
    static const std::string v = "http://schemas.datacontract.org";
    return v;
}
const std::string& SerializationRoot() {
    static const std::string v = "http://schemas.microsoft.com";
    return v;
}
const std::string& ServiceNamespace() {
    static const std::string v = "http://tempuri.org/";
    return v;
}
const std::string& TrackingRoot() {
    static const std::string v = "http://tracking.karvo.invalid";
    return v;
}
const std::string& PaymentNamespace() {
    static const std::string v = "http://payment.karvo.invalid";
    return v;
}
const std::string& MeatReaderRoot() {
    static const std::string v = "http://meatreader.karvo.invalid";
    return v;
}
