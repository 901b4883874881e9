// The gallery: every sprite's first frame on one labelled sheet, so that a
// person can look over the game's art at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Image.h"

// One sprite's place on the sheet: the cell, and inside it the box where the
// frame was drawn (scaled down to fit when it is larger than the cell).
struct GalleryCell {
    std::string sprite;
    int32_t x = 0, y = 0, w = 0, h = 0;              // the whole cell, label included
    int32_t frameX = 0, frameY = 0, frameW = 0, frameH = 0;  // the drawn frame
};

constexpr int32_t GALLERY_CELL = 96;     // the side of a frame's square
constexpr int32_t GALLERY_LABEL = 14;    // the label's height under it
constexpr int32_t GALLERY_COLUMNS = 20;  // cells per row
constexpr uint8_t GALLERY_BACK[4] = {40, 40, 48, 255};  // behind each frame

// Draws the sheet of the content's sprites, in index order; fails (with the
// mistakes in `diag`) when a frame cannot be drawn.
bool Gallery_Render(const Content& content, Image* sheet, std::vector<GalleryCell>* cells, BuildDiagnostics& diag);
