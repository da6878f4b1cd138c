/*
 * Checks token format, secret comparison and the Host test directly, with no server running.
 */
#include "web/WebAccess.h"
#include <gtest/gtest.h>

TEST(WebAccess, TokensAre64HexDigitsAndDifferEachTime) {
    const std::string a = NewAccessToken(), b = NewAccessToken();
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
}

// Covers a prefix in both directions. Two empty texts count as equal, so a caller must refuse an
// empty token itself.
TEST(WebAccess, SecretsMatchOnlyWhenEqual) {
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {{"abc", "abc", true}, {"abc", "abd", false}, {"abc", "ab", false},
                 {"", "", true},       {"", "a", false},      {"ab", "abc", false}};
    for (const auto& c : cases)
        EXPECT_EQ(SameSecret(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// Name and port must both fit; a host without a port fails.
TEST(WebAccess, OnlyTheLoopbackHostWithTheServersPortPasses) {
    EXPECT_TRUE(LoopbackHost("127.0.0.1:8080", 8080));
    EXPECT_TRUE(LoopbackHost("localhost:8080", 8080));
    EXPECT_FALSE(LoopbackHost("127.0.0.1:8081", 8080));
    EXPECT_FALSE(LoopbackHost("evil.example:8080", 8080));
    EXPECT_FALSE(LoopbackHost("127.0.0.1", 8080));
    EXPECT_FALSE(LoopbackHost("", 8080));
}
