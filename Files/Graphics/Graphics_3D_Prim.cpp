/*
 * Gathers the vertices of one primitive at a time and passes them on: to the active recorder while
 * a model is being recorded, otherwise to the batch. Prim3D_Begin sets kind, texture and vertex
 * limit, the vertex functions settle colour and texture coordinates and go through Add, and
 * Prim3D_End delivers. A primitive too long for the array is cut and continued by Continue. The
 * shapes are built from these same steps. The state is the shared GR_Prim3D, so only one primitive
 * can be open.
 */
#include "Files/Graphics/Graphics_3D_Prim.h"

#include <cmath>
#include <cstring>

#include "Files/Graphics/Graphics_3D_Model.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Settings.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_TextureRecord.h"
#include "Files/Runner/Runner_Pages.h"

Prim3DState GR_Prim3D;


namespace {

constexpr float PI_SINGLE = 3.14159265f;

// The array in GR_Prim3D must have room for these counts. 999 is a multiple of three and 1000 is
// even, so a full triangle or line list is cut between two primitives. Other kinds get 0, which
// makes Add drop their vertices.
int32_t LimitOf(int32_t kind) {
    if (kind == DPT_TRIANGLELIST) return 999;
    if (kind >= 1 && kind <= 6) return 1000;
    return 0;
}

uint32_t PlainColour() { return Draw_GetColourWord() & ~1u; }
uint32_t OwnColour(uint32_t colour, float alpha) { return Colour_ToARGB(colour | 1u, Colour_AlphaToByte(alpha)); }

// Maps 0..1 across an entry to its place on the page. With x 64, targetW 32 and a page 256 wide, u
// 0.5 becomes (64 + 16) / 256 = 0.3125. Without an entry the coordinates stay as they are.
void MapUV(float* u, float* v) {
    const TPageEntry* entry = GR_Prim3D.entry;
    if (!entry) return;
    float nu = static_cast<float>(entry->x + *u * entry->targetW);
    float nv = static_cast<float>(entry->y + *v * entry->targetH);
    *u = nu / GR_Prim3D.pageWidth;
    *v = nv / GR_Prim3D.pageHeight;
}

// Submits a full array and carries over the vertices the next part has to share. Prim3D_End leaves
// count alone, so held is still the full length. A line strip repeats its last point and a
// triangle strip its last two; as 1000 is even, the alternating winding carries on in step. A fan
// keeps its hub at index 0 and moves the last rim point to 1. Lists start afresh.
void Continue() {
    Prim3DState& p = GR_Prim3D;
    Prim3D_End();
    int32_t held = p.count;
    p.count = 0;
    if (p.kind == DPT_LINESTRIP) {
        p.vertices[0] = p.vertices[held - 1];
        p.count = 1;
    } else if (p.kind == DPT_TRIANGLESTRIP) {
        p.vertices[0] = p.vertices[held - 2];
        p.vertices[1] = p.vertices[held - 1];
        p.count = 2;
    } else if (p.kind == DPT_TRIANGLEFAN) {
        p.vertices[1] = p.vertices[held - 1];
        p.count = 2;
    }
}

// Adds one vertex; a kind that submits nothing drops it.
void Add(float x, float y, float z, float nx, float ny, float nz, uint32_t colour, float u, float v) {
    Prim3DState& p = GR_Prim3D;
    if (p.limit <= 0) return;
    // Checked before storing, so a primitive of exactly the limit goes out in one piece.
    if (p.count >= p.limit) Continue();
    p.vertices[p.count++] = Vertex36{x, y, z, nx, ny, nz, colour, u, v};
}
void AddMapped(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    MapUV(&u, &v);
    Add(x, y, z, nx, ny, nz, PlainColour(), u, v);
}

// The flush on entry sends earlier vertices out under the old repeat setting; the one on exit
// sends the shape out before that setting returns. The destructor also covers the early return in
// Prim3D_DrawWall.
struct ShapeBracket {
    bool repeat;
    ShapeBracket() {
        Batch_Flush();
        repeat = Texture_GetRepeat();
        Texture_SetRepeat(true);
    }
    ~ShapeBracket() {
        Batch_Flush();
        Texture_SetRepeat(repeat);
    }
};

// Holds one point more than there are steps: the last repeats the angle of the first but has u =
// hrepeat, so the texture closes without running backwards. Four steps and hrepeat 2 give u 0,
// 0.5, 1, 1.5, 2. Holding steps to 3..128 keeps the index within 129 elements.
struct Ring {
    float c[129], s[129], u[129];
    int32_t steps;
    Ring(int32_t requested, float hrepeat) {
        steps = requested < 3 ? 3 : requested > 128 ? 128 : requested;
        for (int i = 0; i <= steps; i++) {
            float theta = 2.0f * static_cast<float>(i) * PI_SINGLE / static_cast<float>(steps);
            c[i] = std::cos(theta);
            s[i] = std::sin(theta);
            u[i] = static_cast<float>(i) * hrepeat / static_cast<float>(steps);
        }
    }
};

// The rim is walked backwards, so that the cap is wound to face down like its normal.
void BottomCap(const Ring& ring, int64_t texture, float cx, float cy, float rx, float ry, float z1) {
    Prim3D_Begin(DPT_TRIANGLEFAN, texture);
    AddMapped(cx, cy, z1, 0, 0, -1, 0, 0);
    for (int i = ring.steps; i >= 0; i--) AddMapped(cx + ring.c[i] * rx, cy + ring.s[i] * ry, z1, 0, 0, -1, 0, 0);
    Prim3D_End();
}

}  // namespace

namespace {

// What a texture value names: a texture slot in use, or a texture-page
// entry with the page's record.
struct TextureChoice {
    int32_t slot = -1;
    const TPageEntry* entry = nullptr;
    const TextureRecord* record = nullptr;
};
// A low value is tried as a texture slot first; otherwise any value but -1 is tried as a page
// entry. An entry counts only if its page has a record, since MapUV needs the page size; failing
// that, the slot stays -1 and the primitive is untextured.
TextureChoice ChooseTexture(int64_t texture) {
    TextureChoice choice;
    if (texture >= 0 && texture < TEXTURE_PAGE_HANDLE_BASE && Texture_Exists(static_cast<int32_t>(texture))) {
        choice.slot = static_cast<int32_t>(texture);
    } else if (texture != -1) {
        const TPageEntry* entry = TPageEntry_FromHandle(texture);
        const TextureSlot* slot = entry ? Texture_GetSlot(entry->texture) : nullptr;
        TextureRecord* record = slot ? slot->record : nullptr;
        if (entry && record) {
            choice.slot = entry->texture;
            choice.entry = entry;
            choice.record = record;
        }
    }
    return choice;
}

}  // namespace

int32_t Prim3D_TextureSlotOf(int64_t texture) { return ChooseTexture(texture).slot; }

void Prim3D_Begin(int32_t kind, int64_t texture) {
    Prim3DState& p = GR_Prim3D;
    p.count = 0;
    p.kind = kind;
    TextureChoice choice = ChooseTexture(texture);
    p.textureId = choice.slot;
    p.entry = choice.entry;
    if (choice.record) {
        // The size word holds width - 1 in its low 13 bits and height - 1 in the next 13, so a low
        // part of 255 means 256.
        p.pageWidth = static_cast<float>((choice.record->size & 0x1FFF) + 1);
        p.pageHeight = static_cast<float>((choice.record->size >> 13 & 0x1FFF) + 1);
    }
    p.limit = LimitOf(kind);
}

void Prim3D_End() {
    Prim3DState& p = GR_Prim3D;
    if (p.kind < 1 || p.kind > 6 || p.count == 0) return;
    if (p.recorder) {
        p.recorder->AddPrimitive(p.kind, p.count, p.vertices);
        return;
    }
    TextureRecord* texture = p.textureId >= 0 ? Texture_GetNative(p.textureId) : nullptr;
    // 36 is the size of Vertex36, nine values of four bytes, so the copy below fills just the
    // space asked for.
    void* space = Batch_AllocVertices(static_cast<uint32_t>(p.kind), texture, 36, p.count);
    std::memcpy(space, p.vertices, sizeof(Vertex36) * static_cast<size_t>(p.count));
}

void Prim3D_Vertex(float x, float y, float z) { Add(x, y, z, 0, 0, 0, PlainColour(), 0, 0); }
void Prim3D_VertexColour(float x, float y, float z, uint32_t colour, float alpha) {
    Add(x, y, z, 0, 0, 0, OwnColour(colour, alpha), 0, 0);
}
void Prim3D_VertexTexture(float x, float y, float z, float u, float v) {
    MapUV(&u, &v);
    Add(x, y, z, 0, 0, 0, PlainColour(), u, v);
}
void Prim3D_VertexTextureColour(float x, float y, float z, float u, float v, uint32_t colour, float alpha) {
    MapUV(&u, &v);
    Add(x, y, z, 0, 0, 0, OwnColour(colour, alpha), u, v);
}
void Prim3D_VertexNormal(float x, float y, float z, float nx, float ny, float nz) {
    Add(x, y, z, nx, ny, nz, PlainColour(), 0, 0);
}
void Prim3D_VertexNormalColour(float x, float y, float z, float nx, float ny, float nz, uint32_t colour,
                               float alpha) {
    Add(x, y, z, nx, ny, nz, OwnColour(colour, alpha), 0, 0);
}
void Prim3D_VertexNormalTexture(float x, float y, float z, float nx, float ny, float nz, float u, float v) {
    AddMapped(x, y, z, nx, ny, nz, u, v);
}
void Prim3D_VertexNormalTextureColour(float x, float y, float z, float nx, float ny, float nz, float u, float v,
                                      uint32_t colour, float alpha) {
    MapUV(&u, &v);
    Add(x, y, z, nx, ny, nz, OwnColour(colour, alpha), u, v);
}

void Prim3D_DrawBlock(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float H,
                      float V) {
    ShapeBracket bracket;
    Prim3D_Begin(DPT_TRIANGLELIST, texture);
    struct Corner {
        float x, y, z, u, v;
    };
    struct Face {
        float nx, ny, nz;
        Corner p[4];
    };
    // Each face has four corners of its own, since neighbouring faces differ in normal and texture
    // coordinates.
    const Face faces[6] = {
        {0, 0, -1, {{x1, y1, z1, 0, 0}, {x1, y2, z1, 0, V}, {x2, y2, z1, H, V}, {x2, y1, z1, H, 0}}},
        {0, 0, 1, {{x1, y1, z2, 0, 0}, {x2, y1, z2, H, 0}, {x2, y2, z2, H, V}, {x1, y2, z2, 0, V}}},
        {0, 1, 0, {{x1, y2, z1, 0, 0}, {x1, y2, z2, 0, V}, {x2, y2, z2, H, V}, {x2, y2, z1, H, 0}}},
        {1, 0, 0, {{x2, y2, z1, 0, 0}, {x2, y2, z2, 0, V}, {x2, y1, z2, H, V}, {x2, y1, z1, H, 0}}},
        {0, -1, 0, {{x2, y1, z1, 0, 0}, {x2, y1, z2, 0, V}, {x1, y1, z2, H, V}, {x1, y1, z1, H, 0}}},
        {-1, 0, 0, {{x1, y1, z1, 0, 0}, {x1, y1, z2, 0, V}, {x1, y2, z2, H, V}, {x1, y2, z1, H, 0}}},
    };
    // Two triangles that share the diagonal from corner 0 to corner 2 and turn the same way.
    const int order[6] = {0, 1, 2, 2, 3, 0};
    for (const Face& face : faces)
        for (int k : order) {
            const Corner& c = face.p[k];
            AddMapped(c.x, c.y, c.z, face.nx, face.ny, face.nz, c.u, c.v);
        }
    Prim3D_End();
}

void Prim3D_DrawCylinder(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                         float hrepeat, float vrepeat, bool closed, int32_t steps) {
    ShapeBracket bracket;
    Ring ring(steps, hrepeat);
    float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
    if (closed) {
        Prim3D_Begin(DPT_TRIANGLEFAN, texture);
        AddMapped(cx, cy, z2, 0, 0, 1, 0, vrepeat);
        for (int i = 0; i <= ring.steps; i++)
            AddMapped(cx + ring.c[i] * rx, cy + ring.s[i] * ry, z2, 0, 0, 1, 0, vrepeat);
        Prim3D_End();
    }
    Prim3D_Begin(DPT_TRIANGLESTRIP, texture);
    // Both vertices of a pair share the outward normal and u, while v runs from 0 at z1 to vrepeat
    // at z2. At 128 steps the strip has 258 vertices, well within the limit.
    for (int i = 0; i <= ring.steps; i++) {
        float px = cx + ring.c[i] * rx, py = cy + ring.s[i] * ry;
        AddMapped(px, py, z2, ring.c[i], ring.s[i], 0, ring.u[i], vrepeat);
        AddMapped(px, py, z1, ring.c[i], ring.s[i], 0, ring.u[i], 0);
    }
    Prim3D_End();
    if (closed) BottomCap(ring, texture, cx, cy, rx, ry, z1);
}

void Prim3D_DrawCone(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat, bool closed, int32_t steps) {
    ShapeBracket bracket;
    Ring ring(steps, hrepeat);
    float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = (x2 - x1) / 2, ry = (y2 - y1) / 2;
    Prim3D_Begin(DPT_TRIANGLESTRIP, texture);
    for (int i = 0; i <= ring.steps; i++) {
        // The tip is repeated for each step to give it that step's u. Every other triangle of the
        // strip therefore joins two equal tips and has no area: 8 steps make 16 triangles, 8 of
        // them with an area.
        AddMapped(cx, cy, z2, 0, 0, 1, ring.u[i], vrepeat);
        AddMapped(cx + ring.c[i] * rx, cy + ring.s[i] * ry, z1, ring.c[i], ring.s[i], 0, ring.u[i], 0);
    }
    Prim3D_End();
    if (closed) BottomCap(ring, texture, cx, cy, rx, ry, z1);
}

void Prim3D_DrawEllipsoid(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture,
                          float hrepeat, float vrepeat, int32_t steps) {
    ShapeBracket bracket;
    Ring ring(steps, hrepeat);
    float cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, cz = (z1 + z2) / 2;
    float rx = (x2 - x1) / 2, ry = (y2 - y1) / 2, rz = (z2 - z1) / 2;
    // Half as many bands as steps, rounded up: 24 steps give 12, 5 give 3. The bands run from z2
    // to z1, and the end of one is computed by the same formula as the start of the next, so they
    // meet without a gap.
    int32_t rings = (ring.steps + 1) / 2;
    for (int j = 0; j < rings; j++) {
        float a = static_cast<float>(j) * PI_SINGLE / static_cast<float>(rings);
        float b = static_cast<float>(j + 1) * PI_SINGLE / static_cast<float>(rings);
        float va = static_cast<float>(j) * vrepeat / static_cast<float>(rings);
        float vb = static_cast<float>(j + 1) * vrepeat / static_cast<float>(rings);
        float sa = std::sin(a), ca = std::cos(a), sb = std::sin(b), cb = std::cos(b);
        Prim3D_Begin(DPT_TRIANGLESTRIP, texture);
        for (int i = 0; i <= ring.steps; i++) {
            float ci = ring.c[i], si = ring.s[i];
            AddMapped(cx + ci * sa * rx, cy + si * sa * ry, cz + ca * rz, ci * sa, si * sa, ca, ring.u[i], va);
            AddMapped(cx + ci * sb * rx, cy + si * sb * ry, cz + cb * rz, ci * sb, si * sb, cb, ring.u[i], vb);
        }
        Prim3D_End();
    }
}

void Prim3D_DrawWall(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                     float vrepeat) {
    ShapeBracket bracket;
    float dx = x2 - x1, dy = y2 - y1;
    float length = std::sqrt(dx * dx + dy * dy);
    // A wall without length has no direction to take a normal from, and the divisions below would
    // be by zero. From (0, 0) to (4, 0) the normal is (0, -1).
    if (length == 0.0f) return;
    float nx = dy / length, ny = -dx / length;
    Prim3D_Begin(DPT_TRIANGLEFAN, texture);
    Prim3D_VertexNormalTexture(x1, y1, z1, nx, ny, 0, 0, 0);
    Prim3D_VertexNormalTexture(x2, y2, z1, nx, ny, 0, hrepeat, 0);
    Prim3D_VertexNormalTexture(x2, y2, z2, nx, ny, 0, hrepeat, vrepeat);
    Prim3D_VertexNormalTexture(x1, y1, z2, nx, ny, 0, 0, vrepeat);
    Prim3D_End();
}

void Prim3D_DrawFloor(float x1, float y1, float z1, float x2, float y2, float z2, int64_t texture, float hrepeat,
                      float vrepeat) {
    ShapeBracket bracket;
    Prim3D_Begin(DPT_TRIANGLEFAN, texture);
    // The edge at x1 lies at z1 and the edge at x2 at z2, so different heights give a slope along
    // x; the normal stays straight up either way.
    Prim3D_VertexNormalTexture(x1, y1, z1, 0, 0, 1, 0, 0);
    Prim3D_VertexNormalTexture(x1, y2, z1, 0, 0, 1, 0, vrepeat);
    Prim3D_VertexNormalTexture(x2, y2, z2, 0, 0, 1, hrepeat, vrepeat);
    Prim3D_VertexNormalTexture(x2, y1, z2, 0, 0, 1, hrepeat, 0);
    Prim3D_End();
}
