#include "report/ImageDecode.h"
#include "JpegPicture.h"
#include <cairo.h>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
uint32_t PixelAt(const TReportImage& image, int x, int y) {
    uint32_t pixel;
    std::memcpy(&pixel, &image.Pixels[size_t(y) * size_t(image.Stride) + size_t(x) * 4], 4);
    return pixel & 0xFFFFFF;
}

cairo_status_t Append(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

// A 3 x 2 picture unless told otherwise, red at the top left, the rest blue.
std::string Png(int width = 3, int height = 2) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_fill(cr);
    cairo_destroy(cr);
    std::string bytes;
    cairo_surface_write_to_png_stream(s, Append, &bytes);
    cairo_surface_destroy(s);
    return bytes;
}

void Put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(char((v >> (8 * i)) & 0xFF));
}

// The same picture as a bottom-up 24-bit BMP, or with an 8-bit palette.
std::string Bmp(int bits) {
    const int rowBytes = (3 * bits / 8 + 3) / 4 * 4;
    const int palette = bits == 8 ? 2 * 4 : 0;
    std::string b = "BM";
    Put32(b, uint32_t(54 + palette + 2 * rowBytes));
    Put32(b, 0);
    Put32(b, uint32_t(54 + palette));
    Put32(b, 40);
    Put32(b, 3);
    Put32(b, 2);
    b += std::string("\x01\x00", 2) + char(bits) + '\0';
    Put32(b, 0);
    Put32(b, uint32_t(2 * rowBytes));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, bits == 8 ? 2 : 0);
    Put32(b, 0);
    if (bits == 8) b += std::string("\xFF\x00\x00\x00\x00\x00\xFF\x00", 8); // 0 blue, 1 red (B G R 0)
    auto row = [&](bool redFirst) {
        std::string r;
        for (int x = 0; x < 3; ++x) {
            const bool red = redFirst && x == 0;
            if (bits == 8)
                r += char(red ? 1 : 0);
            else
                r += red ? std::string("\x00\x00\xFF", 3) : std::string("\xFF\x00\x00", 3);
        }
        r.resize(size_t(rowBytes), '\0');
        return r;
    };
    return b + row(false) + row(true); // bottom row first
}

// Green all over.
std::string Jpeg(int width = 16, int height = 8) {
    return JpegPicture(width, height, 0, 200, 0);
}

// The picture with its header claiming another size (the PNG's header checksum is left stale).
std::string ClaimingSize(std::string bytes, uint16_t width, uint16_t height) {
    if (bytes.starts_with("\x89PNG")) {
        for (int i = 0; i < 4; ++i) {
            bytes[16 + size_t(i)] = char(i < 2 ? 0 : (width >> (8 * (3 - i))) & 0xFF);
            bytes[20 + size_t(i)] = char(i < 2 ? 0 : (height >> (8 * (3 - i))) & 0xFF);
        }
        return bytes;
    }
    // JPEG: the frame header (SOF0) holds the height, then the width, after its length and precision.
    const size_t frame = bytes.find("\xFF\xC0");
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}
} // namespace

TEST(ImageDecode, PngAndBmpGiveThePixelsInPlace) {
    for (const std::string& bytes : {Png(), Bmp(24), Bmp(8)}) {
        const auto image = DecodeReportImage(bytes);
        ASSERT_TRUE(image) << bytes.substr(0, 2);
        EXPECT_EQ(image->Width, 3);
        EXPECT_EQ(image->Height, 2);
        EXPECT_EQ(PixelAt(*image, 0, 0), 0xFF0000u) << bytes.substr(0, 2);
        EXPECT_EQ(PixelAt(*image, 2, 1), 0x0000FFu) << bytes.substr(0, 2);
    }
}

TEST(ImageDecode, JpegIsDecoded) {
    const auto image = DecodeReportImage(Jpeg());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width, 16);
    EXPECT_EQ(image->Height, 8);
    const uint32_t pixel = PixelAt(*image, 5, 5);
    EXPECT_NEAR(int((pixel >> 8) & 0xFF), 200, 6);
    EXPECT_LT(int(pixel >> 16), 10);
}

TEST(ImageDecode, WhatIsNotAReadablePictureGivesNothing) {
    const std::string png = Png(), jpeg = Jpeg(), bmp = Bmp(24);
    for (const std::string& bytes :
         {std::string(), std::string("GIF89a"), std::string("texto qualquer"), png.substr(0, png.size() / 2),
          jpeg.substr(0, 20), bmp.substr(0, 60), std::string("BM") + std::string(60, '\xFF')})
        EXPECT_FALSE(DecodeReportImage(bytes)) << bytes.size();
}

TEST(ImageDecode, APictureLongerThan16384PixelsOnASideIsRefusedBeforeItIsDecoded) {
    // Real pictures one pixel over the limit, and small files whose header claims 40000 x 40000
    // (gigabytes of pixels if believed).
    for (const std::string& bytes : {Png(16385, 1), Png(1, 16385), Jpeg(16385, 1), Jpeg(1, 16385),
                                     ClaimingSize(Jpeg(), 40000, 40000), ClaimingSize(Png(), 40000, 40000)})
        EXPECT_FALSE(DecodeReportImage(bytes)) << bytes.substr(0, 4) << " of " << bytes.size() << " bytes";
    // The limit itself is still a picture.
    for (const std::string& bytes : {Png(16384, 1), Jpeg(1, 16384)}) {
        const auto image = DecodeReportImage(bytes);
        ASSERT_TRUE(image) << bytes.substr(0, 4);
        EXPECT_EQ(image->Width * image->Height, 16384);
    }
}
