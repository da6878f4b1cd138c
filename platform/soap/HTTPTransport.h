#pragma once
// The HTTP transport of SOAP calls: posts the envelope of a call to an endpoint with its SOAP
// action and reads the response back into the call. Certificates are always checked; a response
// larger than the read limit is cut off and refused.
#include "SOAPCodec.h"
#include "SOAPTransport.h"
#include <string>
#include <string_view>
#include <vector>

class THTTPRIO : public ISOAPTransport {
  public:
    std::string URL;
    double TimeoutSeconds = 30; // the whole exchange, connection included; more than zero
    TSOAPReadLimits Limits;

    // Sends the call's request and fills its result and in-out and out parameters. Raises
    // ESOAPFault for a SOAP Fault, ESOAPHTTPException for a failed exchange or HTTP status without a
    // Fault, ESOAPError for a response that cannot be read.
    void Invoke(TSOAPCall& call) const override;

    struct Response {
        long Status = 0;
        std::string ContentType;
        std::string Body;
    };
    // One POST of an envelope (the layer under Invoke).
    Response Post(const std::string& soapAction, const std::string& envelope,
                  const std::string& charset) const;
};

// One HTTP exchange: a POST of `postBody` when given, else a GET. Raises ESOAPHTTPException for a failed
// exchange or a response larger than `maxBytes`; any HTTP status is returned.
THTTPRIO::Response HTTPExchange(const std::string& url, const std::vector<std::string>& headerLines,
                                const std::string* postBody, double timeoutSeconds, size_t maxBytes);
// An address as messages show it: without the user and password it may carry, its query (which
// may carry a form's fields) and its fragment.
std::string ShownAddress(std::string_view url);
// The charset a Content-Type names, or empty.
std::string ResponseCharset(const std::string& contentType);
