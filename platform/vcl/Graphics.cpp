/*
 * Resolves colours to plain values, converts font heights to points, and keeps pictures as
 * undecoded file bytes. LoadFromFile reads the whole file and hands it to LoadFromBytes, which
 * recognises the format by its leading bytes and takes the size from the header where it reads
 * one. SaveToFile writes the same bytes back.
 */
#include "Graphics.h"
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>

int32_t ColorToRGB(TColor color) {
    // Only a high byte of exactly 0xFF marks a system colour; any other high byte is just masked
    // off. 0xFF000005 goes on to the table and gives 0xFFFFFF.
    if ((static_cast<uint32_t>(color) & 0xFF000000u) != 0xFF000000u) return color & 0x00FFFFFF;
    // The classic scheme, as 0x00BBGGRR.
    static constexpr std::array<int32_t, 25> scheme{
        0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000,
        0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D,
        0x000000, 0x544E43, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000, 0xE1FFFF};
    const auto index = static_cast<size_t>(color & 0xFF);
    // An index past the table gives black instead of reading beyond it.
    return index < scheme.size() ? scheme[index] : 0;
}

int TFont::Size() const {
    return static_cast<int>(std::lround(-Height * 72.0 / 96.0));
}
void TFont::SetSize(int points) {
    // For 9 points, 9 * 96 / 72 = 12, so Height becomes -12, and Size turns that back into 9.
    // Rounding both ways keeps whole point sizes unchanged.
    Height = -static_cast<int>(std::lround(points * 96.0 / 72.0));
}

namespace {
uint32_t BigEndian32(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8) |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
int32_t LittleEndian32(const std::string& b, size_t at) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
                                (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24));
}
} // namespace

void TGraphic::LoadFromBytes(std::string bytes) {
    TGraphicFormat format = gfNone;
    int w = 0, h = 0;
    // Each length test covers the furthest byte read in its branch, here the height at offsets 20
    // to 23.
    if (bytes.size() >= 24 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        format = gfPng;
        w = static_cast<int>(BigEndian32(bytes, 16));
        h = static_cast<int>(BigEndian32(bytes, 20));
    } else if (bytes.size() >= 26 && bytes.compare(0, 2, "BM") == 0) {
        format = gfBitmap;
        w = LittleEndian32(bytes, 18);
        // A bitmap stored top row first has a negative height, so the sign is dropped.
        h = std::abs(LittleEndian32(bytes, 22));
    } else if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) {
        // No size is read for this format: Width and Height stay 0 although Empty() is false.
        format = gfJpeg;
    } else if (bytes.size() >= 10 &&
               (bytes.compare(0, 6, "GIF87a") == 0 || bytes.compare(0, 6, "GIF89a") == 0)) {
        format = gfGif;
        w = static_cast<unsigned char>(bytes[6]) | (static_cast<unsigned char>(bytes[7]) << 8);
        h = static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8);
    } else {
        throw EInvalidGraphic("Unknown picture format");
    }
    // The members change only after the format is recognised, so a failed load leaves the earlier
    // picture in place.
    bytes_ = std::move(bytes);
    format_ = format;
    width_ = w;
    height_ = h;
}

void TGraphic::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EInvalidGraphic("Cannot open file \"" + path + "\"");
    std::ostringstream s;
    s << in.rdbuf();
    LoadFromBytes(s.str());
}

void TGraphic::SaveToFile(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
    // A stream that failed to open stays failed through the write, so this test also reports a bad
    // path.
    if (!out) throw EInvalidGraphic("Cannot create file \"" + path + "\"");
}

void TGraphic::Clear() {
    bytes_.clear();
    format_ = gfNone;
    width_ = height_ = 0;
}
