#pragma once
// The web screen's HTTP server, on the loopback address. One connection carries one request
// (answers say Connection: close), so every request passes the same guard:
// - a connection waits for its request head in one polling thread, not in a worker: the whole head
//   must come within a time limit, and only so many connections may wait at once (a new one pushes
//   out the one waiting longest). Every peer is this machine, so the cap counts connections, not
//   addresses; a browser sends a head in one piece and is never the one pushed out for long;
// - the head is judged (`admit`) before the body is read, so a refused request costs nothing more;
// - bodies are bounded in size and in the time they take to come.
// Handlers run on a fixed set of worker threads (a long poll holds one while it waits).
#include "HttpMessage.h"
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class THttpServer {
  public:
    struct TLimits {
        size_t MaxWaitingHeads = 64;
        std::chrono::milliseconds HeadTime{5000}; // from the connection to its head's last byte
        std::chrono::milliseconds BodyTime{5000};
        std::chrono::milliseconds WriteTime{10000};
        size_t MaxBody = 16 * 1024;
        size_t Workers = 16;
        size_t MaxQueued = 256; // heads read and waiting for a worker
    };
    static constexpr size_t kMaxHead = 8192;

    // Decides on a request from its head alone: true to go on, false with `res` filled as the answer.
    using TAdmit = std::function<bool(const THttpRequest&, THttpResponse&)>;
    using THandler = std::function<void(const THttpRequest&, THttpResponse&)>;

    // Listens on 127.0.0.1:port (0: a free port) and serves at once; raises when it cannot bind.
    THttpServer(int port, TLimits limits, TAdmit admit, THandler handler);
    ~THttpServer(); // stops
    THttpServer(const THttpServer&) = delete;
    THttpServer& operator=(const THttpServer&) = delete;

    int Port() const { return port_; }
    // Stops taking connections, ends the waiting ones and joins every thread (handlers that are
    // running finish first).
    void Stop();

  private:
    void AcceptLoop();
    void WorkLoop();
    void Serve(int fd);
    void Queue(int fd);

    const TLimits limits_;
    const TAdmit admit_;
    const THandler handler_;
    int listen_ = -1, wake_ = -1, port_ = 0;
    bool stopping_ = false; // under lock_
    std::mutex lock_;
    std::condition_variable ready_;
    std::deque<int> queued_; // under lock_
    std::thread acceptor_;
    std::vector<std::thread> workers_;
};
