/*
 * Lays the content's named sprites out on a grid of equal cells and draws the first frame of each,
 * with its label below. Gallery_Render sizes and paints the whole sheet first, then handles each
 * sprite in turn: backdrop square, frame from Frames_Draw, shrinking, DrawScaled, label. A failure
 * is reported in `diag` and the loop goes on, so one run collects the mistakes of several sprites.
 */
#include "tools/builder/Builder_Gallery.h"

#include <algorithm>

#include "tools/builder/Builder_Font.h"
#include "tools/builder/Builder_Frames.h"

namespace {

constexpr int32_t GAP = 4;

// Nearest-pixel copy of `frame` into the box, over what is there.
void DrawScaled(Image* sheet, const Image& frame, int32_t x, int32_t y, int32_t w, int32_t h) {
    // The 64-bit product is divided last, and as j < h the result stays below frame.height. At
    // equal sizes the copy is one to one.
    for (int32_t j = 0; j < h; j++) {
        int32_t sy = static_cast<int32_t>(int64_t(j) * frame.height / h);
        for (int32_t i = 0; i < w; i++) {
            int32_t sx = static_cast<int32_t>(int64_t(i) * frame.width / w);
            const uint8_t* p = frame.At(sx, sy);
            sheet->Blend(x + i, y + j, Colour{p[0], p[1], p[2], p[3]});
        }
    }
}

}  // namespace

bool Gallery_Render(const Content& content, Image* sheet, std::vector<GalleryCell>* cells, BuildDiagnostics& diag) {
    cells->clear();
    std::vector<const SpriteDef*> sprites;
    for (const SpriteDef& s : content.sprites) {
        if (!s.name.empty()) sprites.push_back(&s);
    }
    // At least one column, as the count divides below. 45 sprites give 20 columns and (45 + 19) /
    // 20 = 3 rows; none give a sheet with one blank row.
    int32_t columns = std::max<int32_t>(1, std::min<int32_t>(GALLERY_COLUMNS, static_cast<int32_t>(sprites.size())));
    int32_t rows = static_cast<int32_t>((sprites.size() + columns - 1) / columns);
    int32_t cell_w = GALLERY_CELL + GAP, cell_h = GALLERY_CELL + GALLERY_LABEL + GAP;
    *sheet = Image(GAP + columns * cell_w, GAP + std::max(rows, 1) * cell_h);
    for (int32_t y = 0; y < sheet->height; y++) {
        for (int32_t x = 0; x < sheet->width; x++) {
            uint8_t* p = sheet->At(x, y);
            p[0] = p[1] = p[2] = 16;
            p[3] = 255;
        }
    }
    std::string font = Content_FindFont(content.root, "DejaVuSans.ttf");
    bool ok = true;
    for (size_t k = 0; k < sprites.size(); k++) {
        const SpriteDef& s = *sprites[k];
        GalleryCell cell;
        cell.sprite = s.name;
        cell.x = GAP + static_cast<int32_t>(k % columns) * cell_w;
        cell.y = GAP + static_cast<int32_t>(k / columns) * cell_h;
        cell.w = GALLERY_CELL;
        cell.h = GALLERY_CELL + GALLERY_LABEL;
        for (int32_t y = 0; y < GALLERY_CELL; y++) {
            for (int32_t x = 0; x < GALLERY_CELL; x++) {
                uint8_t* p = sheet->At(cell.x + x, cell.y + y);
                std::copy(GALLERY_BACK, GALLERY_BACK + 4, p);
            }
        }
        Image frame;
        // A sprite that fails keeps its empty square but gets no entry in `cells`, so an entry's
        // index need not match its grid position.
        if (!Frames_Draw(s, 0, &frame, diag)) {
            ok = false;
            continue;
        }
        // Frames larger than the square shrink to fit it, keeping their shape.
        int32_t w = frame.width, h = frame.height;
        // A 200x50 frame becomes 96 wide and 50 * 96 / 200 = 24 high. A very thin frame keeps at
        // least one pixel.
        if (w > GALLERY_CELL || h > GALLERY_CELL) {
            if (w >= h) {
                h = std::max<int32_t>(1, static_cast<int32_t>(int64_t(h) * GALLERY_CELL / w));
                w = GALLERY_CELL;
            } else {
                w = std::max<int32_t>(1, static_cast<int32_t>(int64_t(w) * GALLERY_CELL / h));
                h = GALLERY_CELL;
            }
        }
        cell.frameX = cell.x + (GALLERY_CELL - w) / 2;
        cell.frameY = cell.y + (GALLERY_CELL - h) / 2;
        cell.frameW = w;
        cell.frameH = h;
        DrawScaled(sheet, frame, cell.frameX, cell.frameY, w, h);
        // The label: as much of the name as fits under the square.
        std::string label = s.name.rfind("spr_", 0) == 0 ? s.name.substr(4) : s.name;
        // 96 / 6 = 16 characters fit; a longer label keeps its first 15 and ends in "~".
        size_t fits = GALLERY_CELL / 6;
        if (label.size() > fits) label = label.substr(0, fits - 1) + "~";
        std::string error;
        if (!Font_DrawText(sheet, cell.x + 1, cell.y + GALLERY_CELL + 1, label, Colour{220, 220, 220, 255}, 10, font,
                           &error)) {
            diag.Error(s.file + ": the label cannot be drawn: " + error);
            ok = false;
        }
        cells->push_back(cell);
    }
    return ok;
}
