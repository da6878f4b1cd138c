#pragma once
// Calls over a web service's plain HTTP bindings, as published beside its SOAP binding: the
// operation's name is a path segment after the service's address, the parameters travel as form
// fields named as the parameters (in the query of a GET, as the body of a POST), and the response is
// the result's XML alone (ReadPlainResult). Only scalar parameters can travel as form fields.
#include "HTTPTransport.h"

enum class TFormMethod { Get, Post };

class THTTPFormRIO : public ISOAPTransport {
  public:
    std::string URL; // the service's address, without the operation's name
    TFormMethod Method = TFormMethod::Post;
    double TimeoutSeconds = 30;
    TSOAPReadLimits Limits;

    // Sends the call's in parameters and fills its result. Raises ESOAPHTTPException for a failed
    // exchange or an HTTP status other than 200, ESOAPError for a parameter that cannot be sent or a
    // response that cannot be read.
    void Invoke(TSOAPCall& call) const override;
};

// The call's in parameters as application/x-www-form-urlencoded text (UTF-8).
std::string FormFields(const TSOAPCall& call);
