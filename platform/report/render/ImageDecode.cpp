/*
 * Decodes PNG, JPEG and BMP bytes into pixels in cairo's ARGB32 layout. KarvoReportDecodeImage
 * picks the decoder by the leading bytes, and each decoder checks the size claimed in the header
 * before the pixel buffer is allocated by NewImage. Unknown formats and data a decoder refuses
 * give a null pointer, so callers must test for it. PNG is painted into the buffer by cairo, while
 * JPEG and BMP are written pixel by pixel through PutPixel.
 */
#include "report/render/ReportRendererEntryPoints.h"
#include <cairo.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <memory>
#include <vector>

namespace {
// A side longer than this is refused before any pixel is allocated, whatever the format: a header
// may claim any size, and a few hundred bytes of file must not cost gigabytes.
constexpr uint32_t kMaxPictureSide = 16384;

bool SizeAllowed(uint32_t width, uint32_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

// Does no bounds check: the caller makes sure that four bytes exist from this position. The casts
// to uint8_t stop a byte above 127 from being sign-extended.
uint32_t Be32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}

// The stride comes from cairo because it may demand padding after a row. Pixels start at zero,
// which is fully transparent.
std::shared_ptr<TReportImage> NewImage(int width, int height) {
    auto image = std::make_shared<TReportImage>();
    image->Width = width;
    image->Height = height;
    image->Stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width);
    image->Pixels.assign(static_cast<size_t>(image->Stride) * static_cast<size_t>(height), 0);
    return image;
}

// Scales the channels by alpha: red 200 at alpha 128 is stored as 200 * 128 / 255 = 100. The
// callers here leave alpha at 255, so their colours are kept and the pixels are opaque.
void PutPixel(TReportImage& image, int x, int y, unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    // cairo's ARGB32 is premultiplied, in native byte order.
    const uint32_t pixel = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
    std::memcpy(&image.Pixels[static_cast<size_t>(y) * image.Stride + static_cast<size_t>(x) * 4], &pixel, 4);
}

// --- PNG, through cairo
struct PngReader {
    std::string_view bytes;
    size_t offset = 0;
};
cairo_status_t ReadPng(void* closure, unsigned char* data, unsigned int length) {
    auto* reader = static_cast<PngReader*>(closure);
    // The offset never passes the end, so the subtraction cannot wrap. Fewer bytes left than cairo
    // asks for is a read error, not a short read.
    if (reader->bytes.size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, reader->bytes.data() + reader->offset, length);
    reader->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

std::shared_ptr<const TReportImage> DecodePng(std::string_view bytes) {
    // The size is in the header chunk, which comes first: checked before cairo allocates the surface.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR" || !SizeAllowed(Be32(bytes, 16), Be32(bytes, 20)))
        return nullptr;
    PngReader reader{bytes};
    // On failure cairo returns a surface in an error state, not null, so the status is checked and
    // the surface is destroyed either way.
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(ReadPng, &reader);
    std::shared_ptr<TReportImage> image;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(surface);
        const int width = cairo_image_surface_get_width(surface);
        const int height = cairo_image_surface_get_height(surface);
        image = NewImage(width, height);
        // Draw it into an ARGB32 buffer whatever format cairo chose.
        cairo_surface_t* target = cairo_image_surface_create_for_data(
            image->Pixels.data(), CAIRO_FORMAT_ARGB32, width, height, image->Stride);
        // The target borrows the image's pixels and must be gone before they are. Painting over a
        // zeroed buffer keeps the picture's own transparency.
        cairo_t* cr = cairo_create(target);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(target);
    }
    cairo_surface_destroy(surface);
    return image;
}

// --- JPEG, through libjpeg; its errors jump back here instead of ending the process.
struct JpegError {
    // Must stay the first member: libjpeg knows only the manager, and JpegFail casts that pointer
    // back to reach the jump buffer.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};
// libjpeg requires that its error handler does not return, so it jumps to the setjmp in
// DecodeJpeg.
[[noreturn]] void JpegFail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->back, 1);
}
// Keeps warnings and trace messages off the error output; decoding goes on after them.
void JpegQuiet(j_common_ptr, int) {}

std::shared_ptr<const TReportImage> DecodeJpeg(std::string_view bytes) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegFail;
    error.manager.emit_message = JpegQuiet;
    // Only what lives behind this pointer changes after setjmp, so nothing is lost to the jump.
    struct Work {
        std::shared_ptr<TReportImage> image;
        std::vector<unsigned char> row;
    };
    const auto work = std::make_unique<Work>();
    // Zero on the direct pass, 1 when JpegFail jumps back, whichever libjpeg call failed. The work
    // object is released by its owner as the function returns.
    if (setjmp(error.back)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!SizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // Set after the header is read, which fills in defaults, and before decompression starts. It
    // fixes a row at three bytes per pixel, as the buffer and the loop expect.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    work->image = NewImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
    work->row.resize(static_cast<size_t>(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        // Taken before the read, because jpeg_read_scanlines advances output_scanline.
        const int y = static_cast<int>(info.output_scanline);
        unsigned char* rows[] = {work->row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        const unsigned char* rgb = work->row.data();
        for (int x = 0; x < work->image->Width; ++x)
            PutPixel(*work->image, x, y, rgb[x * 3], rgb[x * 3 + 1], rgb[x * 3 + 2]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return work->image;
}

// --- BMP: uncompressed 8, 24 and 32 bits per pixel (the kinds a logo is saved as).
uint32_t Le32(std::string_view b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(std::string_view b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}

std::shared_ptr<const TReportImage> DecodeBmp(std::string_view b) {
    if (b.size() < 54) return nullptr;
    const uint32_t dataOffset = Le32(b, 10);
    const uint32_t headerSize = Le32(b, 14);
    const int32_t width = static_cast<int32_t>(Le32(b, 18));
    const int32_t rawHeight = static_cast<int32_t>(Le32(b, 22));
    const uint16_t bits = Le16(b, 28);
    const uint32_t compression = Le32(b, 30);
    const bool bitfields32 = compression == 3 && bits == 32;
    // The lowest 32-bit height is refused because negating it below would overflow.
    if (headerSize < 40 || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN ||
        (compression != 0 && !bitfields32))
        return nullptr;
    if (bits != 8 && bits != 24 && bits != 32) return nullptr;
    const int height = rawHeight < 0 ? -rawHeight : rawHeight;
    if (!SizeAllowed(uint32_t(width), uint32_t(height))) return nullptr;
    // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes, stored as
    // 16.
    const size_t rowBytes = (static_cast<size_t>(width) * bits / 8 + 3) / 4 * 4;
    // Comparing the offset first keeps the subtraction from wrapping. After this check the pixel
    // reads below stay within the data.
    if (dataOffset > b.size() || b.size() - dataOffset < rowBytes * static_cast<size_t>(height))
        return nullptr;
    size_t paletteEntries = 0;
    const size_t paletteAt = 14 + size_t(headerSize);
    if (bits == 8) {
        // A count of zero stands for the full 256 colours. The palette, four bytes an entry, must
        // end before the pixels: with a 40-byte header it starts at 54, so 256 entries need a data
        // offset of at least 1078.
        paletteEntries = Le32(b, 46) ? Le32(b, 46) : 256;
        if (paletteEntries > 256 || paletteAt + paletteEntries * 4 > dataOffset) return nullptr;
    }
    auto image = NewImage(width, height);
    for (int row = 0; row < height; ++row) {
        const int y = rawHeight > 0 ? height - 1 - row : row; // bottom-up unless the height is negative
        const size_t at = dataOffset + static_cast<size_t>(row) * rowBytes;
        for (int x = 0; x < width; ++x) {
            if (bits == 8) {
                const size_t index = uint8_t(b[at + size_t(x)]);
                // An index beyond a short palette leaves the pixel transparent, as NewImage made
                // it.
                if (index >= paletteEntries) continue;
                const size_t p = paletteAt + index * 4;
                PutPixel(*image, x, y, uint8_t(b[p + 2]), uint8_t(b[p + 1]), uint8_t(b[p]));
            } else {
                // Pixels are stored blue, green, red. At 32 bits the fourth byte is stepped over
                // and not used as alpha.
                const size_t p = at + static_cast<size_t>(x) * (bits / 8);
                PutPixel(*image, x, y, uint8_t(b[p + 2]), uint8_t(b[p + 1]), uint8_t(b[p]));
            }
        }
    }
    return image;
}
} // namespace

std::shared_ptr<const TReportImage> KarvoReportDecodeImage(std::string_view bytes) {
    if (bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return DecodePng(bytes);
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xFF\xD8\xFF") return DecodeJpeg(bytes);
    if (bytes.size() >= 2 && bytes.substr(0, 2) == "BM") return DecodeBmp(bytes);
    return nullptr;
}
