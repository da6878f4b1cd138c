#pragma once
// The ink of rendered pages as the boxes of their dark connected parts, to hold a rendering to a
// reference taken from an earlier one: anti-aliasing may move an edge by a pixel, nothing more.
// A page is ink where its pixels are dark enough to be text or rules (not the form's light bars).
#include <string>
#include <string_view>
#include <vector>

struct TInkBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // pixels, inclusive
};
using TInkPages = std::vector<std::vector<TInkBox>>; // by page, sorted by top, then left

std::vector<TInkBox> InkBoxesOfPng(std::string_view png);
// Every page of a PDF file rendered by pdftoppm at `dpi`.
TInkPages InkBoxesOfPdf(const std::string& path, int dpi);

// Empty when both have as many pages and boxes and each box has its partner with every edge within
// `tolerance` pixels; otherwise what differs first.
std::string CompareInkBoxes(const TInkPages& reference, const TInkPages& actual, int tolerance = 1);

// The reference file `name` of the tests' ink folder compared with `actual` (as CompareInkBoxes
// says); with KARVO_WRITE_INK_REFERENCE set in the environment the file is written instead.
std::string MatchInkReference(const std::string& name, const TInkPages& actual);
