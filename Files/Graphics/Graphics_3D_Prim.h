// The 3-D primitive builder: it collects the vertices of one primitive
// (position, normal, colour, texture coordinates) and hands them to the
// vertex batch, or to the active recorder while a model is recorded.
// A full array is submitted and continued so that strips and fans go on
// without a lost or doubled triangle. The ready-made shapes sit on top.
#pragma once

#include <cstdint>

#include "Files/Graphics/Graphics_Batch.h"

struct TPageEntry;
class GraphicsRecorder;

constexpr int PRIM3D_CAPACITY = 1001;

struct Prim3DState {
    int32_t kind = 0;
    int32_t textureId = -1;
    const TPageEntry* entry = nullptr;
    float pageWidth = 1.0f, pageHeight = 1.0f;
    Vertex36 vertices[PRIM3D_CAPACITY] = {};
    int32_t count = 0;
    int32_t limit = 0;
    GraphicsRecorder* recorder = nullptr;  // set by a model's draw for its replay
};
extern Prim3DState GR_Prim3D;

void Prim3D_Begin(int32_t kind, int64_t texture);
// The texture slot a texture value names (a slot in use, or the page of a
// texture-page entry), -1 for none.
int32_t Prim3D_TextureSlotOf(int64_t texture);
void Prim3D_End();
void Prim3D_Vertex(float x, float y, float z);
void Prim3D_VertexColour(float x, float y, float z, uint32_t colour, float alpha);
void Prim3D_VertexTexture(float x, float y, float z, float u, float v);
void Prim3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha);
void Prim3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz);
void Prim3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float alpha);
void Prim3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v);
void Prim3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u, float v,
                                      uint32_t colour, float alpha);

void Prim3D_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                      float vrepeat);
void Prim3D_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                         float hrepeat, float vrepeat, bool closed, int32_t steps);
void Prim3D_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat, bool closed, int32_t steps);
void Prim3D_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                          float hrepeat, float vrepeat, int32_t steps);
void Prim3D_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat);
void Prim3D_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                      float vrepeat);
