/*
 * Checks string lists, text helpers, UTF-8 conversion and comparison without case. The list tests
 * write a list out as one text and read it back, so that both directions must agree on line ends
 * and quoting.
 */
#include "rtl/Strings.h"
#include "rtl/Exceptions.h"
#include "rtl/StrUtils.h"
#include "rtl/Utf8.h"
#include <gtest/gtest.h>

TEST(Strings, TextEndsEveryLineWithCrLf) {
    TStringList l;
    l.Add("a");
    l.Add("");
    EXPECT_EQ(l.Text(), "a\r\n\r\n");
    // Three kinds of line end are mixed here, and the CR at the end closes "z" without opening an
    // empty fourth line.
    l.SetText("x\r\ny\nz\r");
    EXPECT_EQ(l.ToVector(), (std::vector<std::string>{"x", "y", "z"}));
}

TEST(Strings, CommaTextQuotesItemsWithBlanksQuotesOrCommas) {
    TStringList l{"NOME", "CODIGO desc", "a,b", "say \"hi\"", ""};
    // A blank, a comma or a quote makes an item quoted, with inner quotes doubled; the empty last
    // item shows only as the final comma.
    EXPECT_EQ(l.CommaText(), "NOME,\"CODIGO desc\",\"a,b\",\"say \"\"hi\"\"\",");
    TStringList back;
    back.SetCommaText(l.CommaText());
    EXPECT_EQ(back.ToVector(), l.ToVector());
    // Blanks outside quotes separate items as well, and the comma at the end adds an empty item.
    back.SetCommaText(" a b ,c,");
    EXPECT_EQ(back.ToVector(), (std::vector<std::string>{"a", "b", "c", ""}));
    TStringList one{""};
    // A lone empty item is written as a quoted pair, or it would look like a list without items.
    EXPECT_EQ(one.CommaText(), "\"\"");
}

TEST(Strings, SortedListKeepsOrderAndIgnoresCase) {
    TStringList l;
    l.SetSorted(true);
    // "Codigo" matches "codigo" without case and is dropped, as Duplicates stands at dupIgnore by
    // default.
    for (const char* s : {"NOME", "codigo", "ATIVO", "Codigo"})
        l.Add(s);
    EXPECT_EQ(l.ToVector(), (std::vector<std::string>{"ATIVO", "codigo", "NOME"}));
    EXPECT_EQ(l.IndexOf("nome"), 2);
    EXPECT_THROW(l.Insert(0, "x"), EListError);
}

TEST(Strings, NameValueLines) {
    TStringList l{"LANGUAGE=3", "DEFAULT COMPANY=1"};
    EXPECT_EQ(l.Values("language"), "3");
    EXPECT_EQ(l.Values("missing"), "");
    EXPECT_EQ(l.Names(1), "DEFAULT COMPANY");
}

TEST(StrUtils, CaseTrimAndPositions) {
    EXPECT_EQ(UpperCase("ação"), "AçãO");
    EXPECT_EQ(AnsiUpperCase("ação"), "AÇÃO");
    EXPECT_EQ(AnsiLowerCase("ÀVISTA"), "àvista");
    EXPECT_EQ(Trim("\t a b \r\n"), "a b");
    EXPECT_EQ(Pos("b", "abc"), 2);
    EXPECT_EQ(Copy("05/03/2024", 7, 4), "2024");
    EXPECT_EQ(StringReplace("x*BDE*y*BDE*", "*BDE*", ""), "xy");
}

TEST(Utf8, CodePointsAndMalformedBytes) {
    EXPECT_EQ(Utf8Decode("Olá"), U"Olá");
    EXPECT_EQ(Utf8Length("ação"), 4);
    EXPECT_EQ(Utf8Encode(U"Espécie €"), "Espécie €");
    // E9 announces a three-byte sequence, but one byte follows, so DecodeOne reports it as
    // malformed.
    const std::string latin1 = "Jos\xE9!"; // a stray Latin-1 byte
    EXPECT_EQ(Utf8Decode(latin1), std::u32string(U"Jos\u00E9!"));
    EXPECT_EQ(Utf8Encode(Utf8Decode(latin1)), "José!");
    EXPECT_EQ(Utf8Decode(latin1, TMalformedUtf8::Replace), std::u32string(U"Jos\uFFFD!"));
    EXPECT_EQ(Utf8Decode("\xC3", TMalformedUtf8::Replace).size(), 1u); // cut short at the end
}

TEST(StrUtils, TextComparedWithoutRegardToAsciiCase) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {{"abc", "ABC", 0}, {"abc", "abd", -1}, {"ABD", "abc", 1}, {"ab", "abc", -1},
                 {"abc", "AB", 1},  {"", "", 0},        {"a_b", "A[B", 1}, {"\xC3\xA9", "\xC3\x89", 1}};
    // The last case shows that folding stops at ASCII: the second bytes A9 and 89 differ, so é and
    // É are unequal.
    for (const auto& c : cases) {
        EXPECT_EQ(CompareText(c.a, c.b), c.order) << c.a << " " << c.b;
        EXPECT_EQ(SameText(c.a, c.b), c.order == 0) << c.a << " " << c.b;
    }
}
