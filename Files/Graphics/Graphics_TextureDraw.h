// The quad emitters: one picture becomes vertices of the vertex batch, from
// a whole texture slot (the GR_Texture_ forms) or from a rectangle of a
// texture page (the GR_TPE_ forms, through a TPageEntry). Page-entry quads
// and GR_Texture_Draw are two triangles of a triangle list (six vertices, so
// consecutive quads on one page share a draw call); the other slot forms are
// four-vertex triangle fans.
//
// Angles are radians, counter-clockwise on the screen; colours are script
// colours (red in the low byte), alpha 0..1. Every emitter answers false and
// draws nothing when the entry is null or its texture field, or the slot id,
// names no used slot.
//
// While the corner-identifier switch is on, page-entry quads and
// GR_Texture_Draw mark each corner's colour in the low bits of blue and red:
// top-left (0, 0), top-right (1, 0), bottom-right (0, 1), bottom-left (1, 1);
// GR_TPE_DrawTiled one position further round.
#pragma once

#include <cstdint>

struct TPageEntry;
struct TextureRecord;

// Six vertices: corners one, two, three, three, four, one, with the texture
// coordinates (u left, v top), (u right, v top), (u right, v bottom),
// (u left, v bottom); the corners are top-left, top-right, bottom-right,
// bottom-left.
bool Batch_AddQuad(TextureRecord* record, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                   float y4, float uLeft, float vTop, float uRight, float vBottom, uint32_t colour1,
                   uint32_t colour2, uint32_t colour3, uint32_t colour4);

bool GR_Texture_Draw(int32_t id, float x, float y);
bool GR_Texture_DrawExt(int32_t id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                        float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawPart(int32_t id, float left, float top, float width, float height, float x, float y,
                         float xScale, float yScale, float angle, uint32_t colour, float alpha);
bool GR_Texture_DrawGeneral(int32_t id, float left, float top, float width, float height, float x, float y,
                            float xScale, float yScale, float angle, uint32_t colourTopLeft,
                            uint32_t colourTopRight, uint32_t colourBottomRight, uint32_t colourBottomLeft,
                            float alpha);
bool GR_Texture_DrawTiled(int32_t id, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                          bool tileAcross, bool tileDown, float regionX, float regionY, float regionWidth,
                          float regionHeight, uint32_t colour, float alpha);

// Entries whose target size is 0 are drawn (and afterwards recorded) as 1.
bool GR_TPE_Draw(TPageEntry* entry, float x, float y);
bool GR_TPE_DrawExt(TPageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                    float angle, uint32_t colour, float alpha);
bool GR_TPE_DrawPos(TPageEntry* entry, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                    uint32_t colour, float alpha);
// The rectangle (left, top, width, height) of the untrimmed frame with its
// top-left corner at (x, y); only the part that the page holds is drawn.
bool GR_TPE_DrawPart(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                     float xScale, float yScale, float angle, uint32_t colour, float alpha);
bool GR_TPE_DrawGeneral(TPageEntry* entry, float left, float top, float width, float height, float x, float y,
                        float xScale, float yScale, float angle, uint32_t colourTopLeft, uint32_t colourTopRight,
                        uint32_t colourBottomRight, uint32_t colourBottomLeft, float alpha);
bool GR_TPE_DrawTiled(TPageEntry* entry, float xOrigin, float yOrigin, float x, float y, float xScale, float yScale,
                      bool tileAcross, bool tileDown, float regionX, float regionY, float regionWidth,
                      float regionHeight, uint32_t colour, float alpha);
