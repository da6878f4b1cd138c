// The HTTP side: who may come in, what is served, and how input reaches the board.
#include "web/WebServer.h"
#include "web/StateBoard.h"
#include <future>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {
// Runs the real server on a free port with a real client. No forms take part: the tests play the
// forms' side themselves by publishing screens and taking inputs straight from the board. The
// order of the members counts, as the server refers to the board and the client needs the server's
// port.
class WebServerTest : public ::testing::Test {
  protected:
    TStateBoard board;
    TWebServer server{board, 0};
    httplib::Client client{"127.0.0.1", server.Port()};
    httplib::Headers WithToken() const { return {{TWebServer::kTokenHeader, server.Token()}}; }
};
} // namespace

TEST_F(WebServerTest, TheScreenIsRefusedWithoutTheTokenInItsHeader) {
    // As long as a real token, so it is refused for its content and not for its length.
    const std::string wrong(64, '0');
    for (const httplib::Headers& headers :
         {httplib::Headers{}, httplib::Headers{{TWebServer::kTokenHeader, wrong}},
          httplib::Headers{{TWebServer::kTokenHeader, ""}},
          // The token in the address or a cookie is not taken: only the page's header carries it.
          httplib::Headers{
              {"Cookie", "karvo_token_" + std::to_string(server.Port()) + "=" + server.Token()}}}) {
        // Even a file that does not exist gives 403 and not 404, because admission comes before
        // routing: without the token one cannot learn which ids exist.
        for (const std::string& path :
             {std::string("/state"), std::string("/file/x"), "/state?token=" + server.Token()}) {
            auto res = client.Get(path.c_str(), headers);
            ASSERT_TRUE(res) << path;
            EXPECT_EQ(res->status, 403) << path;
        }
        auto post = client.Post("/input", headers, R"({"action":"click"})", "application/json");
        ASSERT_TRUE(post);
        EXPECT_EQ(post->status, 403);
    }
    // The same request with the header passes, so the refusals above were due to the token alone.
    EXPECT_EQ(client.Get("/state", WithToken())->status, 200);
}

TEST_F(WebServerTest, ThePageItselfIsServedWithoutTheTokenAndNothingElseFromDisk) {
    auto index = client.Get(("/?token=" + server.Token()).c_str());
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_NE(index->body.find("<script src=\"/app.js\">"), std::string::npos);
    EXPECT_EQ(index->get_header_value("Set-Cookie"), "");
    auto js = client.Get("/app.js");
    ASSERT_TRUE(js);
    EXPECT_EQ(js->status, 200);
    EXPECT_EQ(js->get_header_value("Content-Type").rfind("text/javascript", 0), 0u);
    // These carry the token so that they get past admission; the 404 then comes from the router,
    // which knows only the compiled-in files and its own paths.
    EXPECT_EQ(client.Get("/etc/passwd", WithToken())->status, 404);
    EXPECT_EQ(client.Get("/../CMakeLists.txt", WithToken())->status, 404);
    EXPECT_EQ(client.Post("/app.js", WithToken(), "{}", "application/json")->status, 404);
}

TEST_F(WebServerTest, AnotherHostNameIsRefusedEvenWithTheToken) {
    for (const char* path : {"/", "/state"}) {
        auto headers = WithToken();
        // A Host header given here takes the place of the client's own. Its port is right, so the
        // name alone causes the refusal.
        headers.emplace("Host", "rebind.example:" + std::to_string(server.Port()));
        auto res = client.Get(path, headers);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 403) << path;
    }
}

TEST_F(WebServerTest, InputIsABoundedJsonPostThatReachesTheBoardInOrder) {
    // The two accepted inputs are numbered, so the end of the test can tell their order and that
    // none of the refused ones slipped in between.
    EXPECT_EQ(client.Post("/input", WithToken(), R"({"action":"click","n":1})", "application/json")->status,
              202);
    EXPECT_EQ(client.Post("/input", WithToken(), R"({"action":"click","n":2})", "application/json")->status,
              202);
    EXPECT_EQ(client.Post("/input", WithToken(), "action=click", "application/x-www-form-urlencoded")->status,
              415);
    EXPECT_EQ(client.Post("/input", WithToken(), "[1,2]", "application/json")->status, 400);
    EXPECT_EQ(client.Post("/input", WithToken(), "{not json", "application/json")->status, 400);
    // The x's alone fill the limit, so the JSON around them takes the body over it. The text is
    // valid JSON, which leaves its size as the only reason to refuse it.
    const std::string big =
        R"({"action":"text","text":")" + std::string(TWebServer::kMaxInputBytes, 'x') + "\"}";
    EXPECT_EQ(client.Post("/input", WithToken(), big, "application/json")->status, 413);
    EXPECT_NE(client.Get("/input", WithToken())->status, 202);

    // Both inputs are queued already, so neither call waits.
    EXPECT_EQ(nlohmann::json::parse(*board.WaitForInput())["n"], 1);
    EXPECT_EQ(nlohmann::json::parse(*board.WaitForInput())["n"], 2);
}

TEST_F(WebServerTest, StateAnswersAtOnceForAnOldVersionAndWaitsForTheNextOne) {
    // A screen without forms that still names one file, p1, which has no download name.
    board.Publish({}, {{"p1", TServedFile{"image/png", std::make_shared<const std::string>("PNG"), ""}}});
    auto first = nlohmann::json::parse(client.Get("/state?since=0", WithToken())->body);
    EXPECT_EQ(first["screen"]["forms"].size(), 0u);
    const uint64_t seen = first["version"];

    // The poll needs its own thread and client, since its answer may come only after the Publish
    // below.
    auto waiting = std::async(std::launch::async, [&] {
        httplib::Client other("127.0.0.1", server.Port());
        return nlohmann::json::parse(
            other.Get(("/state?since=" + std::to_string(seen)).c_str(), WithToken())->body);
    });
    // It does not matter whether the poll arrives before or after this: either it is woken, or it
    // finds a version past `seen` and is answered at once.
    board.Publish({{{"F", R"({"name":"F"})"}}}, {});
    const auto next = waiting.get();
    EXPECT_GT(next["version"].get<uint64_t>(), seen);
    EXPECT_EQ(next["screen"]["forms"][0]["name"], "F");

    // Files live as long as the screen that names them.
    EXPECT_EQ(client.Get("/file/p1", WithToken())->status, 404);
}

// The board keeps two counters. `version` also moves when only the busy flag or the count of
// applied inputs changes, and so wakes the polls; `screenVersion` moves only when the content
// differs, so a page can tell that it has nothing to redraw.
TEST_F(WebServerTest, OnlyScreenChangesMoveTheScreenVersionAndTheInputQueueIsBounded) {
    auto state = [&] { return nlohmann::json::parse(board.WaitForState(0, std::chrono::milliseconds(0))); };
    const TPublishedScreen screen{{{"F", R"({"a":1})"}}, R"({"notice":""})"};
    board.Publish(screen, {});
    const auto first = state();
    board.Publish(screen, {}); // the same screen again
    board.SetBusy(false);
    const auto idle = state();
    EXPECT_EQ(idle["screenVersion"], first["screenVersion"]);
    EXPECT_GT(idle["version"].get<uint64_t>(), first["version"].get<uint64_t>());
    EXPECT_FALSE(idle["busy"].get<bool>());
    board.SetBusy(true);
    EXPECT_TRUE(state()["busy"].get<bool>());

    // Nobody takes inputs here, so the queue fills up exactly. The next push returns 0, which the
    // server passes on as 503.
    for (size_t i = 0; i < TStateBoard::kMaxQueuedInputs; ++i)
        ASSERT_TRUE(board.PushInput("{}"));
    EXPECT_FALSE(board.PushInput("{}"));
    EXPECT_EQ(client.Post("/input", WithToken(), R"({"action":"click"})", "application/json")->status, 503);
}

// A page tells a screen made before its own last input by the input's ticket.
TEST_F(WebServerTest, InputsGetTicketsAndAStateSaysHowManyItsScreenHasApplied) {
    // Sends a click and returns its ticket. Tickets count from 1, because PushInput uses 0 for a
    // refusal.
    auto post = [&] {
        auto r = client.Post("/input", WithToken(), R"({"action":"click"})", "application/json");
        return nlohmann::json::parse(r->body)["ticket"].get<uint64_t>();
    };
    auto state = [&] { return nlohmann::json::parse(board.WaitForState(0, std::chrono::milliseconds(0))); };
    const TPublishedScreen screen{{{"F", R"({"a":1})"}}, "{}"};
    board.Publish(screen, {});
    EXPECT_EQ(post(), 1u);
    EXPECT_EQ(post(), 2u);
    const auto before = state();
    EXPECT_EQ(before["applied"], 0);

    ASSERT_TRUE(board.WaitForInput());
    EXPECT_EQ(state()["applied"], 0) << "taken is not applied until the screen after it is published";
    // Publishing marks the input taken before it as applied, even though the screen is the same:
    // `applied` goes from 0 to 1 and `version` moves, while `screenVersion` stays.
    board.Publish(screen, {}); // the input changed nothing on the screen
    const auto first = state();
    EXPECT_EQ(first["applied"], 1);
    EXPECT_EQ(first["screenVersion"], before["screenVersion"]);
    EXPECT_GT(first["version"].get<uint64_t>(), before["version"].get<uint64_t>());

    ASSERT_TRUE(board.WaitForInput());
    // This time the form differs, so `screenVersion` moves together with `applied`.
    board.Publish({{{"F", R"({"a":2})"}}}, {});
    const auto second = state();
    EXPECT_EQ(second["applied"], 2);
    EXPECT_GT(second["screenVersion"].get<uint64_t>(), first["screenVersion"].get<uint64_t>());
}

// The file's third field, the download name, makes the difference: when it is empty, ServeFile
// sends no Content-Disposition.
TEST_F(WebServerTest, OfferedFilesComeAsAttachments) {
    board.Publish(
        {}, {{"d1", TServedFile{"application/pdf", std::make_shared<const std::string>("%PDF"), "r.pdf"}}});
    auto res = client.Get("/file/d1", WithToken());
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, "%PDF");
    EXPECT_EQ(res->get_header_value("Content-Disposition"), "attachment; filename=\"r.pdf\"");
}

TEST_F(WebServerTest, StoppingEndsTheLongPollsAndRefusesInput) {
    auto waiting = std::async(std::launch::async, [&] {
        httplib::Client other("127.0.0.1", server.Port());
        return nlohmann::json::parse(
            other.Get(("/state?since=" + std::to_string(board.Version())).c_str(), WithToken())->body);
    });
    // Stops only the board. The server still listens, so the held poll gets a proper answer with
    // "stopping" set and the later POST gets a 503 instead of a broken connection.
    board.RequestStop();
    EXPECT_TRUE(waiting.get()["stopping"].get<bool>());
    EXPECT_EQ(client.Post("/input", WithToken(), R"({"action":"click"})", "application/json")->status, 503);
    // After a stop the wait returns an empty optional, which is how the forms' side learns of it.
    EXPECT_FALSE(board.WaitForInput());
}

// Form A is published twice with the same text and B with a new one. A state since the first
// version then holds a stub for A (name, version of its last change, "unchanged") and B in full,
// while the list keeps its length and order.
TEST_F(WebServerTest, AStateSinceAVersionCarriesOnlyTheFormsChangedAfterIt) {
    auto since = [&](uint64_t v) {
        return nlohmann::json::parse(board.WaitForState(v, std::chrono::milliseconds(0)));
    };
    board.Publish({{{"A", R"({"name":"A","x":1})"}, {"B", R"({"name":"B","x":1})"}}, R"({"notice":""})"}, {});
    const uint64_t held = since(0)["version"];
    board.Publish({{{"A", R"({"name":"A","x":1})"}, {"B", R"({"name":"B","x":2})"}}, R"({"notice":"n"})"},
                  {});

    const auto changes = since(held);
    const auto& forms = changes["screen"]["forms"];
    ASSERT_EQ(forms.size(), 2u);
    // `changed` equals `held` because A last changed with the first publish, and that is the
    // version `held` was read from.
    EXPECT_EQ(forms[0], (nlohmann::json{{"name", "A"}, {"changed", held}, {"unchanged", true}}));
    EXPECT_EQ(forms[1]["x"], 2);
    EXPECT_GT(forms[1]["changed"].get<uint64_t>(), held);
    EXPECT_EQ(changes["screen"]["notice"], "n");

    // A reload, or a page of an earlier run holding a version never given, gets every form whole.
    for (uint64_t v : {uint64_t{0}, changes["version"].get<uint64_t>() + 100}) {
        const auto whole = since(v)["screen"]["forms"];
        EXPECT_EQ(whole[0]["x"], 1);
        EXPECT_EQ(whole[1]["x"], 2);
    }
    // A form opening on top changes the list even when the others stay.
    board.Publish({{{"A", R"({"name":"A","x":1})"}, {"B", R"({"name":"B","x":2})"}, {"C", R"({"name":"C"})"}},
                   R"({"notice":"n"})"},
                  {});
    // A and B come as stubs and C, which is new, in full. value() falls back to false, so a form
    // sent whole would fail the check for the stub.
    const auto opened = since(changes["version"])["screen"]["forms"];
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_TRUE(opened[1].value("unchanged", false));
    EXPECT_EQ(opened[2]["name"], "C");
}

TEST_F(WebServerTest, InputFromAPageOfAnotherSiteOrNestedDeeplyIsRefused) {
    const std::string port = std::to_string(server.Port());
    const std::string click = R"({"action":"click"})";
    struct Case {
        const char* origin;
        int status;
    };
    // A foreign name, the "null" that browsers send for an opaque origin, and the right address
    // with a wrong port, once with the wrong scheme too. All carry the valid token, so the origin
    // alone decides.
    for (const Case& c : {Case{"http://evil.example", 403}, Case{"null", 403},
                          Case{"https://127.0.0.1:1", 403}, Case{"http://127.0.0.1:1", 403}}) {
        auto headers = WithToken();
        headers.emplace("Origin", c.origin);
        EXPECT_EQ(client.Post("/input", headers, click, "application/json")->status, c.status) << c.origin;
    }
    // Both names of the loopback host are accepted as the page's own origin when the port fits.
    for (const std::string& own : {"http://127.0.0.1:" + port, "http://localhost:" + port}) {
        auto headers = WithToken();
        headers.emplace("Origin", own);
        EXPECT_EQ(client.Post("/input", headers, click, "application/json")->status, 202) << own;
    }
    // 8,000 nested arrays fit in 16 KB; they are refused before the parser recurses into them.
    const std::string deep =
        R"({"action":"click","x":)" + std::string(8000, '[') + std::string(8000, ']') + "}";
    // The body is 16,023 bytes, below the limit of 16,384, so the answer is 400 for its depth and
    // not 413 for its size.
    EXPECT_EQ(client.Post("/input", WithToken(), deep, "application/json")->status, 400);
    // Brackets inside texts are text.
    const std::string text = R"({"action":"text","text":"[[[[[[[[[[[[\"{{{{"})";
    EXPECT_EQ(client.Post("/input", WithToken(), text, "application/json")->status, 202);
}
