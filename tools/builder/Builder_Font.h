// Fonts rendered at build time with FreeType: the glyph images of a font
// resource, laid out in one picture, and text drawn onto sprite frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/builder/Builder_Content.h"
#include "tools/builder/Builder_Image.h"

struct FontGlyph {
    uint16_t code = 0;
    uint16_t x = 0, y = 0, w = 0, h = 0;  // the glyph's image inside the font picture
    int16_t shift = 0;                     // pen advance
    int16_t offset = 0;                    // from the pen to the image's left edge
};

// Every glyph's image is one line high (the face's ascent plus descent), with
// the glyph standing on the line's base line, so a line of text is drawn by
// putting each image at the pen with the line's top.
struct FontAtlas {
    Image image;
    std::vector<FontGlyph> glyphs;  // ascending character codes
    int32_t lineHeight = 0;
};

bool Font_Render(const FontDef& font, FontAtlas* atlas, std::string* error);

// Draws a UTF-8 text with its top-left corner at (x, y).
bool Font_DrawText(Image* image, int32_t x, int32_t y, const std::string& text, Colour colour, int32_t pixel_size,
                   const std::string& font_file, std::string* error);
