// The vertex batch and its buffers, on the null device.
#include "GraphicsFixture.h"

namespace {

// The tests reserve vertices through Quad or Batch_AllocVertices, send them with Batch_Flush and
// then read the calls that the null device recorded. Most begin with a flush followed by
// ClearCalls, so that whatever the start or the making of a texture left pending is not counted as
// theirs.
class BatchTest : public NullDisplayTest {
protected:
    TextureRecord* MakeTexture() { return Texture_Create(64, 64, 1, 0, TEXFMT_A8R8G8B8); }

    // Returns copies in the order of drawing, so they outlast a ClearCalls. In each, a is the
    // primitive type and c the number of primitives, not of vertices.
    std::vector<NullDeviceCall> Draws(NullDevice* device) {
        std::vector<NullDeviceCall> draws;
        for (const NullDeviceCall& call : device->calls)
            if (call.call == NullCall::DrawPrimitive) draws.push_back(call);
        return draws;
    }
};

TEST_F(BatchTest, QuadsOfOneTextureFormOneBatchUntilAStateChanges) {
    NullDevice* device = Start();
    TextureRecord* texture = MakeTexture();
    Batch_Flush();
    device->ClearCalls();

    Quad(texture, 0, 0, 10, 10, 0xFFFFFFFF);
    // Same texture, primitive type and vertex size as the quad before, so its 6 vertices join the
    // pending ones: 12 vertices in one list are 4 triangles.
    Quad(texture, 20, 0, 30, 10, 0xFFFFFFFF);
    Batch_Flush();
    auto draws = Draws(device);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].a, DPT_TRIANGLELIST);
    EXPECT_EQ(draws[0].c, 4u) << "12 vertices, 4 triangles";

    device->ClearCalls();
    Quad(texture, 0, 0, 10, 10, 0xFFFFFFFF);
    // The quads on both sides share their texture, so the blend mode is the only thing that can
    // split them.
    Draw_SetBlendMode(BM_ADD);
    Quad(texture, 20, 0, 30, 10, 0xFFFFFFFF);
    Batch_Flush();
    ASSERT_EQ(Draws(device).size(), 2u);
    // The first batch is drawn before the new blend factors are sent.
    size_t firstDraw = 0, blendSent = 0;
    for (size_t index = 0; index < device->calls.size(); index++) {
        const NullDeviceCall& call = device->calls[index];
        if (call.call == NullCall::DrawPrimitive && !firstDraw) firstDraw = index;
        if (call.call == NullCall::SetRenderState && call.a == DRS_DESTBLEND) blendSent = index;
    }
    EXPECT_LT(firstDraw, blendSent);

    // Another texture, another primitive type or another vertex size: a new batch.
    device->ClearCalls();
    TextureRecord* other = MakeTexture();
    Quad(texture, 0, 0, 1, 1, 0);
    Quad(other, 0, 0, 1, 1, 0);
    Batch_AllocVertices(DPT_LINELIST, other, 24, 2);
    // Each of the four requests differs from the one before in just one respect or more: the
    // second in texture, the third in type and vertex size, and the fourth in vertex size alone.
    Batch_AllocVertices(DPT_LINELIST, other, 16, 2);
    Batch_Flush();
    EXPECT_EQ(Draws(device).size(), 4u);
}

// Vertices added to a strip or fan would be connected to the shape already there, so even two
// neighbours of the same type, texture and vertex size must be drawn apart. Five requests give
// five draws.
TEST_F(BatchTest, StripsAndFansAreAlwaysTheirOwnBatch) {
    NullDevice* device = Start();
    Batch_Flush();
    device->ClearCalls();
    for (uint32_t type : {DPT_TRIANGLEFAN, DPT_TRIANGLEFAN, DPT_LINESTRIP, DPT_LINESTRIP, DPT_TRIANGLESTRIP})
        Batch_AllocVertices(type, nullptr, 24, 4);
    Batch_Flush();
    auto draws = Draws(device);
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[0].c, 2u);  // a fan of 4 vertices is 2 triangles
    EXPECT_EQ(draws[2].c, 3u);  // a strip of 4 is 3 lines
}

TEST_F(BatchTest, BufferSizesAndEmptyRequests) {
    NullDevice* device = Start();
    Batch_Flush();
    device->ClearCalls();
    Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 16, 0);
    Batch_Flush();
    EXPECT_TRUE(Draws(device).empty()) << "a batch of no vertices draws nothing";

    device->ClearCalls();
    // 20000 is above the minimum of 16384 vertices that the second half shows, so here the request
    // itself sets the size.
    Batch_AllocVertices(DPT_POINTLIST, nullptr, 36, 20000);
    Batch_Flush();
    ASSERT_EQ(device->Count(NullCall::CreateVertexBuffer), 1u);
    EXPECT_EQ(device->calls[0].a, 20000u * 36) << "exactly the vertices asked for";

    device->ClearCalls();
    // The buffer made above has more bytes than these 10 vertices need, yet a new one is expected
    // for their different vertex size. It gets 16384 * 24 bytes and not 10 * 24.
    Batch_AllocVertices(DPT_POINTLIST, nullptr, 24, 10);
    Batch_Flush();
    ASSERT_EQ(device->Count(NullCall::CreateVertexBuffer), 1u);
    EXPECT_EQ(device->calls[0].a, 16384u * 24) << "at least the minimum size";
}

TEST_F(BatchTest, ABufferRestsThreeFramesAfterItsFrame) {
    NullDevice* device = Start();
    // One whole frame with a single batch. Batch_EndFrame is what moves the frame count on, and
    // with it the rest of the used buffers.
    auto frame = [] {
        Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 16, 3);
        Batch_Flush();
        Batch_EndFrame();
    };
    Batch_Flush();
    device->ClearCalls();
    // The first four frames create a buffer each and the other four reuse them in turn, so eight
    // frames still make only four creations.
    for (int f = 0; f < 8; f++) frame();
    // Frames F..F+3 need four buffers; frame F+4 takes the first one again.
    EXPECT_EQ(device->Count(NullCall::CreateVertexBuffer), 4u);
    // Within a frame one buffer serves every batch, and its first lock of the
    // frame discards the old contents.
    device->ClearCalls();
    for (int batch = 0; batch < 3; batch++) {
        Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 16, 3);
        Batch_Flush();
    }
    EXPECT_EQ(device->Count(NullCall::CreateVertexBuffer), 0u);
    std::vector<uint32_t> lockFlags;
    for (const NullDeviceCall& call : device->calls)
        if (call.call == NullCall::LockVertexBuffer) lockFlags.push_back(call.c);
    // Only the first lock discards. Discarding again would throw away the vertices that earlier
    // batches of this frame have put into the same buffer.
    EXPECT_EQ(lockFlags, (std::vector<uint32_t>{DLOCK_DISCARD, 0, 0}));
}

TEST_F(BatchTest, RetiredBuffersAreNotReusedInTheirFrame) {
    NullDevice* device = Start();
    GR_Display.retireBuffers = true;
    Batch_Flush();
    // The end of a frame is needed for the size checked below: from then on the minimum is 4096
    // vertices, not the 16384 of the first frame.
    Batch_EndFrame();
    device->ClearCalls();
    for (int batch = 0; batch < 3; batch++) {
        Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 16, 3);
        Batch_Flush();
    }
    // With retireBuffers set, each flushed batch gives up its buffer for the rest of the frame, so
    // three batches need three buffers where one would otherwise do.
    EXPECT_EQ(device->Count(NullCall::CreateVertexBuffer), 3u);
    EXPECT_EQ(device->calls[0].a, 4096u * 16) << "buffers shrink after the first frame";
}

TEST_F(BatchTest, AFailedLockStillGivesWritableMemoryAndDrawsNothing) {
    NullDevice* device = Start();
    Batch_Flush();
    // Makes exactly one lock fail, so the second batch below meets a working device again.
    device->lockFailures = 1;
    device->ClearCalls();
    auto* v = static_cast<Vertex16*>(Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 16, 3));
    // Callers write their vertices without looking at the pointer, so a failed lock must still
    // hand them memory of the full size.
    for (int i = 0; i < 3; i++) v[i] = {1, 2, 3, 0xFFFFFFFF};
    Batch_Flush();
    EXPECT_TRUE(Draws(device).empty());
    // The next batch works again.
    Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 16, 3);
    Batch_Flush();
    EXPECT_EQ(Draws(device).size(), 1u);
}

TEST_F(BatchTest, VertexBufferCreationFallsBackOnceThenStops) {
    NullDevice* device = Start();
    Batch_Flush();
    // One failure hits the first attempt only. The buffer is then asked for again as write-only in
    // the default pool, and it must no longer be marked as dynamic.
    device->vertexBufferFailures = 1;
    device->ClearCalls();
    // The buffer is created while the vertices are reserved, so no flush is needed before looking
    // at the calls.
    Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 16, 3);
    std::vector<NullDeviceCall> creations;
    for (const NullDeviceCall& call : device->calls)
        if (call.call == NullCall::CreateVertexBuffer) creations.push_back(call);
    ASSERT_EQ(creations.size(), 2u);
    EXPECT_EQ(creations[0].b, DUSAGE_DYNAMIC);
    EXPECT_EQ(creations[0].c, DPOOL_SYSTEMMEM);
    EXPECT_EQ(creations[1].b, DUSAGE_WRITEONLY);
    EXPECT_EQ(creations[1].c, DPOOL_DEFAULT);
    EXPECT_FALSE(GR_Batch.current->flags & VERTEX_BUFFER_DYNAMIC);

    Batch_EndFrame();
    // Two failures use up the first attempt and the fallback, and after that the program exits
    // with 255.
    device->vertexBufferFailures = 2;
    // 100000 vertices are more than the existing buffer holds, which forces a creation. The exit
    // happens in a child process, so this test goes on.
    EXPECT_EXIT(Batch_AllocVertices(DPT_POINTLIST, nullptr, 16, 100000), testing::ExitedWithCode(255),
                "Can not create vertex buffer");
}

TEST_F(BatchTest, UnreserveGivesBackVertices) {
    NullDevice* device = Start();
    Batch_Flush();
    device->ClearCalls();
    Batch_AllocVertices(DPT_TRIANGLELIST, nullptr, 16, 12);
    // Has to come before the flush, while the 12 vertices are still pending. The 6 that remain
    // make 2 triangles.
    Batch_Unreserve(6);
    Batch_Flush();
    ASSERT_EQ(Draws(device).size(), 1u);
    EXPECT_EQ(Draws(device)[0].c, 2u);
}

TEST_F(BatchTest, FreeingTheBatchTextureDrawsWhatWasReservedForIt) {
    NullDevice* device = Start();
    TextureRecord* texture = MakeTexture();
    Batch_Flush();
    device->ClearCalls();
    Quad(texture, 0, 0, 8, 8, 0xFFFFFFFF);
    // Freeing must send the pending quad first, since a later flush would draw it with a texture
    // that is gone. The test does not flush before it counts the draw.
    Texture_Free(texture);
    EXPECT_EQ(Draws(device).size(), 1u);
    EXPECT_EQ(GR_Batch.texture, nullptr);
    Quad(nullptr, 0, 0, 8, 8, 0xFFFFFFFF);
    Batch_Flush();
    // An untextured quad has to clear the device's stage as well, so that nothing is left of the
    // freed texture.
    EXPECT_EQ(device->textures[0], nullptr);
}

}  // namespace
