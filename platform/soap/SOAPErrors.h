#pragma once
// Failures of the SOAP runtime: a message that cannot be read (malformed, hostile, not what the
// registration says) and a SOAP Fault sent by the peer.
#include "rtl/Exceptions.h"

class ESOAPError : public Exception {
    using Exception::Exception;
};

class ESOAPFault : public ESOAPError {
  public:
    ESOAPFault(std::string code, std::string text, std::string detail = "")
        : ESOAPError("SOAP Fault " + code + ": " + text), FaultCode(std::move(code)),
          FaultString(std::move(text)), FaultDetail(std::move(detail)) {}
    std::string FaultCode;          // as sent, with its prefix
    std::string FaultCodeNamespace; // what the prefix stands for, when it is declared
    std::string FaultString;
    std::string FaultDetail; // the detail element's XML, when sent
};

// Transport failures (connection, time-out, HTTP status without a Fault).
class ESOAPHTTPException : public ESOAPError {
    using ESOAPError::ESOAPError;
};
