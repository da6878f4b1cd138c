/*
 * Reads an HTTP request head into its parts and turns an answer into the bytes to send.
 * RequestHeadEnd finds where a head stops in received bytes, and ParseRequestHead then splits that
 * head into method, path, query and headers, or refuses it. Parsing works on views into the
 * caller's buffer, but what the request keeps is copied. The query stays undecoded until Param
 * looks up a name in it.
 */
#include "HttpMessage.h"
#include <algorithm>
#include <cctype>
#include <charconv>

namespace {
bool SameName(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter because tolower is undefined for the negative values a plain char can hold.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return is dropped at the end only, so lines cut at '\n' read the same with
    // either line ending.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%41" becomes 4 * 16 + 1 = 65, the letter A. A percent sign without two hex digits after it
// stays as it is, so "100%" comes out unchanged.
std::string Decoded(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

const char* Reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 202:
        return "Accepted";
    case 204:
        return "No Content";
    case 303:
        return "See Other";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 411:
        return "Length Required";
    case 413:
        return "Payload Too Large";
    case 415:
        return "Unsupported Media Type";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        // An unlisted code still gets a complete status line, such as "HTTP/1.1 301 Status".
        return "Status";
    }
}
} // namespace

std::string THttpRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : Headers)
        if (SameName(n, name)) return v;
    return {};
}

std::string THttpRequest::Param(std::string_view name) const {
    std::string_view q = Query;
    while (!q.empty()) {
        // Only the first '=' of a pair splits it, so "q=a=b" gives "a=b" for q. Pairs are cut
        // before decoding, so an encoded '&' or '=' stays part of its name or value. A name
        // without '=' gives an empty value, the same as a missing one.
        const size_t amp = q.find('&');
        const std::string_view pair = q.substr(0, amp);
        q = amp == std::string_view::npos ? std::string_view{} : q.substr(amp + 1);
        const size_t eq = pair.find('=');
        if (Decoded(pair.substr(0, eq)) == name)
            return eq == std::string_view::npos ? std::string{} : Decoded(pair.substr(eq + 1));
    }
    return {};
}

void THttpResponse::SetHeader(std::string name, std::string value) {
    for (auto& [n, v] : Headers)
        if (SameName(n, name)) {
            // The first spelling of the name and its place in the list stay; just the value
            // changes.
            v = std::move(value);
            return;
        }
    Headers.emplace_back(std::move(name), std::move(value));
}

void THttpResponse::SetContent(std::string body, std::string contentType) {
    Body = std::move(body);
    SetHeader("Content-Type", std::move(contentType));
}

std::string THttpResponse::Serialized() const {
    std::string out = "HTTP/1.1 " + std::to_string(Status) + " " + Reason(Status) + "\r\n";
    for (const auto& [n, v] : Headers)
        out += n + ": " + v + "\r\n";
    // These two headers are added here from the body's real size, so callers must not put them in
    // Headers, or they would be sent twice.
    out += "Content-Length: " + std::to_string(Body.size()) + "\r\nConnection: close\r\n\r\n";
    out += Body;
    return out;
}

size_t RequestHeadEnd(std::string_view bytes) {
    const size_t crlf = bytes.find("\r\n\r\n");
    const size_t lf = bytes.find("\n\n");
    if (crlf == std::string_view::npos && lf == std::string_view::npos) return std::string_view::npos;
    // The earlier ending wins, since a body that follows may hold an empty line of the other kind.
    // For "GET / HTTP/1.1" with CRLF endings the match is at 14 and the result is 18.
    if (crlf != std::string_view::npos && (lf == std::string_view::npos || crlf < lf)) return crlf + 4;
    return lf + 2;
}

std::optional<THttpRequest> ParseRequestHead(std::string_view head) {
    THttpRequest r;
    size_t lineEnd = head.find('\n');
    const std::string_view requestLine = Trimmed(head.substr(0, lineEnd));
    const size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
    // Equal positions mean a single space, so one of the three parts is missing. Further spaces
    // fall into the target, as the split is at the first and last one.
    if (sp1 == std::string_view::npos || sp1 == sp2) return std::nullopt;
    r.Method = std::string(requestLine.substr(0, sp1));
    const std::string_view target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
    const std::string_view version = requestLine.substr(sp2 + 1);
    if (version != "HTTP/1.1" && version != "HTTP/1.0") return std::nullopt;
    if (target.empty() || target.front() != '/') return std::nullopt;
    const size_t q = target.find('?');
    r.Path = std::string(target.substr(0, q));
    if (q != std::string_view::npos) r.Query = std::string(target.substr(q + 1));

    bool lengthSeen = false;
    while (lineEnd != std::string_view::npos && lineEnd + 1 < head.size()) {
        const size_t start = lineEnd + 1;
        lineEnd = head.find('\n', start);
        const std::string_view line =
            Trimmed(head.substr(start, lineEnd == std::string_view::npos ? head.npos : lineEnd - start));
        if (line.empty()) break;
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0 || line.front() == ' ') return std::nullopt;
        const std::string_view name = line.substr(0, colon), value = Trimmed(line.substr(colon + 1));
        // Skipping this header would leave ContentLength at 0, and the request would pass as one
        // without a body.
        if (SameName(name, "Transfer-Encoding")) return std::nullopt;
        if (SameName(name, "Content-Length")) {
            size_t length = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            // The whole value must be digits: "12abc" stops early, "-1" and an empty value do not
            // parse, and a number too big for size_t reports an error. A second Content-Length is
            // refused even when it repeats the first.
            if (lengthSeen || error != std::errc{} || end != value.data() + value.size()) return std::nullopt;
            lengthSeen = true;
            r.ContentLength = length;
        }
        r.Headers.emplace_back(std::string(name), std::string(value));
    }
    return r;
}
