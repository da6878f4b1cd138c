#pragma once
// The HTTP side of the web screen: listens on 127.0.0.1 only, refuses with 403 every request that
// lacks the access token (in the query or its cookie) or names another host, serves the page's
// compiled-in files, the screen state (long-polled: an answer as soon as it changes), the files the
// screen names, and takes the user's input as bounded JSON POSTs. It touches nothing but the board.
//
//   GET  /  /app.js  /app.css          the page
//   GET  /state?since=N                {"version":..,"busy":..,"screen":..} once the version is not N
//   GET  /file/ID                      a picture or an offered file of the current screen
//   POST /input                        one input (InputDispatch.h); 202, or 503 when the queue is full
#include "StateBoard.h"
#include <memory>
#include <string>
#include <thread>

class TWebServer {
  public:
    static constexpr size_t kMaxInputBytes = 16 * 1024;
    static constexpr int kMaxInputNesting = 8;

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
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string token_;
    int port_ = 0;
    std::thread listener_;
    TStateBoard* boardForStop_ = nullptr;
};
