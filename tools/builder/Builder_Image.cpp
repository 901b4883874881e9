/*
 * Holds the pixel work of the builder: compositing, copying, the drawing steps, and PNG coding
 * through libpng. Image_Draw runs the steps in order; a shape first marks its pixels in a Coverage
 * mask, which Apply then blends in one go, while clearing, text and pictures go straight to the
 * image. PNG data is read from and written to memory by callbacks, and libpng errors return by a
 * long jump to the nearest of the small helpers that call it. Those helpers own nothing, so the
 * public functions around them free the libpng structures on success and failure alike.
 */
#include "tools/builder/Builder_Image.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tools/builder/Builder_Font.h"

// Composites with straight alpha in integers: `coverage` scales the colour's alpha, and the mixed
// colour is divided by the resulting alpha. Over a fully transparent pixel the colour is therefore
// stored unchanged, with alpha `sa`.
void Image::Blend(int32_t x, int32_t y, Colour c, uint8_t coverage) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint32_t sa = (uint32_t(c.a) * coverage + 127) / 255;
    if (sa == 0) return;
    uint8_t* p = At(x, y);
    uint32_t da = p[3];
    uint32_t out_a255 = sa * 255 + da * (255 - sa);  // alpha times 255
    if (out_a255 == 0) return;
    const uint8_t source[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; i++) {
        // Value 200 at alpha 128 over an opaque 100 gives (200 * 128 * 255 + 100 * 255 * 127) /
        // 65025, rounded to 150. The largest sum, 255 * 65025, fits in 32 bits.
        uint32_t num = uint32_t(source[i]) * sa * 255 + uint32_t(p[i]) * da * (255 - sa);
        p[i] = static_cast<uint8_t>((num + out_a255 / 2) / out_a255);
    }
    p[3] = static_cast<uint8_t>((out_a255 + 127) / 255);
}

Image Image::Crop(int32_t x, int32_t y, int32_t w, int32_t h) const {
    Image out(w, h);
    for (int32_t row = 0; row < h; row++) std::memcpy(out.At(0, row), At(x, y + row), size_t(w) * 4);
    return out;
}

// Rows are copied whole and without clipping, so `source` must lie entirely inside this image and
// be a different image.
void Image::Paste(const Image& source, int32_t x, int32_t y) {
    for (int32_t row = 0; row < source.height; row++) {
        std::memcpy(At(x, y + row), source.At(0, row), size_t(source.width) * 4);
    }
}

bool Image_OpaqueBox(const Image& image, int32_t box[4]) {
    // The box starts inside out; `right` still at -1 after the scan means no pixel counted, and
    // `box` is then left as it was.
    int32_t left = image.width, top = image.height, right = -1, bottom = -1;
    for (int32_t y = 0; y < image.height; y++) {
        for (int32_t x = 0; x < image.width; x++) {
            if (image.Alpha(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return false;
    box[0] = left;
    box[1] = top;
    box[2] = right;
    box[3] = bottom;
    return true;
}

namespace {

// The pixels one drawing step covers, blended once each.
class Coverage {
public:
    // One byte per image pixel, all unset. Marking a pixel twice has no further effect, so a
    // translucent outline is not darker at its corners, nor a thick line where its squares
    // overlap.
    explicit Coverage(const Image& image) : width_(image.width), height_(image.height), mask_(size_t(width_) * height_) {}
    void Set(int64_t x, int64_t y) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_) mask_[size_t(y) * width_ + size_t(x)] = 1;
    }
    // Clips to the image before marking. The 64-bit sums keep x + w from overflowing, and a width
    // or height of zero or less marks nothing.
    void Rect(int64_t x, int64_t y, int64_t w, int64_t h) {
        int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
        int64_t x1 = std::min<int64_t>(x + w, width_), y1 = std::min<int64_t>(y + h, height_);
        for (int64_t py = y0; py < y1; py++) {
            for (int64_t px = x0; px < x1; px++) mask_[size_t(py) * width_ + size_t(px)] = 1;
        }
    }
    void Apply(Image* image, Colour c) const {
        for (int32_t y = 0; y < height_; y++) {
            for (int32_t x = 0; x < width_; x++) {
                if (mask_[size_t(y) * width_ + x]) image->Blend(x, y, c);
            }
        }
    }

private:
    int32_t width_, height_;
    std::vector<uint8_t> mask_;
};

// Cross product whose sign tells on which side of the line a-b the point p lies; it is 0 on the
// line itself.
int64_t Edge(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t px, int64_t py) {
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

}  // namespace

// A step that fails is reported with `where` and the later steps still run; the result is false if
// at least one failed.
bool Image_Draw(Image* image, const std::vector<DrawOp>& ops, BuildDiagnostics& diag, const std::string& where) {
    bool ok = true;
    for (const DrawOp& op : ops) {
        Coverage cover(*image);
        const int32_t* v = op.v;
        switch (op.kind) {
            case DrawOp::Clear:
                for (int32_t y = 0; y < image->height; y++) {
                    for (int32_t x = 0; x < image->width; x++) {
                        uint8_t* p = image->At(x, y);
                        p[0] = op.colour.r;
                        p[1] = op.colour.g;
                        p[2] = op.colour.b;
                        p[3] = op.colour.a;
                    }
                }
                // Clearing replaces the pixels, alpha included, so it skips the blending after the
                // switch.
                continue;
            case DrawOp::Rect: cover.Rect(v[0], v[1], v[2], v[3]); break;
            case DrawOp::Outline: {
                // The thickness is capped at the shorter side, so the strips stay inside the
                // rectangle: a 10x4 box with width 6 uses 4 and is simply filled.
                int64_t t = std::min<int64_t>(op.width, std::min(v[2], v[3]));
                cover.Rect(v[0], v[1], v[2], t);
                cover.Rect(v[0], int64_t(v[1]) + v[3] - t, v[2], t);
                cover.Rect(v[0], v[1], t, v[3]);
                cover.Rect(int64_t(v[0]) + v[2] - t, v[1], t, v[3]);
                break;
            }
            case DrawOp::Ellipse: {
                if (v[2] <= 0 || v[3] <= 0) break;
                // Pixel centres inside the ellipse that the rectangle holds, in
                // units of half pixels: ((2px + 1 - 2cx) / w)^2 + ... <= 1.
                int64_t y0 = std::max<int64_t>(v[1], 0), y1 = std::min<int64_t>(int64_t(v[1]) + v[3], image->height);
                int64_t x0 = std::max<int64_t>(v[0], 0), x1 = std::min<int64_t>(int64_t(v[0]) + v[2], image->width);
                for (int64_t py = y0; py < y1; py++) {
                    for (int64_t px = x0; px < x1; px++) {
                        // Offsets from the centre in half pixels. In a 4x4 box a corner has dx =
                        // dy = -3, and 9 * 16 + 9 * 16 = 288 exceeds 256, so it is left out; its
                        // neighbour with dx = -1 gives 160 and is covered.
                        int64_t dx = 2 * (px - v[0]) + 1 - v[2], dy = 2 * (py - v[1]) + 1 - v[3];
                        int64_t w2 = int64_t(v[2]) * v[2], h2 = int64_t(v[3]) * v[3];
                        if (dx * dx * h2 + dy * dy * w2 <= w2 * h2) cover.Set(px, py);
                    }
                }
                break;
            }
            case DrawOp::Circle: {
                // The centre is a pixel, not a corner, so the circle spans 2r + 1 pixels and
                // radius 0 draws one. A negative radius counts as 0.
                int64_t r = std::max(v[2], 0);
                int64_t y0 = std::max<int64_t>(v[1] - r, 0), y1 = std::min<int64_t>(v[1] + r, image->height - 1);
                int64_t x0 = std::max<int64_t>(v[0] - r, 0), x1 = std::min<int64_t>(v[0] + r, image->width - 1);
                for (int64_t py = y0; py <= y1; py++) {
                    for (int64_t px = x0; px <= x1; px++) {
                        if ((px - v[0]) * (px - v[0]) + (py - v[1]) * (py - v[1]) <= r * r) cover.Set(px, py);
                    }
                }
                break;
            }
            case DrawOp::Line: {
                int64_t x0 = v[0], y0 = v[1], x1 = v[2], y1 = v[3];
                // Bresenham's walk, with dy kept negative so that `err` balances both axes. From
                // (0, 0) to (3, 1) it visits (0, 0), (1, 0), (2, 1) and (3, 1); both ends are
                // drawn.
                int64_t dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
                int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1, err = dx + dy;
                // Each visited point stamps a square. Width 3 reaches one pixel to either side;
                // width 4 reaches one back and two forward.
                int64_t lead = (op.width - 1) / 2;
                for (;;) {
                    cover.Rect(x0 - lead, y0 - lead, op.width, op.width);
                    if (x0 == x1 && y0 == y1) break;
                    int64_t e2 = 2 * err;
                    if (e2 >= dy) {
                        err += dy;
                        x0 += sx;
                    }
                    if (e2 <= dx) {
                        err += dx;
                        y0 += sy;
                    }
                }
                break;
            }
            case DrawOp::Triangle: {
                // Doubled coordinates let the pixel centres, 2px + 1, stay whole numbers. The
                // vertices themselves lie on pixel corners.
                int64_t ax = 2 * int64_t(v[0]), ay = 2 * int64_t(v[1]), bx = 2 * int64_t(v[2]), by = 2 * int64_t(v[3]);
                int64_t cx = 2 * int64_t(v[4]), cy = 2 * int64_t(v[5]);
                int64_t minx = std::min({v[0], v[2], v[4]}), maxx = std::max({v[0], v[2], v[4]});
                int64_t miny = std::min({v[1], v[3], v[5]}), maxy = std::max({v[1], v[3], v[5]});
                for (int64_t py = std::max<int64_t>(miny, 0); py <= std::min<int64_t>(maxy, image->height - 1); py++) {
                    for (int64_t px = std::max<int64_t>(minx, 0); px <= std::min<int64_t>(maxx, image->width - 1); px++) {
                        int64_t qx = 2 * px + 1, qy = 2 * py + 1;
                        int64_t e0 = Edge(ax, ay, bx, by, qx, qy), e1 = Edge(bx, by, cx, cy, qx, qy),
                                e2 = Edge(cx, cy, ax, ay, qx, qy);
                        // Accepting either sign makes the winding irrelevant. Centres on an edge
                        // count: for (0, 0), (4, 0), (0, 4), pixel (3, 0) lies exactly on the
                        // slope and is covered, while (3, 1) is not.
                        if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) cover.Set(px, py);
                    }
                }
                break;
            }
            case DrawOp::Pixel: cover.Set(v[0], v[1]); break;
            case DrawOp::Text: {
                std::string error;
                if (!Font_DrawText(image, v[0], v[1], op.text, op.colour, op.size, op.file, &error)) {
                    diag.Error(where + ": " + error);
                    ok = false;
                }
                // The text is already on the image, so the mask has nothing to apply.
                continue;
            }
            case DrawOp::Image: {
                Image picture;
                std::string error;
                if (!Image_LoadPng(op.file, &picture, &error)) {
                    diag.Error(where + ": " + error);
                    ok = false;
                    continue;
                }
                for (int32_t y = 0; y < picture.height; y++) {
                    for (int32_t x = 0; x < picture.width; x++) {
                        const uint8_t* p = picture.At(x, y);
                        // Blend ignores pixels outside the image, so the picture may hang over its
                        // edges.
                        image->Blend(v[0] + x, v[1] + y, Colour{p[0], p[1], p[2], p[3]});
                    }
                }
                continue;
            }
        }
        cover.Apply(image, op.colour);
    }
    return ok;
}

namespace {

// Bounds the memory a header can demand: at most 16384 * 16384 * 4 bytes, 1 GiB. It also keeps
// both sides within int32_t.
constexpr int32_t LARGEST_IMAGE_SIDE = 16384;

// A reading position in bytes owned by the caller, which must outlive the decoding. `at` never
// passes `size`.
struct PngReadSource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngReadSource*>(png_get_io_ptr(png));
    // Comparing with what is left avoids overflow in at + length. png_error does not return, so
    // the copy runs only when enough bytes remain.
    if (length > source->size - source->at) png_error(png, "the PNG data ends early");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but the callback must be given: with a null one libpng falls back to
// its own, which expects a FILE.
void PngFlush(png_structp) {}

void PngError(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error) *error = message;
    // libpng requires that an error handler not return. The message is copied out first, for the
    // caller to report after the jump.
    png_longjmp(png, 1);
}

// Warnings are dropped; they do not make an image fail.
void PngWarning(png_structp, png_const_charp) {}

}  // namespace

namespace {

// The libpng calls, kept in functions whose locals are all plain values, as
// the error handler leaves them with a long jump.
bool ReadPngHeader(png_structp png, png_infop info, PngReadSource* source, png_uint_32* w, png_uint_32* h) {
    // Returns 0 when set and non-zero when PngError jumps back. Each helper sets its own, since a
    // jump into a function that has already returned is undefined.
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    // The signature is checked directly in the data without moving `at`, so png_read_info still
    // reads it from the start.
    if (source->size < 8 || png_sig_cmp(source->data, 0, 8) != 0) png_error(png, "not a PNG file");
    png_set_read_fn(png, source, PngRead);
    png_read_info(png, info);
    *w = png_get_image_width(png, info);
    *h = png_get_image_height(png, info);
    if (*w == 0 || *h == 0 || *w > LARGEST_IMAGE_SIDE || *h > LARGEST_IMAGE_SIDE) png_error(png, "the PNG is too large");
    // These conversions turn palette, grey, 16-bit and alpha-less images into 8-bit RGBA, with
    // missing alpha set to opaque. They must precede png_read_update_info, which makes the row
    // size reflect them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The row buffers hold exactly four bytes a pixel, so a longer row would be written past its
    // end.
    if (png_get_rowbytes(png, info) != size_t(*w) * 4) png_error(png, "unexpected PNG pixel layout");
    return true;
}

bool ReadPngRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_read_image(png, rows);
    // Reads on to the end chunk, so a file cut off after its pixels fails too.
    png_read_end(png, nullptr);
    return true;
}

bool WritePng(png_structp png, png_infop info, std::vector<uint8_t>* out, int level, png_uint_32 w, png_uint_32 h,
              png_bytepp rows, PngRows filtering) {
    if (setjmp(png_jmpbuf(png)) != 0) return false;
    png_set_write_fn(png, out, PngWrite, PngFlush);
    png_set_compression_level(png, level);
    // Without this call libpng's default choice of filters stays in force.
    if (filtering == PngRows::Unfiltered) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool Image_DecodePng(const uint8_t* data, size_t size, Image* image, std::string* error) {
    // Declared before the libpng structure, which keeps a pointer to it for PngError. Like `rows`
    // below, it lives outside the helpers so that a long jump skips no destructor.
    std::string message;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    PngReadSource source{data, size, 0};
    png_uint_32 w = 0, h = 0;
    bool ok = info && ReadPngHeader(png, info, &source, &w, &h);
    Image result;
    if (ok) {
        result = Image(static_cast<int32_t>(w), static_cast<int32_t>(h));
        std::vector<png_bytep> rows(h);
        // The rows point into the buffer of `result`, so libpng decodes in place; that buffer must
        // not be resized until reading ends.
        for (png_uint_32 y = 0; y < h; y++) rows[y] = result.At(0, static_cast<int32_t>(y));
        ok = ReadPngRows(png, rows.data());
    }
    if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    // `image` is assigned only after full success, so a failed decode leaves the caller's picture
    // untouched.
    if (!ok) {
        *error = message.empty() ? "the PNG cannot be decoded" : message;
        return false;
    }
    *image = std::move(result);
    return true;
}

bool Image_LoadPng(const std::string& path, Image* image, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + " cannot be read";
        return false;
    }
    // The whole file is read into memory first. An empty one is then refused by the signature
    // check.
    std::stringstream content;
    content << in.rdbuf();
    std::string bytes = content.str();
    std::string message;
    if (!Image_DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, &message)) {
        *error = path + ": " + message;
        return false;
    }
    return true;
}

bool Image_EncodePng(const Image& image, int level, std::vector<uint8_t>* out, std::string* error, PngRows filtering) {
    std::string message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, PngError, PngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows(static_cast<size_t>(image.height));
    // libpng's row type is not const, but writing only reads the pixels.
    for (int32_t y = 0; y < image.height; y++) rows[y] = const_cast<png_bytep>(image.At(0, y));
    std::vector<uint8_t> bytes;
    bool ok = info && WritePng(png, info, &bytes, level, static_cast<png_uint_32>(image.width),
                               static_cast<png_uint_32>(image.height), rows.data(), filtering);
    if (png) png_destroy_write_struct(&png, info ? &info : nullptr);
    // As in decoding, the bytes gathered so far are discarded on failure and `out` keeps its old
    // content.
    if (!ok) {
        *error = message.empty() ? "the PNG cannot be written" : message;
        return false;
    }
    *out = std::move(bytes);
    return true;
}
