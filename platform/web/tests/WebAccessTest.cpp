#include "web/WebAccess.h"
#include <gtest/gtest.h>

TEST(WebAccess, TokensAre64HexDigitsAndDifferEachTime) {
    const std::string a = NewAccessToken(), b = NewAccessToken();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

TEST(WebAccess, SecretsMatchOnlyWhenEqual) {
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {{"abc", "abc", true}, {"abc", "abd", false}, {"abc", "ab", false},
                 {"", "", true},       {"", "a", false},      {"ab", "abc", false}};
    for (const auto& c : cases)
        EXPECT_EQ(SameSecret(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(WebAccess, CookieValueFindsTheNamedCookieOnly) {
    EXPECT_EQ(CookieValue("a=1; karvo_token_80=xyz; b=2", "karvo_token_80"), "xyz");
    EXPECT_EQ(CookieValue("karvo_token_801=xyz", "karvo_token_80"), "");
    EXPECT_EQ(CookieValue("", "karvo_token_80"), "");
    EXPECT_EQ(CookieValue("karvo_token_80", "karvo_token_80"), "");
}

TEST(WebAccess, OnlyTheLoopbackHostWithTheServersPortPasses) {
    EXPECT_TRUE(LoopbackHost("127.0.0.1:8080", 8080));
    EXPECT_TRUE(LoopbackHost("localhost:8080", 8080));
    EXPECT_FALSE(LoopbackHost("127.0.0.1:8081", 8080));
    EXPECT_FALSE(LoopbackHost("evil.example:8080", 8080));
    EXPECT_FALSE(LoopbackHost("127.0.0.1", 8080));
    EXPECT_FALSE(LoopbackHost("", 8080));
}

TEST(WebAccess, TheCookieIsHttpOnlyAndStrict) {
    const std::string cookie = TokenCookie(8080, "t");
    EXPECT_EQ(cookie.rfind("karvo_token_8080=t;", 0), 0u);
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    EXPECT_NE(cookie.find("SameSite=Strict"), std::string::npos);
}
