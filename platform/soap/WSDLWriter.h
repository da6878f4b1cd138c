#pragma once
// The WSDL 1.1 description of a registered port type, written from the registration data: one
// schema per namespace with the types the operations reach, the messages, the port type, a SOAP
// 1.1 binding (document/literal wrapped or RPC/encoded) and a service at the given address.
#include <string>

// Raises EInvalidOperation when the port type is not registered.
std::string WriteWSDL(const std::string& portType, const std::string& location = "http://localhost/");
