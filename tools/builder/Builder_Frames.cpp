/*
 * Draws single sprite frames, and a sheet that shows a sprite's frames side by side in two rows:
 * the pictures above, the area they collide with below. Frames_Render has Frames_Draw make every
 * frame first, because the collision box and a shared mask depend on all of them together. Only
 * then does it size the sheet and paint each column in layers, from the backing to the origin
 * ticks.
 */
#include "tools/builder/Builder_Frames.h"

#include <algorithm>

#include "tools/builder/Builder_Gallery.h"

namespace {

constexpr int32_t MARGIN = FRAMES_MARGIN;
constexpr uint8_t SHEET_BACK[4] = {16, 16, 16, 255};

// Overwrites pixels, alpha included, instead of blending, and clips the rectangle to the image.
void Fill(Image* image, int32_t x, int32_t y, int32_t w, int32_t h, const uint8_t colour[4]) {
    for (int32_t j = std::max(0, y); j < std::min(image->height, y + h); j++) {
        for (int32_t i = std::max(0, x); i < std::min(image->width, x + w); i++) {
            std::copy(colour, colour + 4, image->At(i, j));
        }
    }
}

// The box the sprite collides within, as the builder computes it.
void CollisionBox(const SpriteDef& s, const std::vector<Image>& frames, int32_t box[4]) {
    if (s.bboxMode == 2) {
        std::copy(s.bbox, s.bbox + 4, box);
        return;
    }
    int32_t w = frames.front().width, h = frames.front().height;
    if (s.bboxMode == 1) {
        box[0] = 0, box[1] = 0, box[2] = w - 1, box[3] = h - 1;
        return;
    }
    // Starts inside out so that the first opaque box replaces it. If every frame of a 32 by 32
    // sprite is empty it stays 31, 31, 0, 0, which contains no pixel and gets no outline.
    box[0] = w - 1, box[1] = h - 1, box[2] = 0, box[3] = 0;
    for (const Image& f : frames) {
        int32_t b[4];
        if (!Image_OpaqueBox(f, b)) continue;
        box[0] = std::min(box[0], b[0]), box[1] = std::min(box[1], b[1]);
        box[2] = std::max(box[2], b[2]), box[3] = std::max(box[3], b[3]);
    }
}

}  // namespace

bool Frames_Draw(const SpriteDef& s, size_t frame, Image* out, BuildDiagnostics& diag) {
    int32_t w = s.width, h = s.height;
    // An index past the list has no picture and yields a blank canvas, provided the sprite states
    // its size.
    const PictureDef* picture = frame < s.frames.size() ? &s.frames[frame] : nullptr;
    Image png;
    if (picture && !picture->png.empty()) {
        std::string error;
        if (!Image_LoadPng(picture->png, &png, &error)) {
            diag.Error(s.file + ": " + error);
            return false;
        }
        // One missing dimension is enough for both to come from the PNG: a 96 by 32 strip of 3
        // frames gives 32 by 32.
        if (w == 0 || h == 0) {
            w = png.width / picture->stripCount;
            h = png.height;
        }
    }
    if (w < 1 || h < 1) {
        diag.Error(s.file + ": the sprite has no size");
        return false;
    }
    *out = Image(w, h);
    if (!picture) return true;
    if (!picture->png.empty()) {
        int32_t fw = png.width / picture->stripCount;
        if (fw != w || png.height != h) {
            diag.Error(s.file + ": the picture " + picture->png + " does not match the sprite's size");
            return false;
        }
        // The frame is cut from its strip, index 2 of 32-pixel frames starting at column 64. It
        // goes in before the drawing steps, which therefore paint over it.
        out->Paste(png.Crop(picture->stripIndex * fw, 0, fw, h), 0, 0);
    }
    return Image_Draw(out, picture->ops, diag, s.file + " frame " + std::to_string(frame));
}

bool Frames_Render(const SpriteDef& s, Image* sheet, BuildDiagnostics& diag) {
    // A sprite without frames still gets one column, drawn as a blank frame.
    std::vector<Image> frames(std::max<size_t>(1, s.frames.size()));
    for (size_t f = 0; f < frames.size(); f++) {
        if (!Frames_Draw(s, f, &frames[f], diag)) return false;
    }
    int32_t w = frames[0].width, h = frames[0].height;
    int32_t cell_w = w + 2 * MARGIN, cell_h = h + 2 * MARGIN;
    int32_t count = static_cast<int32_t>(frames.size());
    *sheet = Image(cell_w * count, cell_h * 2);
    Fill(sheet, 0, 0, sheet->width, sheet->height, SHEET_BACK);
    int32_t box[4];
    CollisionBox(s, frames, box);
    for (int32_t f = 0; f < count; f++) {
        const Image& frame = frames[f];
        int32_t x0 = f * cell_w + MARGIN, top = MARGIN, bottom = cell_h + MARGIN;
        Fill(sheet, x0, top, w, h, GALLERY_BACK);
        Fill(sheet, x0, bottom, w, h, GALLERY_BACK);
        // The shared mask is every frame's pixels together.
        auto collides = [&](int32_t x, int32_t y) {
            // The box limits every mode, and its right and bottom edges are inclusive. Without a
            // precise mask the whole box collides; otherwise any alpha above 0 counts, in this
            // frame alone or in any frame.
            if (x < box[0] || x > box[2] || y < box[1] || y > box[3]) return false;
            if (!s.precise || s.masks == MaskMode::None) return true;
            if (s.masks == MaskMode::Separate) return frame.Alpha(x, y) > 0;
            return std::any_of(frames.begin(), frames.end(), [&](const Image& i) { return i.Alpha(x, y) > 0; });
        };
        for (int32_t y = 0; y < h; y++) {
            for (int32_t x = 0; x < w; x++) {
                const uint8_t* p = frame.At(x, y);
                sheet->Blend(x0 + x, top + y, Colour{p[0], p[1], p[2], p[3]});
                if (collides(x, y)) sheet->Blend(x0 + x, bottom + y, FRAMES_AREA);
            }
        }
        // The box's outline, where it lies in the frame or on its margin.
        for (int32_t x = box[0] - 1; x <= box[2] + 1; x++) {
            sheet->Blend(x0 + x, bottom + box[1] - 1, FRAMES_BOX_EDGE);
            sheet->Blend(x0 + x, bottom + box[3] + 1, FRAMES_BOX_EDGE);
        }
        for (int32_t y = box[1] - 1; y <= box[3] + 1; y++) {
            sheet->Blend(x0 + box[0] - 1, bottom + y, FRAMES_BOX_EDGE);
            sheet->Blend(x0 + box[2] + 1, bottom + y, FRAMES_BOX_EDGE);
        }
        // The origin: ticks on the four margins of both rows.
        for (int32_t row : {top, bottom}) {
            // Ticks start at the pixel next to the frame and stop two short of the cell's edge,
            // which keeps them apart from those of the neighbouring cell.
            for (int32_t k = 1; k < MARGIN - 1; k++) {
                sheet->Blend(x0 + s.originX, row - k, FRAMES_TICK);
                sheet->Blend(x0 + s.originX, row + h - 1 + k, FRAMES_TICK);
                sheet->Blend(x0 - k, row + s.originY, FRAMES_TICK);
                sheet->Blend(x0 + w - 1 + k, row + s.originY, FRAMES_TICK);
            }
        }
    }
    return true;
}
