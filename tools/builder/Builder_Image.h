// Pictures of the builder: 8-bit RGBA images with straight alpha, the
// drawing steps of the content tree (no anti-aliasing, so that every pixel is
// either covered or not and the results are the same on every machine), and
// PNG reading and writing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/builder/Builder_Content.h"

struct Image {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel

    Image() = default;
    Image(int32_t w, int32_t h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}

    uint8_t* At(int32_t x, int32_t y) { return rgba.data() + (size_t(y) * width + x) * 4; }
    const uint8_t* At(int32_t x, int32_t y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
    uint8_t Alpha(int32_t x, int32_t y) const { return At(x, y)[3]; }

    // Puts a colour over the pixel (alpha compositing); outside does nothing.
    void Blend(int32_t x, int32_t y, Colour c, uint8_t coverage = 255);
    // A copy of a rectangle (which must lie inside the image).
    Image Crop(int32_t x, int32_t y, int32_t w, int32_t h) const;
    // Copies `source` with its top-left corner at (x, y), replacing pixels.
    void Paste(const Image& source, int32_t x, int32_t y);
};

// The box of the pixels whose alpha is above 0 (left, top, right, bottom,
// inclusive); false when every pixel is transparent.
bool Image_OpaqueBox(const Image& image, int32_t box[4]);

// Runs the drawing steps on the image.
bool Image_Draw(Image* image, const std::vector<DrawOp>& ops, BuildDiagnostics& diag, const std::string& where);

bool Image_LoadPng(const std::string& path, Image* image, std::string* error);
// How the rows of an encoded PNG are filtered: as libpng chooses for the
// smallest file, or not at all, which makes a file that decodes several
// times faster for a few per cent more bytes (texture pages, decoded while
// the game waits).
enum class PngRows { Smallest, Unfiltered };
// Encodes an image as PNG (8-bit RGBA, no time stamp or other varying data).
bool Image_EncodePng(const Image& image, int level, std::vector<uint8_t>* png, std::string* error,
                     PngRows rows = PngRows::Smallest);
bool Image_DecodePng(const uint8_t* data, size_t size, Image* image, std::string* error);
