#include "HTTPTransport.h"
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {
struct Receiver {
    std::string* body;
    size_t limit;
    bool overflow = false;
};

size_t Receive(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Receiver*>(user);
    const size_t n = size * count;
    if (r->body->size() + n > r->limit) {
        r->overflow = true;
        return 0; // stops the transfer
    }
    r->body->append(data, n);
    return n;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
} // namespace

THTTPRIO::Response THTTPRIO::Post(const std::string& soapAction, const std::string& envelope,
                                  const std::string& charset) const {
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw ESOAPHTTPException("the HTTP client could not be created");
    CURL* c = curl.get();

    curl_slist* headers = nullptr;
    headers = curl_slist_append(headers, ("Content-Type: text/xml; charset=" + charset).c_str());
    headers = curl_slist_append(headers, ("SOAPAction: \"" + soapAction + "\"").c_str());
    headers = curl_slist_append(headers, "Expect:");
    std::unique_ptr<curl_slist, SlistDeleter> headerList(headers);

    Response response;
    Receiver receiver{&response.Body, Limits.MaxBytes};
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(c, CURLOPT_URL, URL.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, envelope.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(envelope.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeoutSeconds * 1000));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &receiver);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    const CURLcode rc = curl_easy_perform(c);
    if (receiver.overflow)
        throw ESOAPHTTPException("the response from " + URL + " is larger than " +
                                 std::to_string(Limits.MaxBytes) + " bytes");
    if (rc == CURLE_OPERATION_TIMEDOUT) throw ESOAPHTTPException("no response from " + URL + " in time");
    if (rc != CURLE_OK)
        throw ESOAPHTTPException("the request to " + URL +
                                 " failed: " + (*error ? error : curl_easy_strerror(rc)));
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.Status);
    char* type = nullptr;
    curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &type);
    if (type) response.ContentType = type;
    return response;
}

void THTTPRIO::Invoke(TSOAPCall& call) const {
    const TOperation& op = call.Operation();
    const std::string charset = SOAPCodec::IsLatin1(op.Encoding) ? "ISO-8859-1" : "utf-8";
    const Response r = Post(op.SOAPAction, SOAPCodec::WriteRequest(call), charset);
    const bool xml = r.ContentType.find("xml") != std::string::npos;
    // A Fault comes with status 500; its envelope is read (and raised) like any response.
    if (r.Status == 200 || (r.Status == 500 && xml)) {
        const size_t at = r.ContentType.find("charset=");
        std::string received = at == std::string::npos ? "" : r.ContentType.substr(at + 8);
        std::erase(received, '"');
        return SOAPCodec::ReadResponse(r.Body, call, Limits, received);
    }
    throw ESOAPHTTPException("HTTP status " + std::to_string(r.Status) + " from " + URL);
}
