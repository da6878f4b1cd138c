#pragma once
// The HTTP transport of SOAP calls: posts the envelope of a call to an endpoint with its SOAP
// action and reads the response back into the call. Certificates are always checked; a response
// larger than the read limit is cut off and refused.
#include "SOAPCodec.h"
#include <string>

class THTTPRIO {
  public:
    std::string URL;
    double TimeoutSeconds = 30; // the whole exchange, connection included
    TSOAPReadLimits Limits;

    // Sends the call's request and fills its result and in-out and out parameters. Raises
    // ESOAPFault for a SOAP Fault, ESOAPHTTPException for a failed exchange or HTTP status without a
    // Fault, ESOAPError for a response that cannot be read.
    void Invoke(TSOAPCall& call) const;

    struct Response {
        long Status = 0;
        std::string ContentType;
        std::string Body;
    };
    // One POST of an envelope (the layer under Invoke).
    Response Post(const std::string& soapAction, const std::string& envelope,
                  const std::string& charset) const;
};
