/*
 * Runs one HTTP exchange at a time through libcurl and collects the response in memory up to a
 * byte limit. THTTPRIO::Invoke writes the call's envelope, Post sends it with its headers, and
 * HTTPExchange does the transfer and turns transport failures into ESOAPHTTPException. The status
 * is judged afterwards by Invoke, which hands a usable body and its charset to the codec. Messages
 * pass addresses through ShownAddress first, so credentials and form fields stay out of them.
 */
#include "HTTPTransport.h"
#include <algorithm>
#include <cmath>
#include <curl/curl.h>
#include <limits>
#include <memory>
#include <mutex>

namespace {
// State shared between HTTPExchange and the write callback. The body belongs to the caller, and
// overflow records why the callback stopped the transfer.
struct Receiver {
    std::string* body;
    size_t limit;
    bool overflow = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Receiver*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the limit; a response of exactly the
    // limit is accepted.
    if (r->body->size() + n > r->limit) {
        r->overflow = true;
        return 0; // stops the transfer
    }
    r->body->append(data, n);
    return n;
}

// Zero means no time-out at all to libcurl, and so would a fraction of a millisecond cut to zero.
long TimeoutMilliseconds(double seconds) {
    // Written as a negated comparison so that NaN is refused along with zero and negative values.
    if (!(seconds > 0) || !std::isfinite(seconds))
        throw ESOAPHTTPException("the time-out must be a positive number of seconds");
    // Rounding up turns 0.0004 seconds into 1 ms rather than 0. The cap, about 24.8 days, keeps
    // the value within a 32-bit long.
    return static_cast<long>(
        std::ceil(std::min(seconds * 1000, double(std::numeric_limits<int32_t>::max()))));
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
} // namespace

// Each call uses a handle of its own, so no options or connection carry over from an earlier
// exchange. The unique_ptrs release the handle and the header list on the throwing paths too.
THTTPRIO::Response HTTPExchange(const std::string& url, const std::vector<std::string>& headerLines,
                                const std::string* postBody, double timeoutSeconds, size_t maxBytes) {
    static std::once_flag init;
    // libcurl's global set-up must come before the first handle; call_once makes concurrent first
    // callers wait for it.
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw ESOAPHTTPException("the HTTP client could not be created");
    CURL* c = curl.get();

    curl_slist* headers = nullptr;
    for (const auto& h : headerLines)
        headers = curl_slist_append(headers, h.c_str());
    // A header name without a value removes the header libcurl would add itself. Otherwise a
    // larger POST could wait for a "100 Continue" before sending its body.
    headers = curl_slist_append(headers, "Expect:");
    // libcurl keeps a pointer to the list and does not copy it, so the list must live until the
    // transfer is over.
    std::unique_ptr<curl_slist, SlistDeleter> headerList(headers);

    THTTPRIO::Response response;
    Receiver receiver{&response.Body, maxBytes};
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // Other schemes that libcurl may support, such as file, are refused.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    if (postBody) {
        curl_easy_setopt(c, CURLOPT_POST, 1L);
        // libcurl does not copy this data, so the caller's string must stay unchanged until the
        // transfer ends. The explicit size below lets it contain zero bytes.
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, postBody->data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody->size()));
    }
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, TimeoutMilliseconds(timeoutSeconds));
    // Keeps libcurl from using signals for time-outs, which do not suit a process with several
    // threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode rc = curl_easy_perform(c);
    const std::string shown = ShownAddress(url);
    // Must come before the check of rc: a stopped callback also makes libcurl report an error, and
    // the message would then speak of a failed write instead of the size.
    if (receiver.overflow)
        throw ESOAPHTTPException("the response from " + shown + " is larger than " +
                                 std::to_string(maxBytes) + " bytes");
    if (rc == CURLE_OPERATION_TIMEDOUT) throw ESOAPHTTPException("no response from " + shown + " in time");
    if (rc != CURLE_OK)
        throw ESOAPHTTPException("the request to " + shown +
                                 " failed: " + (*error ? error : curl_easy_strerror(rc)));
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.Status);
    char* type = nullptr;
    // The text belongs to the curl handle, so it is copied before the handle goes. It stays null
    // when the response has no Content-Type.
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
    if (type) response.ContentType = type;
    return response;
}

std::string ShownAddress(std::string_view url) {
    std::string_view shown = url.substr(0, url.find_first_of("?#"));
    const size_t authority = shown.find("://");
    const size_t from = authority == std::string_view::npos ? 0 : authority + 3;
    const size_t path = shown.find('/', from);
    const size_t at = shown.substr(0, path).rfind('@');
    if (at == std::string_view::npos || at < from) return std::string(shown);
    return std::string(shown.substr(0, from)) + std::string(shown.substr(at + 1));
}

std::string ResponseCharset(const std::string& contentType) {
    const size_t at = contentType.find("charset=");
    std::string charset = at == std::string::npos ? "" : contentType.substr(at + 8);
    // The value may be quoted: charset="utf-8" gives utf-8.
    std::erase(charset, '"');
    return charset;
}

// SOAP 1.1 puts the action in quotes, so an empty action is still sent as a pair of quotes.
THTTPRIO::Response THTTPRIO::Post(const std::string& soapAction, const std::string& envelope,
                                  const std::string& charset) const {
    return HTTPExchange(URL,
                        {"Content-Type: text/xml; charset=" + charset, "SOAPAction: \"" + soapAction + "\""},
                        &envelope, TimeoutSeconds, Limits.MaxBytes);
}

void THTTPRIO::Invoke(TSOAPCall& call) const {
    const TOperation& op = call.Operation();
    const std::string charset = SOAPCodec::IsLatin1(op.Encoding) ? "ISO-8859-1" : "utf-8";
    const Response r = Post(op.SOAPAction, SOAPCodec::WriteRequest(call), charset);
    // Tells a Fault from a server's own error page: a 500 with text/html ends in the HTTP
    // exception below, while text/xml and application/soap+xml go to the codec.
    const bool xml = r.ContentType.find("xml") != std::string::npos;
    // A Fault comes with status 500; its envelope is read (and raised) like any response.
    if (r.Status == 200 || (r.Status == 500 && xml)) {
        return SOAPCodec::ReadResponse(r.Body, call, Limits, ResponseCharset(r.ContentType));
    }
    throw ESOAPHTTPException("HTTP status " + std::to_string(r.Status) + " from " + ShownAddress(URL));
}
