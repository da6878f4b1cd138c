// The web screen's HTTP server under slow, idle and unwanted peers, and the reading of request heads.
#include "web/HttpServer.h"
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// A raw connection to the server, for peers no HTTP client would be.
class RawPeer {
  public:
    explicit RawPeer(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        timeval limit{10, 0}; // a failing test ends instead of hanging
        setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor does
        // not allow that.
        EXPECT_EQ(connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    }
    ~RawPeer() { close(fd_); }
    void Send(const std::string& bytes) {
        // MSG_NOSIGNAL turns a write to a connection the server has closed into an error;
        // otherwise SIGPIPE would end the whole test program.
        ASSERT_EQ(send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), ssize_t(bytes.size()));
    }
    // Everything the server sends until it closes ("" when it closed without a word).
    std::string ReadToEnd() {
        std::string all;
        char buffer[4096];
        // Ends on 0 (closed) and on -1 (a reset or the ten-second limit) alike, and keeps what
        // came before.
        for (ssize_t n; (n = recv(fd_, buffer, sizeof buffer, 0)) > 0;)
            all.append(buffer, static_cast<size_t>(n));
        return all;
    }

  private:
    int fd_;
};

// Runs a real server on a free port. Its limits are small enough for a test to exceed, and its
// times (300 ms) lie far below the ten seconds a RawPeer waits, so a server that keeps its limits
// always answers first.
class HttpServerTest : public ::testing::Test {
  protected:
    static THttpServer::TLimits Limits() {
        THttpServer::TLimits limits;
        limits.MaxWaitingHeads = 4;
        limits.HeadTime = std::chrono::milliseconds(300);
        limits.BodyTime = std::chrono::milliseconds(300);
        limits.MaxBody = 64;
        limits.Workers = 2;
        return limits;
    }
    // Counts the handler's runs: 0 means that no request got past its head, the admission and its
    // body. Declared before the server, so it is still there while the server is being destroyed.
    int bodiesRead = 0;
    THttpServer server{0, Limits(),
                       [](const THttpRequest& req, THttpResponse& res) {
                           // Only /refused is turned away, which lets a test choose the outcome by
                           // its path.
                           if (req.Path != "/refused") return true;
                           res.Status = 403;
                           return false;
                       },
                       [this](const THttpRequest& req, THttpResponse& res) {
                           ++bodiesRead;
                           res.SetContent("got " + req.Body, "text/plain");
                       }};
};
} // namespace

// The empty answer matters: a connection ended by the head time limit would get a 408, as the next
// test shows, so "" proves that these two were pushed out by the cap.
TEST_F(HttpServerTest, IdleConnectionsBeyondTheCapArePushedOutOldestFirstAndRequestsStillPass) {
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 6; ++i)
        idle.push_back(std::make_unique<RawPeer>(server.Port()));
    // Six wait where four may: the two oldest are closed without an answer.
    EXPECT_EQ(idle[0]->ReadToEnd(), "");
    EXPECT_EQ(idle[1]->ReadToEnd(), "");
    httplib::Client client("127.0.0.1", server.Port());
    auto res = client.Post("/echo", "hello", "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    EXPECT_EQ(res->body, "got hello");
    // One request per connection. ReadToEnd relies on this too, as it reads until the server
    // closes.
    EXPECT_EQ(res->get_header_value("Connection"), "close");
}

TEST_F(HttpServerTest, AHeadThatDoesNotComeInTimeEndsTheConnection) {
    RawPeer slow(server.Port());
    slow.Send("GET /echo HTTP/1.1\r\nHost: a\r\n"); // and never the empty line
    // rfind with position 0 looks at the start only, so comparing with 0 means "begins with".
    EXPECT_EQ(slow.ReadToEnd().rfind("HTTP/1.1 408 ", 0), 0u);
    EXPECT_EQ(bodiesRead, 0);
}

// The announced 50 bytes are within the limit of 64, so size is not the reason for the refusal,
// and a server that waited for them would answer 408 instead of 403.
TEST_F(HttpServerTest, ARequestIsJudgedOnItsHeadBeforeItsBodyIsAwaited) {
    RawPeer peer(server.Port());
    // The body announced never comes: the refusal does not wait for it.
    peer.Send("POST /refused HTTP/1.1\r\nHost: a\r\nContent-Length: 50\r\n\r\n");
    EXPECT_EQ(peer.ReadToEnd().rfind("HTTP/1.1 403 ", 0), 0u);
    EXPECT_EQ(bodiesRead, 0);
}

// Each case breaks one rule: a body one byte over the limit of 64, a chunked body, two lengths
// that disagree, a path without its slash, another protocol, a header line without a colon, and a
// body of 6 bytes where 9 were announced.
TEST_F(HttpServerTest, BadRequestsAreAnsweredWithTheirStatus) {
    const struct {
        const char* request;
        const char* status;
    } cases[] = {
        {"POST /echo HTTP/1.1\r\nContent-Length: 65\r\n\r\n", "413"},
        {"POST /echo HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "400"},
        {"POST /echo HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n", "400"},
        {"GET echo HTTP/1.1\r\n\r\n", "400"},
        {"GET /echo SPDY/3\r\n\r\n", "400"},
        {"GET /echo HTTP/1.1\r\nno colon here\r\n\r\n", "400"},
        {"POST /echo HTTP/1.1\r\nContent-Length: 9\r\n\r\nno end", "408"}, // the body stops short
    };
    for (const auto& c : cases) {
        RawPeer peer(server.Port());
        peer.Send(c.request);
        // The first 13 characters are "HTTP/1.1 " (9), the status (3) and a space, so the status
        // must match exactly.
        EXPECT_EQ(peer.ReadToEnd().substr(0, 13), std::string("HTTP/1.1 ") + c.status + " ") << c.request;
    }
    // Holds for the last case as well: its head was admitted, but the handler runs only with a
    // whole body.
    EXPECT_EQ(bodiesRead, 0);
}

// The head is given without its closing empty line. Header names match in any case, values lose
// the blanks around them, both %20 and + become a space, and a missing parameter reads as "".
TEST(HttpMessage, HeadsAreReadIntoTheirParts) {
    const auto req = ParseRequestHead("GET /state?since=12&x=a%20b+c HTTP/1.1\r\nHost: h:1\r\n"
                                      "x-karvo-token:  t  \r\nContent-Length: 0\r\n");
    ASSERT_TRUE(req);
    EXPECT_EQ(req->Method, "GET");
    EXPECT_EQ(req->Path, "/state");
    EXPECT_EQ(req->Param("since"), "12");
    EXPECT_EQ(req->Param("x"), "a b c");
    EXPECT_EQ(req->Param("none"), "");
    EXPECT_EQ(req->Header("X-Karvo-Token"), "t");
    EXPECT_EQ(req->Header("host"), "h:1");

    // The result is the offset just past the empty line, where the body starts: 16 + 6 + 2 = 24
    // with CRLF, and 15 + 5 + 1 = 21 with bare LF. Without an empty line the head is incomplete
    // and the answer is npos.
    EXPECT_EQ(RequestHeadEnd("GET / HTTP/1.1\r\nA: b\r\n\r\nbody"), 24u);
    EXPECT_EQ(RequestHeadEnd("GET / HTTP/1.1\nA: b\n\n"), 21u);
    EXPECT_EQ(RequestHeadEnd("GET / HTTP/1.1\r\nA: b\r\n"), std::string_view::npos);
}
