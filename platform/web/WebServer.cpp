/*
 * Turns HTTP requests into calls on the state board and sends back what the board answers. A
 * request meets two lambdas made in the constructor: admit judges its head, then handle picks a
 * helper by method and path. The helpers hold no state of their own; waiting, queueing and file
 * lookup happen in the board, which therefore has to outlive the server. Stopping goes the same
 * way round: the board first, then the listener.
 */
#include "WebServer.h"
#include "HttpServer.h"
#include "StaticFiles.h"
#include "WebAccess.h"
#include <nlohmann/json.hpp>
#include <regex>

namespace {
// The longest wait for a change; a poll with since=0 does not use it.
constexpr auto kLongPoll = std::chrono::seconds(20);

void NoStore(THttpResponse& res) {
    res.SetHeader("Cache-Control", "no-store");
    res.SetHeader("X-Content-Type-Options", "nosniff");
    res.SetHeader("Referrer-Policy", "no-referrer");
    // Pictures and offered files reach the page as blobs: it fetches them with the token.
    res.SetHeader("Content-Security-Policy",
                  "default-src 'self'; img-src 'self' blob:; style-src 'self'; script-src 'self'; "
                  "frame-ancestors 'none'; form-action 'none'");
}

// Clears the response first, so a refusal carries no header or body set earlier.
void Refuse(THttpResponse& res, int status, const char* why) {
    res = {};
    res.Status = status;
    NoStore(res);
    res.SetContent(why, "text/plain; charset=utf-8");
}

// What needs no token. Only GET counts: a POST to /app.js needs the token and then ends in the
// router's 404.
bool PageFile(const THttpRequest& req) {
    return req.Method == "GET" && (req.Path == "/favicon.ico" || FindStaticFile(req.Path) != nullptr);
}

void ServeState(TStateBoard& board, const THttpRequest& req, THttpResponse& res) {
    uint64_t since = 0;
    // stoull throws on an empty or non-numeric text and on one out of range; "12x" still reads as
    // 12.
    try {
        since = std::stoull(req.Param("since"));
    } catch (const std::exception&) {
        since = 0; // no or a bad version: the current state at once
    }
    NoStore(res);
    // since=7 may be held up to 20 seconds while the version stays 7; since=0 never waits.
    res.SetContent(board.WaitForState(since, since ? std::chrono::milliseconds(kLongPoll)
                                                   : std::chrono::milliseconds(0)),
                   "application/json");
}

void ServeFile(TStateBoard& board, const std::string& id, THttpResponse& res) {
    // The local copy shares ownership of the bytes, so they stay valid if a new screen drops the
    // file meanwhile.
    const std::optional<TServedFile> f = board.File(id);
    if (!f) return Refuse(res, 404, "not found");
    NoStore(res);
    if (!f->DownloadName.empty())
        res.SetHeader("Content-Disposition", "attachment; filename=\"" + f->DownloadName + "\"");
    res.SetContent(*f->Bytes, f->ContentType);
}

void TakeInput(TStateBoard& board, const THttpRequest& req, THttpResponse& res) {
    // A prefix match, so "application/json; charset=utf-8" passes too.
    if (req.Header("Content-Type").rfind("application/json", 0) != 0) return Refuse(res, 415, "JSON only");
    // Inputs are flat; a deeply nested text would only make the parser and the printer recurse.
    if (JsonNesting(req.Body) > TWebServer::kMaxInputNesting) return Refuse(res, 400, "nested too deeply");
    // With false as third argument a syntax error gives a discarded value instead of an exception;
    // it is no object, so it ends in the 400 below.
    const nlohmann::json input = nlohmann::json::parse(req.Body, nullptr, false);
    if (!input.is_object() || !input.contains("action")) return Refuse(res, 400, "not an input");
    // 0 means not queued, because the queue is full or the board is stopping.
    const uint64_t ticket = board.PushInput(input.dump());
    if (!ticket) return Refuse(res, 503, "busy");
    res.Status = 202;
    NoStore(res);
    res.SetContent("{\"ticket\":" + std::to_string(ticket) + "}", "application/json");
}
} // namespace

TWebServer::TWebServer(TStateBoard& board, int port) : board_(board), token_(NewAccessToken()) {
    THttpServer::TLimits limits;
    limits.MaxBody = kMaxInputBytes;

    // Judged on the head alone, before any body is read.
    auto admit = [this](const THttpRequest& req, THttpResponse& res) {
        // Comes before the page files are let through, so a foreign Host or Origin gets not even
        // those.
        if (!LoopbackHost(req.Header("Host"), port_) || !SameOrigin(req.Header("Origin"), port_)) {
            Refuse(res, 403, "forbidden");
            return false;
        }
        if (PageFile(req)) return true;
        const std::string token = req.Header(kTokenHeader);
        // The empty case needs its own test: SameSecret holds two empty texts to be equal.
        if (token.empty() || !SameSecret(token, token_)) {
            Refuse(res, 403, "forbidden");
            return false;
        }
        return true;
    };

    auto handle = [this](const THttpRequest& req, THttpResponse& res) {
        // regex_match must cover the whole path, so an id with a slash, a dot or more than 64
        // characters never reaches the board.
        static const std::regex fileId("/file/([A-Za-z0-9-]{1,64})");
        std::smatch match;
        if (req.Method == "GET" && req.Path == "/favicon.ico") {
            res.Status = 204;
        } else if (const TStaticFile* f = req.Method == "GET" ? FindStaticFile(req.Path) : nullptr) {
            NoStore(res);
            res.SetContent(std::string(f->Bytes), std::string(f->ContentType));
        } else if (req.Method == "GET" && req.Path == "/state") {
            ServeState(board_, req, res);
        } else if (req.Method == "GET" && std::regex_match(req.Path, match, fileId)) {
            ServeFile(board_, match[1], res);
        } else if (req.Method == "POST" && req.Path == "/input") {
            TakeInput(board_, req, res);
        } else {
            Refuse(res, 404, "not found");
        }
    };

    http_ = std::make_unique<THttpServer>(port, limits, admit, handle);
    // With port 0 the system chooses; Url and the Host and Origin checks need the real number.
    port_ = http_->Port();
}

// Stop may have run already, so what it calls has to bear a second call.
TWebServer::~TWebServer() {
    Stop();
}

std::string TWebServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + token_;
}

void TWebServer::Stop() {
    // Has to precede http_->Stop(): a worker may be held in WaitForState for up to 20 seconds.
    board_.RequestStop(); // ends the long polls
    http_->Stop();
}
