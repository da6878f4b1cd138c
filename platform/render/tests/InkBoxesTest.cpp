/*
 * Pins down how far boxes may drift and the exact wording of the first difference, on two small
 * hand-written pages.
 */
#include "InkBoxes.h"
#include <gtest/gtest.h>

TEST(InkBoxes, BoxesMayMoveByOnePixelAndNoMore) {
    const TInkPages reference = {{{10, 10, 20, 30}, {30, 10, 40, 30}}, {{5, 5, 6, 6}}};
    EXPECT_EQ(CompareInkBoxes(reference, reference), "");
    // Page one's boxes come in the other order, so partners are found by position, not index.
    EXPECT_EQ(CompareInkBoxes(reference, {{{31, 11, 41, 29}, {9, 10, 21, 31}}, {{4, 6, 5, 7}}}), "");
    EXPECT_EQ(CompareInkBoxes(reference, {{{10, 10, 20, 30}, {32, 10, 40, 30}}, {{5, 5, 6, 6}}}),
              "page 1: nothing stands where the box 30 10 40 30 was");
    EXPECT_EQ(CompareInkBoxes(reference, {{{10, 10, 20, 30}}, {{5, 5, 6, 6}}}),
              "page 1: 1 ink boxes instead of 2");
    EXPECT_EQ(CompareInkBoxes(reference, {reference[0]}), "1 pages instead of 2");
}
