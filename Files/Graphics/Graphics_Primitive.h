// The untextured primitives and the user primitives. Every shape becomes
// vertices of the vertex batch at the drawing depth; nothing here talks to
// the device. Coordinates are room or surface pixels, y down. Colours are
// script colours and take the drawing alpha; shapes without a colour
// argument use the drawing colour.
//
// Where a shape is "offset", the primitive pixel offset (1, 1) is added to
// coordinates so that a shape from (x1, y1) to (x2, y2) covers the pixels up
// to and including x2 and y2.
#pragma once

#include <cstdint>

void Draw_Point(float x, float y);
void Draw_PointColour(float x, float y, uint32_t colour);
void Draw_Line(float x1, float y1, float x2, float y2);
void Draw_LineColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2);
// A zero-length wide line draws nothing.
void Draw_LineWidth(float x1, float y1, float x2, float y2, float width);
void Draw_LineWidthColour(float x1, float y1, float x2, float y2, float width, uint32_t colour1, uint32_t colour2);
void Draw_Rectangle(float x1, float y1, float x2, float y2, bool outline);
// Corner colours top-left, top-right, bottom-right, bottom-left.
void Draw_RectangleColour(float x1, float y1, float x2, float y2, uint32_t colour1, uint32_t colour2,
                          uint32_t colour3, uint32_t colour4, bool outline);
void Draw_RoundRect(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight, bool outline);
void Draw_RoundRectColour(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                          uint32_t centreColour, uint32_t edgeColour, bool outline);
// Colour words (ARGB) for the centre and the edge.
void Draw_RoundRectBase(float x1, float y1, float x2, float y2, float cornerWidth, float cornerHeight,
                        uint32_t centreWord, uint32_t edgeWord, bool outline);
void Draw_Triangle(float x1, float y1, float x2, float y2, float x3, float y3, bool outline);
void Draw_TriangleColour(float x1, float y1, float x2, float y2, float x3, float y3, uint32_t colour1,
                         uint32_t colour2, uint32_t colour3, bool outline);
void Draw_Circle(float x, float y, float radius, bool outline);
void Draw_CircleColour(float x, float y, float radius, uint32_t centreColour, uint32_t edgeColour, bool outline);
void Draw_Ellipse(float x1, float y1, float x2, float y2, bool outline);
void Draw_EllipseColour(float x1, float y1, float x2, float y2, uint32_t centreColour, uint32_t edgeColour,
                        bool outline);
// The ellipse in the box, with the circle precision's segments.
void Draw_EllipseBase(float x1, float y1, float x2, float y2, uint32_t centreWord, uint32_t edgeWord, bool outline);
// A head no longer than the line; a zero-length arrow draws nothing.
void Draw_Arrow(float x1, float y1, float x2, float y2, float size);
void Draw_Button(float x1, float y1, float x2, float y2, bool up);
// amount 0..100 (limited); direction 0 from the left, 1 from the right, 2
// from the top, 3 from the bottom.
void Draw_Healthbar(float x1, float y1, float x2, float y2, float amount, uint32_t backColour, uint32_t minColour,
                    uint32_t midColour, uint32_t maxColour, int32_t direction, bool showBack, bool showBorder);

// ---- User primitives -------------------------------------------------------

constexpr int32_t USER_PRIMITIVE_MAX_VERTICES = 1001;
// Page-entry texture handles lie above this; slot ids and -1 at or below.
constexpr int64_t PRIMITIVE_TEXTURE_HANDLE_FLOOR = 16384;

// Starts a primitive of a kind (1 point list .. 6 triangle fan) with a
// texture: -1 for none, a texture slot id, or a page-entry handle. Any
// other texture is the fatal error "Illegal texture supplied." (the kind and
// the texture are stored all the same, with no vertices).
void Draw_PrimitiveBegin(int32_t kind, int64_t texture);
// Vertices beyond the 1001st are dropped. u and v run 0..1 over the image.
void Draw_Vertex(float x, float y);
void Draw_VertexColour(float x, float y, uint32_t colour, float alpha);
void Draw_VertexTexture(float x, float y, float u, float v);
void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha);
// Draws the held vertices (a kind outside 1..6 draws nothing); they stay
// until the next begin.
void Draw_PrimitiveEnd();
int32_t Draw_PrimitiveVertexCount();
