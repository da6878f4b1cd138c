#pragma once
// The requests and answers of the web screen's HTTP server, and the reading of a request head.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct THttpRequest {
    std::string Method, Path, Query; // the target split at '?', undecoded
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    size_t ContentLength = 0;

    // The first header of that name (names compared without case), or empty.
    std::string Header(std::string_view name) const;
    // The first query parameter of that name, %-decoded, or empty.
    std::string Param(std::string_view name) const;
};

struct THttpResponse {
    int Status = 200;
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;

    void SetHeader(std::string name, std::string value);
    void SetContent(std::string body, std::string contentType);
    // The whole answer as sent: status line, headers with Content-Length and Connection: close.
    std::string Serialized() const;
};

// The request line and headers of `head` (up to and without the empty line that ends it). Nothing
// when it is not an HTTP/1.x request, a header line is malformed, or the body is not given by one
// plain Content-Length (chunked bodies are not taken).
std::optional<THttpRequest> ParseRequestHead(std::string_view head);

// Where the head of `bytes` ends: the index just past its empty line, or npos while it has not come.
size_t RequestHeadEnd(std::string_view bytes);
