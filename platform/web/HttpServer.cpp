/*
 * Accepts connections on one thread and serves them on a set of workers. The accepting thread
 * peeks at each new connection until its head is complete, then hands the descriptor over through
 * queued_, which lock_ guards. A worker reads the head, asks admit_, reads the body, calls
 * handler_ and sends the answer. Whoever holds a descriptor at the moment must close it or pass it
 * on. Stop sets stopping_, wakes both kinds of thread and joins them before it closes the shared
 * descriptors.
 */
#include "HttpServer.h"
#include <algorithm>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <stdexcept>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

int MillisecondsUntil(Clock::time_point t) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
    // A passed deadline gives 0, never a negative number, which poll would take as waiting without
    // end. With 70 seconds left the result is 60000.
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Until more than `count` bytes wait, poll does not call the socket readable: a peeked, partial
// head stays in place, and without this the wait for its rest would spin.
void WakeAbove(int fd, int count) {
    const int lowat = count + 1;
    setsockopt(fd, SOL_SOCKET, SO_RCVLOWAT, &lowat, sizeof lowat);
}

// Waits for `events` on `fd` until `deadline`; false on time-out or error.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int ready = poll(&p, 1, MillisecondsUntil(deadline));
        if (ready > 0) return true;
        // After a signal the loop computes the remaining time afresh, so interruptions do not
        // lengthen the wait.
        if (ready == 0 || errno != EINTR) return false;
    }
}

bool SendAll(int fd, std::string_view bytes, Clock::time_point deadline) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the process.
        const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            bytes.remove_prefix(static_cast<size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!WaitFor(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// One deadline covers the whole read, so pieces that trickle in do not renew it. A size of 0
// succeeds without touching the socket, and a peer that closes early makes it fail.
bool ReceiveAll(int fd, char* into, size_t size, Clock::time_point deadline) {
    size_t got = 0;
    while (got < size) {
        const ssize_t n = recv(fd, into + got, size - got, MSG_DONTWAIT);
        if (n > 0) {
            got += static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (!WaitFor(fd, POLLIN, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

// Answers with `status` and nothing more, as well as the peer will take it.
void AnswerBriefly(int fd, int status) {
    THttpResponse res;
    res.Status = status;
    // The accepting thread calls this too, so the time is short: a peer that does not read holds
    // up the other connections only briefly.
    SendAll(fd, res.Serialized(), Clock::now() + std::chrono::milliseconds(100));
}

// Ends the connection so that the answer reaches the peer: closing with unread bytes (the body of a
// refused request) would reset it and could discard the answer on the peer's side.
void Finish(int fd) {
    shutdown(fd, SHUT_WR);
    const auto deadline = Clock::now() + std::chrono::milliseconds(200);
    char sink[4096];
    size_t drained = 0;
    // Draining ends after 64 KiB or 200 ms, so a peer that keeps sending cannot hold the worker.
    while (drained < 64 * 1024 && WaitFor(fd, POLLIN, deadline)) {
        const ssize_t n = recv(fd, sink, sizeof sink, MSG_DONTWAIT);
        if (n <= 0 && !(n < 0 && (errno == EAGAIN || errno == EINTR))) break;
        if (n > 0) drained += static_cast<size_t>(n);
    }
    close(fd);
}
} // namespace

THttpServer::THttpServer(int port, TLimits limits, TAdmit admit, THandler handler)
    : limits_(limits), admit_(std::move(admit)), handler_(std::move(handler)) {
    listen_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const int one = 1;
    setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (listen_ < 0 || bind(listen_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listen_, 128) != 0 ||
        getsockname(listen_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // The destructor does not run when a constructor throws, so the socket is closed here.
        if (listen_ >= 0) close(listen_);
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    // With port 0 the system picks the port, and getsockname has written the real one into
    // address.
    port_ = ntohs(address.sin_port);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // Threads start last, since they use listen_ and wake_ at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
    for (size_t i = 0; i < limits_.Workers; ++i)
        workers_.emplace_back([this] { WorkLoop(); });
}

THttpServer::~THttpServer() {
    Stop();
}

// Must not be called from a handler, as its worker would then join itself. A later call, such as
// the destructor's after an explicit Stop, finds the acceptor joined and returns.
void THttpServer::Stop() {
    {
        std::lock_guard hold(lock_);
        if (stopping_ && !acceptor_.joinable()) return;
        stopping_ = true;
    }
    const uint64_t one = 1;
    // The accepting thread sleeps in poll and the workers on ready_, so each needs its own
    // wake-up.
    [[maybe_unused]] const ssize_t n = write(wake_, &one, sizeof one);
    ready_.notify_all();
    if (acceptor_.joinable()) acceptor_.join();
    for (std::thread& w : workers_)
        if (w.joinable()) w.join();
    workers_.clear();
    if (listen_ >= 0) close(listen_);
    if (wake_ >= 0) close(wake_);
    listen_ = wake_ = -1;
}

void THttpServer::Queue(int fd) {
    {
        std::lock_guard hold(lock_);
        if (queued_.size() < limits_.MaxQueued) {
            queued_.push_back(fd);
            ready_.notify_one();
            return;
        }
    }
    // Sent after the lock is released, so a slow peer does not keep workers from the queue.
    AnswerBriefly(fd, 503);
    close(fd);
}

void THttpServer::AcceptLoop() {
    struct Waiting {
        int Fd;
        Clock::time_point Deadline;
    };
    std::deque<Waiting> waiting; // oldest first
    std::vector<pollfd> fds;
    for (;;) {
        // The list is rebuilt on each pass: slots 0 and 1 are fixed, and waiting[i] sits at fds[i
        // + 2].
        fds.assign({{listen_, POLLIN, 0}, {wake_, POLLIN, 0}});
        int timeout = -1;
        for (const Waiting& w : waiting) {
            fds.push_back({w.Fd, POLLIN, 0});
            const int left = MillisecondsUntil(w.Deadline);
            // The nearest deadline sets the sleep: 3000 and 1200 ms left give 1200. With nobody
            // waiting it stays -1 and poll sleeps until something happens.
            timeout = timeout < 0 ? left : std::min(timeout, left);
        }
        if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR) break;
        {
            std::lock_guard hold(lock_);
            if (stopping_) break;
        }

        std::deque<Waiting> still;
        for (size_t i = 0; i < waiting.size(); ++i) {
            const Waiting& w = waiting[i];
            if (fds[i + 2].revents != 0) {
                char head[kMaxHead];
                const ssize_t n = recv(w.Fd, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
                if (n > 0 && RequestHeadEnd({head, static_cast<size_t>(n)}) != std::string_view::npos) {
                    // Puts the threshold back to one byte. If it stayed at 301 after a 300-byte
                    // peek, a worker waiting for a 20-byte body would not be woken by it.
                    WakeAbove(w.Fd, 0);
                    Queue(w.Fd);
                    continue;
                }
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                    close(w.Fd);
                    continue;
                }
                // The buffer is full and no end was found. This comes after the test for a
                // complete head, so a head of exactly kMaxHead bytes still passes.
                if (n == static_cast<ssize_t>(sizeof head)) {
                    AnswerBriefly(w.Fd, 431);
                    close(w.Fd);
                    continue;
                }
                if (n > 0) WakeAbove(w.Fd, static_cast<int>(n));
            }
            // Checked even when bytes have just arrived, so a head sent drop by drop still runs
            // out of time.
            if (Clock::now() >= w.Deadline) {
                AnswerBriefly(w.Fd, 408);
                close(w.Fd);
                continue;
            }
            still.push_back(w);
        }
        waiting.swap(still);

        // New connections join after the scan above, which needs waiting to match the slots of
        // this pass.
        if (fds[0].revents & POLLIN) {
            for (;;) {
                const int fd = accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) break;
                // Answers are small and wanted at once: no waiting for the peer's acknowledgement.
                const int one = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                if (waiting.size() >= limits_.MaxWaitingHeads) {
                    close(waiting.front().Fd);
                    waiting.pop_front();
                }
                waiting.push_back({fd, Clock::now() + limits_.HeadTime});
            }
        }
    }
    for (const Waiting& w : waiting)
        close(w.Fd);
}

void THttpServer::WorkLoop() {
    for (;;) {
        int fd = -1;
        {
            std::unique_lock hold(lock_);
            ready_.wait(hold, [&] { return stopping_ || !queued_.empty(); });
            // Stopping alone does not end a worker; it serves what is still queued first.
            if (queued_.empty()) return;
            fd = queued_.front();
            queued_.pop_front();
        }
        Serve(fd);
    }
}

void THttpServer::Serve(int fd) {
    // The head is all there: it was peeked before the connection came here.
    char head[kMaxHead];
    const ssize_t peeked = recv(fd, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
    const size_t end =
        peeked > 0 ? RequestHeadEnd({head, static_cast<size_t>(peeked)}) : std::string_view::npos;
    // Takes exactly the head out of the socket, so the next read starts at the body.
    if (end == std::string_view::npos || !ReceiveAll(fd, head, end, Clock::now() + limits_.HeadTime)) {
        close(fd);
        return;
    }
    THttpResponse res;
    std::optional<THttpRequest> req = ParseRequestHead({head, end});
    if (!req) {
        res.Status = 400;
    } else if (!admit_(*req, res)) {
        // answered from the head alone
    } else if (req->ContentLength > limits_.MaxBody) {
        // Clears whatever admit_ may have written while letting the request through.
        res = {};
        res.Status = 413;
    } else {
        req->Body.resize(req->ContentLength);
        if (!ReceiveAll(fd, req->Body.data(), req->Body.size(), Clock::now() + limits_.BodyTime)) {
            res.Status = 408;
        } else {
            try {
                handler_(*req, res);
            } catch (const std::exception&) {
                // Drops a half-built answer, so none of its headers or body goes out with the 500.
                res = {};
                res.Status = 500;
            }
        }
    }
    SendAll(fd, res.Serialized(), Clock::now() + limits_.WriteTime);
    Finish(fd);
}
