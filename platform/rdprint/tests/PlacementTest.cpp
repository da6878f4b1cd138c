/*
 * Checks how a column and a style become a print position: the rounding, the start of
 * right-aligned text, and the pitch and emphasis a style resolves to. The helpers are called
 * directly, except that the table of texts goes through an open report and reads the stored item.
 */
#include "rdprint/Placement.h"
#include "rdprint/RDprint.h"
#include <gtest/gtest.h>

TEST(Placement, RoundHalfEvenSendsHalvesToTheEvenNeighbour) {
    struct Case {
        long long p, q, expected;
    } cases[] = {{5, 2, 2},   {7, 2, 4},   {25, 10, 2}, {35, 10, 4},
                 {26, 10, 3}, {24, 10, 2}, {-5, 2, -2}, {-7, 2, -4}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfEven(c.p, c.q), c.expected) << c.p << "/" << c.q;
}

// At column 40 and Cpi10, seven characters start 11 columns back (29) and ten start 17 back (23).
// Style 0 and Cpi17 differ although the default pitch is 17: seven characters start at 33 and 34.
TEST(Placement, RightAlignedTextStartsByCharacterCountAndStyleFactor) {
    struct Case {
        const char* text; // n characters, accented letters counting one each
        int style;
        int start;
    } cases[] = {
        {"é", 0, 39},
        {"ão", 0, 38},
        {"Ação", 0, 36},
        {"1234,50", 0, 33},
        {"São Paulo!", 0, 30},
        {"é", rdStyle::Cpi10, 38},
        {"ão", rdStyle::Cpi10, 37},
        {"Ação", rdStyle::Cpi10, 34},
        {"1234,50", rdStyle::Cpi10, 29},
        {"São Paulo!", rdStyle::Cpi10, 23},
        {"é", rdStyle::Cpi17, 39},
        {"ão", rdStyle::Cpi17, 39},
        {"Ação", rdStyle::Cpi17, 37},
        {"1234,50", rdStyle::Cpi17, 34},
        {"São Paulo!", rdStyle::Cpi17, 31},
    };
    for (const auto& c : cases) {
        TRDprint rd;
        rd.FonteTamanhoPadrao = S17cpp;
        rd.TamanhoQteColunas = 140;
        rd.Abrir();
        rd.ImpD(1, 40, c.text, c.style);
        ASSERT_EQ(rd.Job().Items.size(), 1u);
        EXPECT_EQ(rd.Job().Items[0].Column, c.start) << c.text << " style " << c.style;
    }
}

TEST(Placement, RightAlignedTextNeverStartsBeforeColumnOne) {
    EXPECT_EQ(RightAlignedStart(5, 10, rdStyle::Cpi10, 17), 1);
    // An empty text takes no columns, so the given column comes back unchanged.
    EXPECT_EQ(RightAlignedStart(5, 0, rdStyle::Cpi10, 17), 5);
}

TEST(Placement, StyleResolvesToPitchAndEmphasis) {
    EXPECT_EQ(ResolveCpi(rdStyle::Default, 17), 17);
    EXPECT_EQ(ResolveCpi(rdStyle::Cpi10, 17), 10);
    EXPECT_EQ(ResolveCpi(rdStyle::Cpi17 | rdStyle::Bold, 10), 17);
    EXPECT_EQ(ResolveEmphasis(rdStyle::Default, rdStyle::Bold), rdStyle::Bold);
    // Naming a pitch drops the default Bold.
    EXPECT_EQ(ResolveEmphasis(rdStyle::Cpi10, rdStyle::Bold), 0);
    EXPECT_EQ(ResolveEmphasis(rdStyle::Cpi17 | rdStyle::Underline, rdStyle::Bold), rdStyle::Underline);
}
