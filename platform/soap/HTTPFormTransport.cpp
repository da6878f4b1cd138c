/*
 * Sends a call over plain HTTP by turning its in parameters into one string of encoded form
 * fields. The string goes into the query for a GET or into the body for a POST, and a 200 response
 * is read back into the same call. The fields are built before the exchange starts, so a parameter
 * that cannot be sent raises before anything reaches the server.
 */
#include "HTTPFormTransport.h"
#include "ScalarText.h"

namespace {
void AppendEncoded(std::string& out, std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    // The unsigned type keeps bytes above 127 positive, as isalnum and the table index below both
    // need.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // A space becomes %20, and a two-byte UTF-8 character becomes two escapes, since the
            // loop works on bytes.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}
} // namespace

std::string FormFields(const TSOAPCall& call) {
    const TOperation& op = call.Operation();
    std::string out, value;
    for (size_t i = 0; i < op.Params.size(); ++i) {
        const TOperationPart& p = op.Params[i];
        // Skipped before the kind check, so an out parameter may have a type that form fields
        // cannot carry.
        if (p.Direction == TParamDirection::Out) continue;
        const TXSKind kind = p.Type.Kind;
        if (kind == TXSKind::Object || kind == TXSKind::Array || kind == TXSKind::AnyType ||
            kind == TXSKind::SchemaRef || kind == TXSKind::Decimal || kind == TXSKind::DateTime ||
            kind == TXSKind::Enum || kind == TXSKind::Base64)
            throw ESOAPError("parameter '" + p.Name + "' of " + op.Name + " cannot travel as a form field");
        value.clear();
        // The index counts positions in op.Params, skipped out parameters included.
        AppendScalar(value, kind, call.SentStorage(static_cast<int>(i)));
        if (!out.empty()) out += '&';
        AppendEncoded(out, p.Name);
        out += '=';
        AppendEncoded(out, value);
    }
    return out;
}

void THTTPFormRIO::Invoke(TSOAPCall& call) const {
    const TOperation& op = call.Operation();
    const std::string fields = FormFields(call);
    std::string url = URL + "/" + op.Name;
    THTTPRIO::Response r;
    if (Method == TFormMethod::Get) {
        // Without fields the address stays free of a bare "?".
        if (!fields.empty()) url += "?" + fields;
        r = HTTPExchange(url, {}, nullptr, TimeoutSeconds, Limits.MaxBytes);
    } else {
        r = HTTPExchange(url, {"Content-Type: application/x-www-form-urlencoded"}, &fields, TimeoutSeconds,
                         Limits.MaxBytes);
    }
    if (r.Status != 200)
        throw ESOAPHTTPException("HTTP status " + std::to_string(r.Status) + " from " + ShownAddress(url));
    SOAPCodec::ReadPlainResult(r.Body, call, Limits, ResponseCharset(r.ContentType));
}
