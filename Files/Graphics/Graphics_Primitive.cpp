/*
 * Turns simple shapes into vertices written straight into the batch. The drawing colour or an
 * explicit colour is first resolved to an ARGB word, then a helper requests vertices and fills
 * them. The view supplies the pixel offset and the depth; the draw state supplies the circle
 * precision and its cosine and sine tables. Parts meant to cover others are requested after them.
 * The vertices of one request are filled before the next is made, so no pointer is used after a
 * later request.
 */
#include "Files/Graphics/Graphics_Primitive.h"

#include <cmath>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_View.h"

namespace {

float OffsetX() { return GR_View.pixelAdjust[0]; }
float OffsetY() { return GR_View.pixelAdjust[1]; }
float Depth() { return GR_View.drawDepth; }

// An explicit colour with the drawing alpha.
uint32_t Word(uint32_t colour) { return Colour_ToARGB(colour, Draw_GetAlphaByte()); }

// The stride must equal the size of the vertex struct: 16 bytes hold position and colour, 24 add
// two texture coordinates. The whole count is requested at once, so the caller has to write every
// vertex it asked for.
Vertex16* Alloc16(uint32_t type, int32_t count) {
    return static_cast<Vertex16*>(Batch_AllocVertices(type, nullptr, 16, count));
}
Vertex24* Alloc24(uint32_t type, int32_t count) {
    return static_cast<Vertex24*>(Batch_AllocVertices(type, nullptr, 24, count));
}

void Put(Vertex16* v, float x, float y, uint32_t colour) { *v = {x, y, Depth(), colour}; }
void Put(Vertex24* v, float x, float y, uint32_t colour) { *v = {x, y, Depth(), colour, 0.0f, 0.0f}; }

void Order(float* a, float* b) {
    if (*a > *b) {
        float t = *a;
        *a = *b;
        *b = t;
    }
}

// Far edges on a whole pixel are nudged inside it so that they are drawn.
float NudgeWhole(float v) { return std::floor(v) == v ? v + 0.01f : v; }

float Length(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1, dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

void PointBase(float x, float y, uint32_t word) {
    Vertex16* v = Alloc16(DPT_POINTLIST, 1);
    Put(&v[0], x + OffsetX(), y + OffsetY(), word);
}

void LineBase(float x1, float y1, float x2, float y2, uint32_t word1, uint32_t word2) {
    Vertex16* v = Alloc16(DPT_LINELIST, 2);
    Put(&v[0], x1 + OffsetX(), y1 + OffsetY(), word1);
    Put(&v[1], x2 + OffsetX(), y2 + OffsetY(), word2);
}

// Builds a quad round the line. (nx, ny) points along it with half the width as its length, and
// (-ny, nx) is that vector turned by a right angle. From (0, 0) to (10, 0) with width 4, nx is 2
// and ny is 0, so before the offset the corners are (0, 2), (10, 2), (10, -2) and (0, -2).
void LineWidthBase(float x1, float y1, float x2, float y2, float width, uint32_t word1, uint32_t word2) {
    float length = Length(x1, y1, x2, y2);
    // Returns before the divisions by length and before vertices are requested.
    if (length == 0.0f) return;
    float X1 = x1 + OffsetX(), Y1 = y1 + OffsetY(), X2 = x2 + OffsetX(), Y2 = y2 + OffsetY();
    float half = width / 2.0f;
    float nx = (X2 - X1) * half / length;
    float ny = (Y2 - Y1) * half / length;
    Vertex16* v = Alloc16(DPT_TRIANGLEFAN, 4);
    Put(&v[0], X1 - ny, Y1 + nx, word1);
    Put(&v[1], X2 - ny, Y2 + nx, word2);
    Put(&v[2], X2 + ny, Y2 - nx, word2);
    Put(&v[3], X1 + ny, Y1 - nx, word1);
}

// The filled rectangle of the normalised corners with the far corner offset.
void FilledRectangle(float x1, float y1, float x2, float y2, uint32_t word) {
    // Ordering comes first so that the offset lands on the larger coordinate. With an offset of 1,
    // corners (10, 10) and (19, 19) give a quad from 10 to 20, which covers pixels 10 to 19 each
    // way.
    Order(&x1, &x2);
    Order(&y1, &y2);
    float R = x2 + OffsetX(), B = y2 + OffsetY();
    Vertex24* v = Alloc24(DPT_TRIANGLELIST, 6);
    Put(&v[0], x1, y1, word);
    Put(&v[1], R, y1, word);
    Put(&v[2], R, B, word);
    Put(&v[3], R, B, word);
    Put(&v[4], x1, B, word);
    Put(&v[5], x1, y1, word);
}

// Uses the corners as given, without the pixel offset. The outline repeats the first corner
// because a line strip does not close itself.
void TriangleBase(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t word1, uint32_t word2,
                  uint32_t word3, bool outline) {
    if (outline) {
        Vertex24* v = Alloc24(DPT_LINESTRIP, 4);
        Put(&v[0], x1, y1, word1);
        Put(&v[1], x2, y2, word2);
        Put(&v[2], x3, y3, word3);
        Put(&v[3], x1, y1, word1);
    } else {
        Vertex24* v = Alloc24(DPT_TRIANGLELIST, 3);
        Put(&v[0], x1, y1, word1);
        Put(&v[1], x2, y2, word2);
        Put(&v[2], x3, y3, word3);
    }
}

// The box of a round rectangle: corners in order, a far coordinate on a
// whole pixel nudged.
void RoundRectBox(float* x1, float* y1, float* x2, float* y2) {
    Order(x1, x2);
    Order(y1, y2);
    *x2 = NudgeWhole(*x2);
    *y2 = NudgeWhole(*y2);
}

}  // namespace

void Draw_Point(float x, float y) { PointBase(x, y, Draw_GetColourWord()); }
void Draw_PointColour(float x, float y, uint32_t colour) { PointBase(x, y, Word(colour)); }

void Draw_Line(float x1, float y1, float x2, float y2) {
    LineBase(x1, y1, x2, y2, Draw_GetColourWord(), Draw_GetColourWord());
}

void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2) {
    LineBase(x1, y1, x2, y2, Word(colour1), Word(colour2));
}

void Draw_LineWidth(float x1, float y1, float x2, float y2, float width) {
    LineWidthBase(x1, y1, x2, y2, width, Draw_GetColourWord(), Draw_GetColourWord());
}

void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1, uint32_t colour2) {
    LineWidthBase(x1, y1, x2, y2, width, Word(colour1), Word(colour2));
}

void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline) {
    const uint32_t word = Draw_GetColourWord();
    if (!outline) {
        FilledRectangle(x1, y1, x2, y2, word);
        return;
    }
    Order(&x1, &x2);
    Order(&y1, &y2);
    const float L = x1 + OffsetX(), T = y1 + OffsetY(), R = x2 + OffsetX(), B = y2 + OffsetY();
    const float corners[5][2] = {{L, T}, {R, T}, {R, B}, {L, B}, {L, T}};
    Vertex24* strip = Alloc24(DPT_LINESTRIP, 5);
    for (int i = 0; i < 5; i++) Put(&strip[i], corners[i][0], corners[i][1], word);
    // A line strip leaves out its last pixel: a point on every corner fills
    // whichever corner the rasteriser skipped.
    Vertex24* points = Alloc24(DPT_POINTLIST, 4);
    for (int i = 0; i < 4; i++) Put(&points[i], corners[i][0], corners[i][1], word);
}

void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                          uint32_t colour3, uint32_t colour4, bool outline) {
    x2 += OffsetX();
    y2 += OffsetY();
    // The colours belong to positions, not to the caller's corners: colour1 goes to the smaller x
    // and y even when the corners came reversed.
    Order(&x1, &x2);
    Order(&y1, &y2);
    x2 = NudgeWhole(x2);
    y2 = NudgeWhole(y2);
    // Five vertices serve both kinds: the repeated first corner closes the strip, and in the fan
    // it only adds a triangle of zero area.
    Vertex24* v = Alloc24(outline ? DPT_LINESTRIP : DPT_TRIANGLEFAN, 5);
    Put(&v[0], x1, y1, Word(colour1));
    Put(&v[1], x2, y1, Word(colour2));
    Put(&v[2], x2, y2, Word(colour3));
    Put(&v[3], x1, y2, Word(colour4));
    Put(&v[4], x1, y1, Word(colour1));
}

void Draw_RoundRect(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight, bool outline) {
    RoundRectBox(&x1, &y1, &x2, &y2);
    Draw_RoundRectBase(x1, y1, x2, y2, cornerWidth, cornerHeight, Draw_GetColourWord(), Draw_GetColourWord(),
                       outline);
}

void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                          uint32_t centreColour, uint32_t edgeColour, bool outline) {
    RoundRectBox(&x1, &y1, &x2, &y2);
    Draw_RoundRectBase(x1, y1, x2, y2, cornerWidth, cornerHeight, Word(centreColour), Word(edgeColour), outline);
}

// Walks the four corner arcs in table order; the straight sides are the joins between one arc's
// last point and the next arc's first.
void Draw_RoundRectBase(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                        uint32_t centreWord, uint32_t edgeWord, bool outline) {
    const DrawState& state = GR_DrawState;
    const int32_t p = state.circlePrecision;
    const float w = std::fabs(x2 - x1), h = std::fabs(y2 - y1);
    const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
    // A corner larger than the box is limited to it, which leaves ex or ey at 0. For w = 100 and
    // cornerWidth = 20, ex is 50 - 10 = 40, so the arc centres lie 40 either side of cx with a
    // radius of 10.
    const float rw = cornerWidth < w ? cornerWidth : w;
    const float rh = cornerHeight < h ? cornerHeight : h;
    const float ex = w / 2.0f - rw / 2.0f, ey = h / 2.0f - rh / 2.0f;
    // The centres of the four corner arcs, each over a quarter of the tables.
    const float arcX[4] = {cx + ex, cx - ex, cx - ex, cx + ex};
    const float arcY[4] = {cy + ey, cy + ey, cy - ey, cy - ey};

    // Neighbouring arcs both use the table entry on their shared boundary, so the arcs write p + 4
    // points; slot 0 and the closing vertex add two. With p = 24 each arc has 7 points, filling
    // v[1] to v[28], and v[29] closes the edge. The count and the loop bounds must change
    // together.
    const int32_t count = p + 6;
    Vertex24* v = Alloc24(outline ? DPT_LINESTRIP : DPT_TRIANGLEFAN, count);
    int32_t n = 1;
    for (int arc = 0; arc < 4; arc++) {
        for (int32_t i = arc * p / 4; i <= (arc + 1) * p / 4; i++, n++)
            Put(&v[n], arcX[arc] + state.circleCos[i] * rw / 2.0f, arcY[arc] + state.circleSin[i] * rh / 2.0f,
                edgeWord);
    }
    v[n] = v[1];  // closes the edge
    // An outline has no centre, so slot 0 doubles the first edge point and the count fits both
    // kinds.
    if (outline)
        v[0] = v[1];
    else
        Put(&v[0], cx, cy, centreWord);
}

void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline) {
    const uint32_t word = Draw_GetColourWord();
    TriangleBase(x1, y1, x2, y2, x3, y3, word, word, word, outline);
}

void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                         uint32_t colour2, uint32_t colour3, bool outline) {
    TriangleBase(x1, y1, x2, y2, x3, y3, Word(colour1), Word(colour2), Word(colour3), outline);
}

void Draw_Circle(float x, float y, float radius, bool outline) {
    Draw_EllipseBase(x - radius, y - radius, x + radius, y + radius, Draw_GetColourWord(), Draw_GetColourWord(),
                     outline);
}

void Draw_CircleColour(float x, float y, float radius, uint32_t centreColour, uint32_t edgeColour, bool outline) {
    Draw_EllipseBase(x - radius, y - radius, x + radius, y + radius, Word(centreColour), Word(edgeColour), outline);
}

void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline) {
    Draw_EllipseBase(x1, y1, x2, y2, Draw_GetColourWord(), Draw_GetColourWord(), outline);
}

void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t centreColour, uint32_t edgeColour,
                        bool outline) {
    Draw_EllipseBase(x1, y1, x2, y2, Word(centreColour), Word(edgeColour), outline);
}

// Reads table entries 0 to p, so both tables need p + 1 values, with entry p a full turn from
// entry 0 to close the shape. The corners may come in either order because the radii are absolute.
// A precision of 24 gives 72 vertices filled and 25 as an outline.
void Draw_EllipseBase(float x1, float y1, float x2, float y2, uint32_t centreWord, uint32_t edgeWord, bool outline) {
    const DrawState& state = GR_DrawState;
    const int32_t p = state.circlePrecision;
    const float cx = (x1 + x2) / 2.0f, cy = (y1 + y2) / 2.0f;
    const float rx = std::fabs(x1 - x2) / 2.0f, ry = std::fabs(y1 - y2) / 2.0f;
    auto pointX = [&](int32_t i) { return state.circleCos[i] * rx + cx; };
    auto pointY = [&](int32_t i) { return state.circleSin[i] * ry + cy; };
    if (outline) {
        Vertex24* v = Alloc24(DPT_LINESTRIP, p + 1);
        for (int32_t i = 0; i <= p; i++) Put(&v[i], pointX(i), pointY(i), edgeWord);
        return;
    }
    Vertex24* v = Alloc24(DPT_TRIANGLELIST, 3 * p);
    for (int32_t i = 0; i < p; i++, v += 3) {
        Put(&v[0], cx, cy, centreWord);
        Put(&v[1], pointX(i), pointY(i), edgeWord);
        Put(&v[2], pointX(i + 1), pointY(i + 1), edgeWord);
    }
}

void Draw_Arrow(float x1, float y1, float x2, float y2, float size) {
    float length = Length(x1, y1, x2, y2);
    if (length == 0.0f) return;
    const uint32_t word = Draw_GetColourWord();
    // (dx, dy) runs along the line with the head's length, and a third of it turned by a right
    // angle sets the half width of the base. From (0, 0) to (30, 0) with size 12, the base corners
    // are (18, 4) and (18, -4).
    float s = size < length ? size : length;
    float dx = s * (x2 - x1) / length;
    float dy = s * (y2 - y1) / length;
    Vertex16* shaft = Alloc16(DPT_LINELIST, 2);
    Put(&shaft[0], x1 + OffsetX(), y1 + OffsetY(), word);
    Put(&shaft[1], x2 + OffsetX(), y2 + OffsetY(), word);
    Vertex24* head = Alloc24(DPT_TRIANGLELIST, 3);
    Put(&head[0], x2 - dx - dy / 3.0f, y2 - dy + dx / 3.0f, word);
    Put(&head[1], x2, y2, word);
    Put(&head[2], x2 - dx + dy / 3.0f, y2 - dy - dx / 3.0f, word);
}

void Draw_Button(float x1, float y1, float x2, float y2, bool up) {
    const uint32_t light = Word(0xFFFFFF), dark = Word(0x808080);
    // The bevel is two triangles meeting on the diagonal from top right to bottom left. The face
    // is drawn over them last and leaves them as a rim.
    Vertex24* upper = Alloc24(DPT_TRIANGLELIST, 3);
    Put(&upper[0], x1, y1, up ? light : dark);
    Put(&upper[1], x2, y1, up ? light : dark);
    Put(&upper[2], x1, y2, up ? light : dark);
    Vertex24* lower = Alloc24(DPT_TRIANGLELIST, 3);
    Put(&lower[0], x1, y2, up ? dark : light);
    Put(&lower[1], x2, y1, up ? dark : light);
    Put(&lower[2], x2, y2, up ? dark : light);
    FilledRectangle(x1 + 2.0f, y1 + 2.0f, x2 - 2.0f, y2 - 2.0f, Draw_GetColourWord());
}

void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t backColour, uint32_t minColour,
                    uint32_t midColour, uint32_t maxColour, int32_t direction, bool showBack, bool showBorder) {
    if (showBack) {
        Draw_RectangleColour(x1, y1, x2, y2, backColour, backColour, backColour, backColour, false);
        if (showBorder) Draw_RectangleColour(x1, y1, x2, y2, 0, 0, 0, 0, true);
    }
    if (!(amount >= 0.0f)) amount = 0.0f;  // NaN too
    if (amount > 100.0f) amount = 100.0f;
    // Returns only after the back is drawn, so an empty bar can still show its back and border.
    if (amount == 0.0f) return;

    const float f = amount / 100.0f;
    float left = x1, top = y1, right = x2, bottom = y2;
    // Moves only the edge the bar grows towards. With x1 = 10, x2 = 110 and amount 75, the default
    // sets right to 85 and direction 1 sets left to 35.
    switch (direction) {
        case 1: left = x2 - (x2 - x1) * f; break;
        case 2: bottom = y1 + (y2 - y1) * f; break;
        case 3: top = y2 - (y2 - y1) * f; break;
        default: right = x1 + (x2 - x1) * f; break;
    }
    const double level = amount;
    // The two ranges meet at midColour: 25 is half way from minColour to it, 75 half way from it
    // to maxColour, and exactly 50 takes the lower range at its end.
    uint32_t colour = level > 50.0 ? Colour_Lerp(midColour, maxColour, (level - 50.0) / 50.0)
                                   : Colour_Lerp(minColour, midColour, level / 50.0);
    Draw_RectangleColour(left, top, right, bottom, colour, colour, colour, colour, false);
    if (showBorder) Draw_RectangleColour(left, top, right, bottom, 0, 0, 0, 0, true);
}
