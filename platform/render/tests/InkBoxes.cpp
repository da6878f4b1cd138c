/*
 * Reduces rendered pages to the bounding boxes of their connected dark areas and compares these
 * with a stored reference, within a tolerance. Pages come from a PNG through cairo or from a PDF
 * through pdftoppm; both pass through InkOf, which marks the dark pixels, and Components, which
 * groups them. MatchInkReference keeps the reference as text that Format writes and Parse reads
 * back.
 */
#include "InkBoxes.h"
#include "PdfToolRun.h"
#include <algorithm>
#include <cairo.h>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

namespace {
// Pixels at least this dark (0..255, by the darkest channel's complement) are ink.
constexpr int kInkThreshold = 128;

// Flood fill from each ink pixel not yet seen. The mask holds width * height entries row by row,
// so with width 100 entry 250 is x 50, y 2. Right and Bottom are the last ink pixels themselves,
// not one past them.
std::vector<TInkBox> Components(int width, int height, const std::vector<bool>& ink) {
    std::vector<bool> seen(ink.size(), false);
    std::vector<TInkBox> boxes;
    // An explicit stack, since one area can cover much of a page and recursion would go as deep.
    std::vector<int> stack;
    for (int start = 0; start < width * height; ++start) {
        if (!ink[size_t(start)] || seen[size_t(start)]) continue;
        TInkBox box{start % width, start / width, start % width, start / width};
        stack.assign(1, start);
        seen[size_t(start)] = true;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % width, y = at / width;
            box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x),
                   std::max(box.Bottom, y)};
            // All eight neighbours count, so pixels that touch only at a corner share a box. The
            // centre is already seen and drops out.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Without the test on nx, a step left from column 0 would land on the last
                    // pixel of the row above.
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t next = size_t(ny) * size_t(width) + size_t(nx);
                    if (ink[next] && !seen[next]) {
                        // Marked when pushed, not when popped, so that no pixel enters the stack
                        // twice.
                        seen[next] = true;
                        stack.push_back(int(next));
                    }
                }
        }
        boxes.push_back(box);
    }
    // The scan finds areas by their first pixel, which need not be at their left edge: one met at
    // x 20 may reach x 5 further down. Sorting makes the order depend on the boxes alone.
    std::sort(boxes.begin(), boxes.end(), [](const TInkBox& a, const TInkBox& b) {
        return a.Top != b.Top ? a.Top < b.Top : a.Left < b.Left;
    });
    return boxes;
}

// Ink of a picture whose pixel (x, y) has the channels rgb(x, y).
template <class Rgb> std::vector<TInkBox> InkOf(int width, int height, Rgb rgb) {
    std::vector<bool> ink(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b] = rgb(x, y);
            // One dark channel is enough: pure red has a minimum of 0 and is ink, while a light
            // grey of 200 is not.
            ink[size_t(y) * size_t(width) + size_t(x)] = std::min(std::min(r, g), b) < kInkThreshold;
        }
    return Components(width, height, ink);
}

// Each edge may differ by the tolerance itself: with 2, the box 10 10 20 20 matches 12 9 20 21.
bool Near(const TInkBox& a, const TInkBox& b, int tolerance) {
    return std::abs(a.Left - b.Left) <= tolerance && std::abs(a.Top - b.Top) <= tolerance &&
           std::abs(a.Right - b.Right) <= tolerance && std::abs(a.Bottom - b.Bottom) <= tolerance;
}

std::string Describe(const TInkBox& box) {
    std::ostringstream out;
    out << box.Left << ' ' << box.Top << ' ' << box.Right << ' ' << box.Bottom;
    return out.str();
}

std::string Format(const TInkPages& pages) {
    std::string text;
    for (size_t page = 0; page < pages.size(); ++page) {
        // Written for a blank page too, so that Parse gets back the same number of pages.
        text += "page " + std::to_string(page + 1) + "\n";
        for (const TInkBox& box : pages[page])
            text += Describe(box) + "\n";
    }
    return text;
}

TInkPages Parse(const std::string& text) {
    TInkPages pages;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("page ")) {
            pages.emplace_back();
            continue;
        }
        TInkBox box;
        // A line without four numbers, or one before the first page heading, is skipped.
        if (!pages.empty() && std::istringstream(line) >> box.Left >> box.Top >> box.Right >> box.Bottom)
            pages.back().push_back(box);
    }
    return pages;
}
} // namespace

std::vector<TInkBox> InkBoxesOfPng(std::string_view png) {
    struct Reader {
        std::string_view bytes;
        size_t at = 0;
    } reader{png};
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(
        [](void* closure, unsigned char* data, unsigned int length) {
            auto* r = static_cast<Reader*>(closure);
            // Too few bytes left is an error for cairo, which then returns a surface with a failed
            // status.
            if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
            std::memcpy(data, r->bytes.data() + r->at, length);
            r->at += length;
            return CAIRO_STATUS_SUCCESS;
        },
        &reader);
    std::vector<TInkBox> boxes;
    // Cairo returns a surface object even on failure, so it is destroyed below in both cases; the
    // list of boxes then stays empty.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Pages are drawn opaque (RGB24): each pixel is 0x00RRGGBB in native order.
        boxes =
            InkOf(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                  [&](int x, int y) {
                      uint32_t pixel;
                      // Rows are stride bytes apart, which may be more than width * 4. Copying the
                      // bytes reads the pixel without casting the pointer.
                      std::memcpy(&pixel, data + size_t(y) * size_t(stride) + size_t(x) * 4, 4);
                      return std::tuple{int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
                  });
    }
    cairo_surface_destroy(surface);
    return boxes;
}

TInkPages InkBoxesOfPdf(const std::string& path, int dpi) {
    TInkPages pages;
    // The number of pages is not asked for: pages are rendered one at a time until the tool fails
    // or gives nothing.
    for (int page = 1;; ++page) {
        const TToolResult ppm = RunPdfTool({"pdftoppm", "-r", std::to_string(dpi), "-f", std::to_string(page),
                                            "-l", std::to_string(page), path});
        if (ppm.Status != 0 || ppm.Output.empty()) break;
        std::istringstream in(ppm.Output);
        std::string magic;
        int width = 0, height = 0, maximum = 0;
        in >> magic >> width >> height >> maximum;
        // Exactly one whitespace byte stands between the header and the pixels. Skipping more
        // could swallow pixel bytes that happen to look like whitespace.
        in.get();
        const std::string rgb{std::istreambuf_iterator<char>(in), {}};
        // Three bytes a pixel: a page of 100 by 50 must have 15000. Otherwise the loop ends with
        // the pages read so far.
        if (magic != "P6" || rgb.size() != 3 * size_t(width) * size_t(height)) break;
        pages.push_back(InkOf(width, height, [&](int x, int y) {
            const auto* p = reinterpret_cast<const unsigned char*>(rgb.data()) +
                            3 * (size_t(y) * size_t(width) + size_t(x));
            return std::tuple{int(p[0]), int(p[1]), int(p[2])};
        }));
    }
    return pages;
}

// Returns an empty string for a match, else the first difference found. Page and box counts are
// compared first, so the loops can index both sides alike.
std::string CompareInkBoxes(const TInkPages& reference, const TInkPages& actual, int tolerance) {
    if (reference.size() != actual.size())
        return std::to_string(actual.size()) + " pages instead of " + std::to_string(reference.size());
    for (size_t page = 0; page < reference.size(); ++page) {
        const std::string where = "page " + std::to_string(page + 1) + ": ";
        if (reference[page].size() != actual[page].size())
            return where + std::to_string(actual[page].size()) + " ink boxes instead of " +
                   std::to_string(reference[page].size());
        // Each box of the reference takes the first free one near it, and taken keeps two from
        // claiming the same. As the counts are equal, no actual box is left over once all have
        // found a partner.
        std::vector<bool> taken(actual[page].size(), false);
        for (const TInkBox& box : reference[page]) {
            size_t k = 0;
            while (k < actual[page].size() && (taken[k] || !Near(box, actual[page][k], tolerance)))
                ++k;
            if (k == actual[page].size())
                return where + "nothing stands where the box " + Describe(box) + " was";
            taken[k] = true;
        }
    }
    return {};
}

std::string MatchInkReference(const std::string& name, const TInkPages& actual) {
    const std::string path = std::string(KARVO_INK_REFERENCE_DIR) + "/" + name;
    // With the variable set, whatever its value, the actual boxes become the reference and the
    // result counts as a match without a comparison.
    if (std::getenv("KARVO_WRITE_INK_REFERENCE")) {
        std::ofstream(path, std::ios::binary) << Format(actual);
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    // A missing reference is reported as a difference, so a new test cannot pass before its
    // reference is written.
    if (!in) return "no reference " + path;
    const TInkPages reference = Parse({std::istreambuf_iterator<char>(in), {}});
    const std::string difference = CompareInkBoxes(reference, actual);
    return difference.empty() ? difference : name + ": " + difference;
}
