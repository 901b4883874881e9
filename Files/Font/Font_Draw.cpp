// Drawing one line of text glyph by glyph: plain, transformed, with corner
// colours and both. A texture font's line is one triangle-list request to
// the batch; a sprite font draws each glyph's frame.
#include <cmath>

#include "Files/Font/Font_Class.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureDraw.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// Degrees to radians in single precision.
constexpr float FONT_DEGREES_TO_RADIANS = 0.017453292f;
// Below this many degrees a transformed line is drawn unrotated.
constexpr float FONT_ROTATION_THRESHOLD = 0.001f;
constexpr uint16_t SPACE = 32;

// Null counts as an empty text, so the drawing methods return before they touch the batch.
size_t Length(const uint16_t* text) {
    size_t n = 0;
    if (text)
        while (text[n]) n++;
    return n;
}

// The corner colours of a glyph quad, marked in the low bits of blue and red
// while the corner-identifier switch is on.
void CornerWords(uint32_t word, uint32_t out[4]) {
    for (int i = 0; i < 4; i++) out[i] = word;
    // Bit 0 and bit 16 number the corners, changing a channel by one step at most: 0xFFFFFFFF
    // becomes 0xFFFEFFFE, 0xFFFEFFFF, 0xFFFFFFFE and 0xFFFFFFFF.
    if (!Draw_GetCornerId()) return;
    out[0] &= ~0x00010001u;                    // top-left
    out[1] = (out[1] & ~0x00010000u) | 0x1u;   // top-right
    out[2] = (out[2] & ~0x1u) | 0x00010000u;   // bottom-right
    out[3] |= 0x00010001u;                     // bottom-left
}

struct Point {
    float x, y;
};

}  // namespace

void CFontHN::Draw(float x, float y, const uint16_t* text, uint32_t colour, float alpha) {
    DrawPlain(x, y, text, scaleX_, scaleY_, 0.0f, false, colour, alpha);
}

// The given scales take the place of the font's own scaleX_ and scaleY_; they are not multiplied
// together.
void CFontHN::DrawTransformed(float x, float y, const uint16_t* text, float xscale, float yscale, float angle,
                              uint32_t colour, float alpha) {
    DrawPlain(x, y, text, xscale, yscale, angle, std::fabs(angle) >= FONT_ROTATION_THRESHOLD, colour, alpha);
}

void CFontHN::DrawColour(float x, float y, const uint16_t* text, uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4,
                         float alpha) {
    const uint32_t colours[4] = {c1, c2, c3, c4};
    DrawCorners(x, y, text, scaleX_, scaleY_, 0.0f, false, colours, alpha);
}

void CFontHN::DrawTransformedColour(float x, float y, const uint16_t* text, float xscale, float yscale, float angle,
                                    uint32_t c1, uint32_t c2, uint32_t c3, uint32_t c4, float alpha) {
    const uint32_t colours[4] = {c1, c2, c3, c4};
    DrawCorners(x, y, text, xscale, yscale, angle, std::fabs(angle) >= FONT_ROTATION_THRESHOLD, colours, alpha);
}

// Draws in one colour. A sprite font draws frame by frame and returns early; otherwise the glyphs
// are cached first, then vertices are reserved for the whole line, filled, and the surplus given
// back. A character without a glyph draws nothing and leaves the pen where it is.
void CFontHN::DrawPlain(float x, float y, const uint16_t* text, float xs, float ys, float angle, bool rotated,
                        uint32_t colour, float alpha) {
    const size_t length = Length(text);
    if (length == 0) return;
    const float radians = angle * FONT_DEGREES_TO_RADIANS;
    const float s = rotated ? std::sin(radians) : 0.0f, c = rotated ? std::cos(radians) : 1.0f;
    float penX = x, penY = y;
    // Moves the pen along the line by an unscaled distance.
    auto advance = [&](int32_t distance) {
        // Screen y grows downwards, so a counter-clockwise angle subtracts from it: at 90 degrees
        // and scale 1 a distance of 10 moves the pen 10 pixels up.
        penX += c * xs * static_cast<float>(distance);
        penY -= s * xs * static_cast<float>(distance);
    };

    if (sprite_ != -1) {
        CSprite* sprite = Sprite_Get(sprite_);
        for (size_t i = 0; i < length; i++) {
            FontGlyph* glyph = FindGlyph(text[i]);
            if (!glyph) continue;
            if (i > 0) advance(GetKerning(text[i - 1], text[i]));
            // A space moves the pen but draws no frame. When the sprite is missing, the pen still
            // moves and nothing is drawn.
            if (glyph->code != SPACE && sprite) {
                float ox = penX + c * xs * glyph->offset, oy = penY - s * xs * glyph->offset;
                // A sprite font keeps the frame index in the glyph's width.
                sprite->DrawExt(glyph->width, ox, oy, xs, ys, rotated ? angle : 0.0f, colour, alpha);
            }
            advance(glyph->shift);
        }
        return;
    }

    EnsureTexture();
    // FreeType glyphs come into the cache before the line's vertices are
    // reserved: a cache update may flush the batch.
    for (size_t i = 0; i < length; i++) FindGlyph(text[i]);

    // The slot is read only now because EnsureTexture may just have made the texture and written
    // its slot into the font's own page entry.
    const int32_t slot = pageEntry_ ? pageEntry_->texture : texture_;
    const TextureSlot* textureSlot = Texture_GetSlot(slot);
    TextureRecord* record = textureSlot ? textureSlot->record : nullptr;
    const float texelW = textureSlot ? textureSlot->texelWidth : 0.0f;
    const float texelH = textureSlot ? textureSlot->texelHeight : 0.0f;
    uint32_t words[4];
    CornerWords(Colour_ToARGB(colour, Colour_AlphaToByte(alpha)), words);
    const float p = margin_, depth = GR_View.drawDepth;

    // Six vertices per character, two triangles each, is the most the line can need. A text of 3
    // characters reserves 18; if one has no glyph, 12 are written and 6 go back at the end.
    auto* v = static_cast<Vertex24*>(
        Batch_AllocVertices(DPT_TRIANGLELIST, record, 24, static_cast<int32_t>(6 * length)));
    int32_t written = 0;
    for (size_t i = 0; i < length; i++) {
        // LookupGlyph is used here, not FindGlyph: bringing a glyph into the cache now could flush
        // the batch while this line's vertices are reserved but not yet filled.
        const FontGlyph* glyph = LookupGlyph(text[i]);
        if (!glyph) continue;
        if (i > 0) advance(GetKerning(text[i - 1], text[i]));
        if (glyph->x == GLYPH_NOT_CACHED && glyph->y == GLYPH_NOT_CACHED) {
            advance(glyph->shift);  // lost its cell to a later glyph of the line
            continue;
        }
        float u0, v0, u1, v1;
        if (pageEntry_) {
            // The cut is widened by the same margin as the quad. With the entry at x 100, a glyph
            // at 20 of width 8 and a margin of 0.5, it runs from texel 119.5 to 128.5.
            u0 = (pageEntry_->x + glyph->x - p) * texelW;
            u1 = (pageEntry_->x + glyph->x + glyph->width + p) * texelW;
            v0 = (pageEntry_->y + glyph->y - p) * texelH;
            v1 = (pageEntry_->y + glyph->y + glyph->height + p) * texelH;
        } else {
            u0 = glyph->x * texelW;
            u1 = (glyph->x + glyph->width) * texelW;
            v0 = glyph->y * texelH;
            v1 = (glyph->y + glyph->height) * texelH;
        }
        Point tl, tr, br, bl;
        if (!rotated) {
            const float L = penX + glyph->offset * xs, T = penY;
            const float R = L + glyph->width * xs, B = T + glyph->height * ys;
            tl = {L - p, T - p}, tr = {R + p, T - p}, br = {R + p, B + p}, bl = {L - p, B + p};
        } else {
            // The corners are turned about the glyph's top-left point P, and the margin is then
            // added along the screen axes. At 90 degrees a glyph of 8 x 10 pixels has its
            // top-right 8 above P and its bottom-left 10 to the right of P.
            const Point P = {penX + c * xs * glyph->offset, penY - s * xs * glyph->offset};
            const float w = glyph->width * xs, h = glyph->height * ys;
            const Point TR = {P.x + c * w, P.y - s * w};
            tl = {P.x - p, P.y - p};
            tr = {TR.x + p, TR.y - p};
            bl = {P.x + s * h - p, P.y + c * h + p};
            br = {TR.x + s * h + p, TR.y + c * h + p};
        }
        // The index counts drawn glyphs, not characters, so skipped ones leave no gap and the
        // unused vertices all lie at the end.
        Vertex24* q = v + 6 * written++;
        q[0] = {tl.x, tl.y, depth, words[0], u0, v0};
        q[1] = {tr.x, tr.y, depth, words[1], u1, v0};
        q[2] = {br.x, br.y, depth, words[2], u1, v1};
        // The triangles are top-left, top-right, bottom-right and bottom-right, bottom-left,
        // top-left; they share the diagonal.
        q[3] = q[2];
        q[4] = {bl.x, bl.y, depth, words[3], u0, v1};
        q[5] = q[0];
        advance(glyph->shift);
    }
    Batch_Unreserve(static_cast<int32_t>(6 * (length - static_cast<size_t>(written))));
}

// Draws with colours running over the whole line. Each glyph is a draw call of its own with four
// blended corners, and no vertices are held between glyphs, so FindGlyph may fill the cache inside
// the loop.
void CFontHN::DrawCorners(float x, float y, const uint16_t* text, float xs, float ys, float angle, bool rotated,
                          const uint32_t colours[4], float alpha) {
    const size_t length = Length(text);
    if (length == 0) return;
    const float radians = angle * FONT_DEGREES_TO_RADIANS;
    const float s = rotated ? std::sin(radians) : 0.0f, c = rotated ? std::cos(radians) : 1.0f;
    const float drawAngle = rotated ? angle : 0.0f;
    const float total = static_cast<float>(TextWidth(text));
    // The share of the line at an unscaled advance (0 for a line without width).
    auto share = [&](int32_t advanced) { return total != 0.0f ? static_cast<float>(advanced) / total : 0.0f; };
    CSprite* sprite = sprite_ != -1 ? Sprite_Get(sprite_) : nullptr;
    if (sprite_ == -1) EnsureTexture();
    float penX = x, penY = y;
    // Counts the same kernings and shifts as the pen, but without scale or rotation, so that it
    // can be compared with the unscaled total.
    int32_t advanced = 0;
    for (size_t i = 0; i < length; i++) {
        FontGlyph* glyph = FindGlyph(text[i]);
        if (!glyph) continue;
        if (i > 0) {
            int32_t kerning = GetKerning(text[i - 1], text[i]);
            advanced += kerning;
            penX += c * xs * kerning;
            penY -= s * xs * kerning;
        }
        // A glyph's right edge uses the share its left edge has plus its shift. With shifts of 30
        // and 10 the total is 40: the first glyph runs from 0 to 0.75 and the second from 0.75 to
        // 1, so neighbours meet in the same colour.
        const uint32_t topLeft = Colour_Merge(colours[0], colours[1], share(advanced));
        const uint32_t topRight = Colour_Merge(colours[0], colours[1], share(advanced + glyph->shift));
        // The corners are ordered clockwise from the top-left, so the bottom edge runs from
        // colours[3] on the left to colours[2] on the right.
        const uint32_t bottomRight = Colour_Merge(colours[3], colours[2], share(advanced + glyph->shift));
        const uint32_t bottomLeft = Colour_Merge(colours[3], colours[2], share(advanced));
        const float ox = penX + c * xs * glyph->offset, oy = penY - s * xs * glyph->offset;
        if (sprite_ != -1) {
            if (sprite && glyph->code != SPACE)
                sprite->DrawGeneral(glyph->width, 0, 0, static_cast<float>(sprite->width),
                                    static_cast<float>(sprite->height), ox, oy, xs, ys, drawAngle, topLeft, topRight,
                                    bottomRight, bottomLeft, alpha);
        } else if (pageEntry_) {
            // The texture calls are given the angle in radians, the sprite call above in degrees.
            GR_TPE_DrawGeneral(pageEntry_, glyph->x, glyph->y, glyph->width, glyph->height, ox, oy, xs, ys,
                               drawAngle * FONT_DEGREES_TO_RADIANS, topLeft, topRight, bottomRight, bottomLeft,
                               alpha);
        } else if (!(glyph->x == GLYPH_NOT_CACHED && glyph->y == GLYPH_NOT_CACHED)) {
            GR_Texture_DrawGeneral(texture_, glyph->x, glyph->y, glyph->width, glyph->height, ox, oy, xs, ys,
                                   drawAngle * FONT_DEGREES_TO_RADIANS, topLeft, topRight, bottomRight, bottomLeft,
                                   alpha);
        }
        // Runs for glyphs that were not drawn too (a space, a missing sprite, a glyph without a
        // cache cell), so the rest of the line keeps its place and colours.
        advanced += glyph->shift;
        penX += c * xs * glyph->shift;
        penY -= s * xs * glyph->shift;
    }
}
