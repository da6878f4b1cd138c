/*
 * Compresses the same row of pixels once per scanline into memory and returns the bytes; JPEG is
 * lossy, so a decoded pixel may differ slightly from the colour asked for.
 */
#pragma once
// A JPEG picture of one colour, made with libjpeg, for tests that need real JPEG bytes.
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <string>
#include <vector>

inline std::string JpegPicture(int width, int height, unsigned char red, unsigned char green,
                               unsigned char blue) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer libjpeg allocates and grows the memory itself, and the caller has to free
    // it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(width) * 3);
    for (size_t x = 0; x < size_t(width); ++x) {
        row[x * 3] = red;
        row[x * 3 + 1] = green;
        row[x * 3 + 2] = blue;
    }
    while (info.next_scanline < info.image_height) {
        unsigned char* rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress, and destroying the compressor
    // leaves the buffer alive for this copy.
    std::string bytes(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return bytes;
}
