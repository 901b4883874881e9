// The user primitive: vertices collected one call at a time between a begin
// and an end, drawn at the end as one batch request.
#include <cstring>

#include "Files/Base/Error_Main.h"
#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Colour.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Graphics/Graphics_View.h"
#include "Files/Runner/Runner_Pages.h"

namespace {

struct UserPrimitive {
    int32_t kind = 0;
    int32_t count = 0;
    int32_t texture = -1;  // texture slot id, -1 for none
    const TPageEntry* entry = nullptr;  // when the texture came as a page-entry handle
    float texelWidth = 0, texelHeight = 0;  // of the entry's page
    Vertex24 vertices[USER_PRIMITIVE_MAX_VERTICES];
};
UserPrimitive Primitive;

void Append(float x, float y, uint32_t colour, float u, float v) {
    if (Primitive.count >= USER_PRIMITIVE_MAX_VERTICES) return;
    Primitive.vertices[Primitive.count++] = {x, y, GR_View.drawDepth, colour, u, v};
}

// u and v over the image: on a page entry they cover the entry's rectangle.
void AppendTextured(float x, float y, uint32_t colour, float u, float v) {
    if (const TPageEntry* e = Primitive.entry) {
        u = (e->x + u * e->targetW) * Primitive.texelWidth;
        v = (e->y + v * e->targetH) * Primitive.texelHeight;
    }
    Append(x, y, colour, u, v);
}

}  // namespace

void Draw_PrimitiveBegin(int32_t kind, int64_t texture) {
    Primitive.count = 0;
    Primitive.kind = kind;
    Primitive.texture = -1;
    Primitive.entry = nullptr;
    if (texture == -1) return;
    if (texture >= 0 && texture <= INT32_MAX && Texture_Exists(static_cast<int32_t>(texture))) {
        Primitive.texture = static_cast<int32_t>(texture);
        return;
    }
    const TPageEntry* entry = texture > PRIMITIVE_TEXTURE_HANDLE_FLOOR ? TPageEntry_FromHandle(texture) : nullptr;
    if (!entry) {
        Primitive.texture = texture >= INT32_MIN && texture <= INT32_MAX ? static_cast<int32_t>(texture) : -1;
        Error_ShowReport("Illegal texture supplied.", true);
        return;
    }
    Primitive.entry = entry;
    Primitive.texture = entry->texture;
    const TextureSlot* page = Texture_GetSlot(entry->texture);
    Primitive.texelWidth = page ? page->texelWidth : 0.0f;
    Primitive.texelHeight = page ? page->texelHeight : 0.0f;
}

void Draw_Vertex(float x, float y) { Append(x, y, Draw_GetColourWord(), 0.0f, 0.0f); }

void Draw_VertexColour(float x, float y, uint32_t colour, float alpha) {
    Append(x, y, Colour_ToARGB(colour, Colour_AlphaToByte(alpha)), 0.0f, 0.0f);
}

void Draw_VertexTexture(float x, float y, float u, float v) { AppendTextured(x, y, Draw_GetColourWord(), u, v); }

void Draw_VertexTextureColour(float x, float y, float u, float v, uint32_t colour, float alpha) {
    AppendTextured(x, y, Colour_ToARGB(colour, Colour_AlphaToByte(alpha)), u, v);
}

void Draw_PrimitiveEnd() {
    if (Primitive.kind < 1 || Primitive.kind > 6 || Primitive.count == 0) return;  // point list .. triangle fan
    void* out = Batch_AllocVertices(static_cast<uint32_t>(Primitive.kind), Texture_GetNative(Primitive.texture), 24,
                                    Primitive.count);
    std::memcpy(out, Primitive.vertices, sizeof(Vertex24) * static_cast<size_t>(Primitive.count));
}

int32_t Draw_PrimitiveVertexCount() { return Primitive.count; }
