#pragma once
// The HTTP side of the web screen: listens on 127.0.0.1 only and serves the page's compiled-in
// files to anyone on this machine, but the screen itself only to the page that holds the access
// token: the state (long-polled: an answer as soon as it changes), the files the screen names and
// the user's input (bounded JSON POSTs) need the token in the X-Karvo-Token header. A request that
// names another host, or comes from another site's page, is refused with 403. It touches nothing
// but the board.
//
//   GET  /  /app.js  /app.css          the page (it takes the token from its address, ?token=)
//   GET  /state?since=N                {"version":..,"busy":..,"screen":..} once the version is not N
//   GET  /file/ID                      a picture or an offered file of the current screen
//   POST /input                        one input (InputDispatch.h); 202, or 503 when the queue is full
#include "StateBoard.h"
#include <memory>
#include <string>

class THttpServer;

class TWebServer {
  public:
    static constexpr size_t kMaxInputBytes = 16 * 1024;
    static constexpr int kMaxInputNesting = 8;
    static constexpr const char* kTokenHeader = "X-Karvo-Token";

    // Binds 127.0.0.1:port (0: a free port) with a new random token; raises when it cannot.
    TWebServer(TStateBoard& board, int port);
    ~TWebServer(); // stops and joins
    TWebServer(const TWebServer&) = delete;
    TWebServer& operator=(const TWebServer&) = delete;

    int Port() const { return port_; }
    const std::string& Token() const { return token_; }
    // http://127.0.0.1:PORT/?token=...
    std::string Url() const;
    // Ends the long polls and stops listening (the board is told to stop as well).
    void Stop();

  private:
    TStateBoard& board_;
    std::string token_;
    int port_ = 0;
    std::unique_ptr<THttpServer> http_;
};
