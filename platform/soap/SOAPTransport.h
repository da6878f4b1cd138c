#pragma once
// What carries a call to a service and its answer back: the SOAP transport (THTTPRIO) or a plain HTTP
// binding's (THTTPFormRIO). A port type's generated client calls its operations through one.
#include "SOAPCall.h"

class ISOAPTransport {
  public:
    virtual ~ISOAPTransport() = default;
    // Sends the call's in and in-out parameters and fills its result and in-out and out parameters.
    virtual void Invoke(TSOAPCall& call) const = 0;
};
