#include "WebServer.h"
#include "StaticFiles.h"
#include "WebAccess.h"
#include <atomic>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

struct TWebServer::Impl {
    httplib::Server server;
};

namespace {
constexpr auto kLongPoll = std::chrono::seconds(20);

void NoStore(httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "no-referrer");
    res.set_header("Content-Security-Policy",
                   "default-src 'self'; img-src 'self'; style-src 'self'; script-src 'self'; "
                   "frame-ancestors 'none'; form-action 'none'");
}

void Refuse(httplib::Response& res, int status, const char* why) {
    res.status = status;
    NoStore(res);
    res.set_content(why, "text/plain; charset=utf-8");
}
} // namespace

TWebServer::TWebServer(TStateBoard& board, int port)
    : impl_(std::make_unique<Impl>()), token_(NewAccessToken()) {
    httplib::Server& s = impl_->server;
    // Long polls hold a thread each; two tabs with their keep-alive connections fit easily.
    s.new_task_queue = [] { return new httplib::ThreadPool(32); };
    s.set_keep_alive_timeout(2);
    // Answers are small and wanted at once: no waiting for the peer's acknowledgement to send them.
    s.set_tcp_nodelay(true);
    s.set_payload_max_length(kMaxInputBytes);

    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!LoopbackHost(req.get_header_value("Host"), port_) ||
            !SameOrigin(req.get_header_value("Origin"), port_)) {
            Refuse(res, 403, "forbidden");
            return httplib::Server::HandlerResponse::Handled;
        }
        const std::string fromQuery = req.get_param_value("token");
        const bool queryOk = !fromQuery.empty() && SameSecret(fromQuery, token_);
        if (!queryOk &&
            !SameSecret(CookieValue(req.get_header_value("Cookie"), TokenCookieName(port_)), token_)) {
            Refuse(res, 403, "forbidden");
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!queryOk) return httplib::Server::HandlerResponse::Unhandled;
        res.set_header("Set-Cookie", TokenCookie(port_, token_));
        if (req.method != "GET" || req.path != "/") return httplib::Server::HandlerResponse::Unhandled;
        // The page itself comes without the token in its address (history, bookmarks, screenshots).
        NoStore(res);
        res.set_redirect("/", 303);
        return httplib::Server::HandlerResponse::Handled;
    });

    auto page = [](const httplib::Request& req, httplib::Response& res) {
        const TStaticFile* f = FindStaticFile(req.path);
        if (!f) return Refuse(res, 404, "not found");
        NoStore(res);
        res.set_content(f->Bytes.data(), f->Bytes.size(), std::string(f->ContentType).c_str());
    };
    s.Get("/", page);
    s.Get("/index.html", page);
    s.Get("/app.js", page);
    s.Get("/app.css", page);
    s.Get("/favicon.ico", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });

    s.Get("/state", [&board](const httplib::Request& req, httplib::Response& res) {
        uint64_t since = 0;
        try {
            since = std::stoull(req.get_param_value("since"));
        } catch (const std::exception&) {
            since = 0; // no or a bad version: the current state at once
        }
        NoStore(res);
        res.set_content(board.WaitForState(since, since ? std::chrono::milliseconds(kLongPoll)
                                                        : std::chrono::milliseconds(0)),
                        "application/json");
    });

    s.Get(R"(/file/([A-Za-z0-9-]{1,64}))", [&board](const httplib::Request& req, httplib::Response& res) {
        const std::optional<TServedFile> f = board.File(req.matches[1]);
        if (!f) return Refuse(res, 404, "not found");
        NoStore(res);
        if (!f->DownloadName.empty())
            res.set_header("Content-Disposition", "attachment; filename=\"" + f->DownloadName + "\"");
        res.set_content(f->Bytes->data(), f->Bytes->size(), f->ContentType.c_str());
    });

    s.Post("/input", [&board](const httplib::Request& req, httplib::Response& res) {
        if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0)
            return Refuse(res, 415, "JSON only");
        // Inputs are flat; a deeply nested text would only make the parser and the printer recurse.
        if (JsonNesting(req.body) > kMaxInputNesting) return Refuse(res, 400, "nested too deeply");
        const nlohmann::json input = nlohmann::json::parse(req.body, nullptr, false);
        if (!input.is_object() || !input.contains("action")) return Refuse(res, 400, "not an input");
        if (!board.PushInput(input.dump())) return Refuse(res, 503, "busy");
        res.status = 202;
        NoStore(res);
        res.set_content("{}", "application/json");
    });

    port_ = port == 0 ? s.bind_to_any_port("127.0.0.1") : (s.bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    // Stopping a server whose loop has not begun yet would leave the loop running for ever: the
    // constructor returns once the loop runs (or has ended).
    auto ended = std::make_shared<std::atomic<bool>>(false);
    listener_ = std::thread([this, ended] {
        impl_->server.listen_after_bind();
        *ended = true;
    });
    while (!impl_->server.is_running() && !*ended)
        std::this_thread::yield();
    boardForStop_ = &board;
}

TWebServer::~TWebServer() {
    Stop();
}

std::string TWebServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/?token=" + token_;
}

void TWebServer::Stop() {
    if (boardForStop_) boardForStop_->RequestStop(); // ends the long polls
    impl_->server.stop();
    if (listener_.joinable()) listener_.join();
}
