#pragma once
// Writing and reading SOAP 1.1 envelopes from the registration data alone: document/literal wrapped
// and RPC style, for the client (request out, response in) and the server (request in, response
// out). Reading is bounded: no DTD, no entities, limits on size, depth, element count and text, and
// an error naming the element for anything the registration does not allow; elements it does not
// know are skipped.
#include "SOAPCall.h"
#include <memory>
#include <string>
#include <string_view>

struct TSOAPReadLimits {
    size_t MaxBytes = 64u << 20;     // whole envelope
    int MaxDepth = 200;              // element nesting
    size_t MaxElements = 4'000'000;  // elements in the envelope
    size_t MaxTextBytes = 32u << 20; // one text or attribute value
    // An element the contract does not know is skipped (services add fields to their answers);
    // tests can have it refused.
    bool RefuseUnknownElements = false;
};

inline constexpr const char* kSOAPEnvelopeNS = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kSOAPEncodingNS = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr const char* kXSDNS = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kXSINS = "http://www.w3.org/2001/XMLSchema-instance";

namespace SOAPCodec {
// The envelope of the call's in and in-out parameters.
std::string WriteRequest(const TSOAPCall& call);
// The same into `into`, replacing what it held: its memory is used again, so that a caller that
// keeps one buffer for its requests does not allocate one each time.
void WriteRequest(const TSOAPCall& call, std::string& into);
// Fills the result and the in-out and out parameters; a Fault raises ESOAPFault. `charset` (from the
// transport) applies when the envelope's XML declaration names no encoding.
void ReadResponse(std::string_view envelope, TSOAPCall& call, const TSOAPReadLimits& limits = {},
                  const std::string& charset = "");

// The result of a call over a plain HTTP binding (GET or POST form): the document's root element is the
// result itself, named as its type, in the port type's namespace.
void ReadPlainResult(std::string_view xml, TSOAPCall& call, const TSOAPReadLimits& limits = {},
                     const std::string& charset = "");

// Server side: the call a request asks for, its in and in-out parameters filled.
std::unique_ptr<TSOAPCall> ReadRequest(const std::string& portType, std::string_view envelope,
                                       const TSOAPReadLimits& limits = {});
// The envelope of the result and the in-out and out parameters.
std::string WriteResponse(const TSOAPCall& call);
std::string WriteFault(const std::string& code, const std::string& text, const std::string& encoding = "");

// True when the WSDL encoding names ISO-8859-1 (the envelope is then written in that charset).
bool IsLatin1(const std::string& encoding);
} // namespace SOAPCodec
