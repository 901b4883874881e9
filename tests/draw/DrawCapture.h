// What the drawing code handed to the device: each draw call of the null
// device with its primitive type, vertex format, bound texture and the
// vertices it drew, read back from the batch's vertex buffers.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Files/Graphics/Graphics_Batch.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_NullDevice.h"
#include "Files/Graphics/Graphics_View.h"
#include "tests/graphics/GraphicsFixture.h"

struct CapturedDraw {
    uint32_t type = 0;
    uint32_t fvf = 0;
    uint32_t textureWidth = 0;  // of the texture on stage 0, 0 for none
    std::vector<Vertex24> vertices;  // 16-byte vertices with u and v 0
};

// Flushes the batch and gives the draws since the device's calls were last
// cleared, then clears them.
inline std::vector<CapturedDraw> CaptureDraws(NullDevice* device) {
    Batch_Flush();
    std::vector<CapturedDraw> draws;
    uint32_t fvf = 0, offset = 0, stride = 0, textureWidth = 0;
    for (const NullDeviceCall& call : device->calls) {
        if (call.call == NullCall::SetTexture && call.a == 0) textureWidth = call.b;
        if (call.call == NullCall::SetFVF) fvf = call.a;
        if (call.call == NullCall::SetStreamSource) offset = call.b, stride = call.c;
        if (call.call != NullCall::DrawPrimitive) continue;
        CapturedDraw draw;
        draw.type = call.a;
        draw.fvf = fvf;
        draw.textureWidth = textureWidth;
        uint32_t count = Device_PrimitiveVertices(call.a, call.c);
        for (DynamicVertexBuffer* buffer = GR_Batch.first; buffer; buffer = buffer->next) {
            if (buffer->format != fvf) continue;
            void* data = nullptr;
            if (!Device_Succeeded(buffer->buffer->Lock(0, 0, &data, 0))) continue;
            const uint8_t* base = static_cast<const uint8_t*>(data) + offset + size_t{call.b} * stride;
            for (uint32_t i = 0; i < count; i++) {
                Vertex24 v{};
                std::memcpy(&v, base + size_t{i} * stride, stride < 24 ? stride : 24);
                if (stride < 24) v.u = v.v = 0;
                draw.vertices.push_back(v);
            }
            buffer->buffer->Unlock();
            break;
        }
        draws.push_back(draw);
    }
    device->ClearCalls();
    return draws;
}

// The null display with the drawing state as the program starts with it.
class DrawTest : public NullDisplayTest {
protected:
    void SetUp() override {
        NullDisplayTest::SetUp();
        GR_DrawState = DrawState{};
        device = Start(64, 64);
        Batch_Flush();
        device->ClearCalls();
    }
    std::vector<CapturedDraw> Draws() { return CaptureDraws(device); }

    NullDevice* device = nullptr;
};
