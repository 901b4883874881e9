// Pixels of user vertex buffers, frozen buffers and shader programs, drawn by
// the OpenGL device under Xvfb and read back from the screen target.
#include <cstring>
#include <set>
#include <utility>

#include "Files/Graphics/Graphics_ReadBack.h"
#include "Files/Graphics/Graphics_RenderState.h"
#include "Files/Graphics/Graphics_StateApply.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Linux/Graphics_WindowM.h"
#include "Platform/MemoryManager.h"
#include "ShaderPrograms.h"
#include "ShaderTestSupport.h"

namespace {

using Pixel = std::pair<int, int>;

// Each test opens a real window through Start, draws with script built-ins or Quad, and takes the
// frame back as 32-bit words with ReadScreen. Covered and Box then compare which pixels were
// touched, and At compares a single colour. The device, shader tables and render state are global,
// so they are reset both before and after every test. SetUp opens no window, so Start must run
// before any drawing.
class ShaderRenderTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    void SetUp() override {
        Graphics_ResetForTest();
        Shaders_ResetTables();
        Shaders_RegisterAll();
    }

    // The order matters: the shader tables go while the device still exists, then the open frame
    // is ended, then the graphics state is reset, and the window the device was initialised on
    // goes last.
    void TearDown() override {
        Shaders_ResetTables();
        // The check is needed because googletest runs TearDown even when Start stopped at an
        // assertion before a frame was begun.
        if (GR_Display.frameDepth == 1) GR_D3D_EndFrame(false);
        Graphics_ResetForTest();
        DisplayM_DestroyWindow(window);
        window = nullptr;
    }

    // The game size equals the window size, so the coordinates a test passes are also the pixel
    // numbers it reads back. The frame opened here stays open for the test and is ended by
    // TearDown.
    void Start(int32_t w, int32_t h) {
        window = DisplayM_CreateWindow(w, h, 0);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(window->context, nullptr) << "an OpenGL 3.3 core context";
        GR_SetGameSize(w, h);
        ASSERT_TRUE(GR_D3D_Init(window, w, h, 0));
        // A null device records calls instead of drawing, so every pixel check would be
        // meaningless on it.
        ASSERT_EQ(dynamic_cast<NullDevice*>(GR_Device), nullptr) << "the OpenGL device";
        ASSERT_TRUE(GR_D3D_StartFrame());
        width = w;
        height = h;
    }

    // Returns the frame row by row from the top, one 0xAARRGGBB word per pixel.
    std::vector<uint32_t> ReadScreen() {
        // Quads may still be queued in the batch; without the flush they would not be in the
        // picture.
        Batch_Flush();
        uint8_t* pixels = GR_ReadScreenPixels(width, height, 0, 0, width, height);
        EXPECT_NE(pixels, nullptr);
        // The words start at 0. If the read fails, the frame differs from the 0xFF000000
        // background everywhere, so coverage checks fail as well.
        std::vector<uint32_t> words(static_cast<size_t>(width) * height);
        if (pixels) std::memcpy(words.data(), pixels, words.size() * 4);
        // The pixel buffer belongs to the caller, so it is freed here once copied.
        Memory_Free(pixels);
        return words;
    }

    // Rows follow each other without padding: with a width of 32, (15, 15) is word 15 * 32 + 15 =
    // 495. The coordinates are not checked.
    uint32_t At(const std::vector<uint32_t>& words, int x, int y) { return words[static_cast<size_t>(y) * width + x]; }

    // Compares whole words, so a pixel whose alpha alone changed also counts as covered.
    std::set<Pixel> Covered(const std::vector<uint32_t>& words, uint32_t background) {
        std::set<Pixel> pixels;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (At(words, x, y) != background) pixels.insert({x, y});
        return pixels;
    }

    // Both corners are inclusive: Box(10, 10, 20, 20) holds 11 x 11 = 121 pixels.
    static std::set<Pixel> Box(int x0, int y0, int x1, int y1) {
        std::set<Pixel> pixels;
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++) pixels.insert({x, y});
        return pixels;
    }

    // Opaque black is the background that the tests hand to Covered. Depth is cleared too, so
    // values from an earlier draw do not carry over into the next one.
    void Clear() { Graphics::Clear(0xFF000000, 1.0f, 0, CLEAR_TARGET | CLEAR_DEPTH); }

    PlatformWindow* window = nullptr;
    // Both are 0 until Start has succeeded; ReadScreen, At and Covered take their bounds from
    // them.
    int32_t width = 0, height = 0;
};

// Two triangles over (10, 10)-(21, 21), each vertex written by `write`.
template <typename Write>
double Rectangle(double format, Write write) {
    double buffer = CallReal("vertex_create_buffer");
    CallReal("vertex_begin", {Real(buffer), Real(format)});
    // The triangles share the diagonal from (10, 10) to (21, 21). The edges at 21 take in no
    // further pixel, so the drawn area is pixels 10 to 20 in each direction, which is why the
    // tests expect Box(10, 10, 20, 20).
    const float corners[6][2] = {{10, 10}, {21, 10}, {21, 21}, {21, 21}, {10, 21}, {10, 10}};
    // `write` must supply the elements of one vertex in the order in which the format added them.
    for (const auto& corner : corners) write(buffer, corner[0], corner[1]);
    CallReal("vertex_end", {Real(buffer)});
    return buffer;
}

// Runs one rectangle through several vertex formats. The area must be the same for each, so a
// misread stride or offset shows up as wrong coverage or a wrong colour.
TEST_F(ShaderRenderTest, BuffersOfEveryElementKindDrawTheirPixels) {
    Start(32, 32);
    struct Case {
        const char* what;
        std::vector<std::string> adds;
        // One pair for each "custom" in `adds`, taken in order: the element type, then its usage.
        // Here {4, 2} is a float4 colour and {6, 2} a ubyte4 colour.
        std::vector<std::pair<int, int>> custom;
        void (*write)(double buffer, float x, float y);
        uint32_t expected;
    };
    const Case cases[] = {
        {"position and colour", {"position", "colour"}, {},
         [](double b, float x, float y) {
             CallReal("vertex_position", {Real(b), Real(x), Real(y)});
             // Script colours hold red in the lowest byte, so 0x0000FF is red and reads back as
             // 0xFFFF0000.
             CallReal("vertex_colour", {Real(b), Real(0x0000FF), Real(1)});
         },
         0xFFFF0000},
        {"3-D position, normal and an ARGB colour", {"position_3d", "normal", "colour"}, {},
         [](double b, float x, float y) {
             CallReal("vertex_position_3d", {Real(b), Real(x), Real(y), Real(0)});
             CallReal("vertex_normal", {Real(b), Real(0), Real(0), Real(-1)});
             // This call takes alpha, red, green, blue from the top byte down, the same layout as
             // the words read back.
             CallReal("vertex_argb", {Real(b), Real(0xFF00FF00)});
         },
         0xFF00FF00},
        {"a custom float4 colour", {"position", "custom"}, {{4, 2}},
         [](double b, float x, float y) {
             CallReal("vertex_position", {Real(b), Real(x), Real(y)});
             // The components are red, green, blue, alpha, so (0, 0, 1, 1) is opaque blue.
             CallReal("vertex_float4", {Real(b), Real(0), Real(0), Real(1), Real(1)});
         },
         0xFF0000FF},
        {"custom float3 position, float1 fog and float2 extra", {"custom", "custom", "custom", "colour"},
         {{3, 1}, {1, 12}, {2, 4}},
         [](double b, float x, float y) {
             CallReal("vertex_float3", {Real(b), Real(x), Real(y), Real(0)});
             // The fog and extra values must be skipped over correctly, yet leave the white of the
             // vertex unchanged.
             CallReal("vertex_float1", {Real(b), Real(0.5)});
             CallReal("vertex_float2", {Real(b), Real(0), Real(0)});
             CallReal("vertex_colour", {Real(b), Real(0xFFFFFF), Real(1)});
         },
         0xFFFFFFFF},
        {"a ubyte4 colour", {"position", "custom"}, {{6, 2}},
         [](double b, float x, float y) {
             CallReal("vertex_position", {Real(b), Real(x), Real(y)});
             // The bytes go in as red, green, blue, alpha: 255, 255, 0, 255 gives yellow,
             // 0xFFFFFF00.
             CallReal("vertex_ubyte4", {Real(b), Real(255), Real(255), Real(0), Real(255)});
         },
         0xFFFFFF00},
    };
    for (const Case& entry : cases) {
        Clear();
        double format = MakeFormat(entry.adds, entry.custom);
        double buffer = Rectangle(format, entry.write);
        // Texture -1 draws without a texture, so the vertex colour arrives unmixed.
        CallReal("vertex_submit", {Real(buffer), Real(4), Real(-1)});
        std::vector<uint32_t> pixels = ReadScreen();
        EXPECT_EQ(Covered(pixels, 0xFF000000), Box(10, 10, 20, 20)) << entry.what;
        // (15, 15) lies on the diagonal where the two triangles meet, so a gap along that edge
        // would also be caught here.
        EXPECT_EQ(At(pixels, 15, 15), entry.expected) << entry.what;
        EXPECT_EQ(TakeReport(), "") << entry.what;
    }
}

// The picture of the unfrozen buffer serves as the reference; the frozen buffer must match it word
// for word, in the same frame and in the next one.
TEST_F(ShaderRenderTest, AFrozenBufferDrawsTheSamePixels) {
    Start(32, 32);
    double format = MakeFormat({"position", "colour", "textcoord"});
    int32_t slot = Texture_CreateEmpty(2, 2, false);
    // Rows from the top: red and green, then blue and white.
    const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    ASSERT_TRUE(Texture_Upload(Texture_GetNative(slot), 0, 2, 2, texels));
    double buffer = Rectangle(format, [](double b, float x, float y) {
        CallReal("vertex_position", {Real(b), Real(x), Real(y)});
        CallReal("vertex_colour", {Real(b), Real(0xFFFFFF), Real(1)});
        // Maps the corners 10 and 21 to 0 and 1. The centre of pixel 11 is at 1.5 / 11, about
        // 0.14, in the first texel; that of pixel 19 is at 9.5 / 11, about 0.86, in the last.
        CallReal("vertex_texcoord", {Real(b), Real((x - 10) / 11), Real((y - 10) / 11)});
    });
    Clear();
    CallReal("vertex_submit", {Real(buffer), Real(4), Real(slot)});
    std::vector<uint32_t> batched = ReadScreen();
    EXPECT_EQ(At(batched, 11, 11), 0xFFFF0000u) << "the texture's first texel";
    EXPECT_EQ(At(batched, 19, 19), 0xFFFFFFFFu);

    CallReal("vertex_freeze", {Real(buffer)});
    Clear();
    CallReal("vertex_submit", {Real(buffer), Real(4), Real(slot)});
    EXPECT_EQ(ReadScreen(), batched);
    // Again in a later frame.
    GR_D3D_EndFrame(false);
    // Leaves a frame open again, which both the drawing below and TearDown rely on.
    ASSERT_TRUE(GR_D3D_StartFrame());
    Clear();
    CallReal("vertex_submit", {Real(buffer), Real(4), Real(slot)});
    EXPECT_EQ(ReadScreen(), batched) << "the frame's overlay and copy leave the matrices as they were";
    EXPECT_EQ(TakeReport(), "");
}

// The steps build on each other: uniforms set earlier keep their values in later draws, so each
// step first neutralises what it does not want to see.
TEST_F(ShaderRenderTest, AShaderDrawsWithItsUniformsAndTheBaseTexture) {
    Start(32, 32);
    std::string texts[SHADER_PROGRAM_TEXTS];
    texts[SHADER_VERTEX_TEXT] = TintVertexProgram;
    texts[SHADER_PIXEL_TEXT] = TintPixelProgram;
    ShaderRecord* record = Shader_Create("sh_tint", 0, texts, {});
    ASSERT_TRUE(Shader_Compile(record)) << record->error;

    // The batch's own vertices, drawn through the shader.
    Clear();
    // The tables were reset in SetUp, so the first shader created has handle 0.
    CallReal("shader_set", {Real(0)});
    double tint = CallReal("shader_get_uniform", {Real(0), Text("tint")});
    CallReal("shader_set_uniform_f", {Real(tint), Real(1), Real(0.5), Real(0), Real(1)});
    Quad(nullptr, 10, 10, 21, 21, 0xFFFFFFFF);
    std::vector<uint32_t> pixels = ReadScreen();
    EXPECT_EQ(Covered(pixels, 0xFF000000), Box(10, 10, 20, 20)) << "the same pixels as the fixed pipeline";
    uint32_t tinted = At(pixels, 15, 15);
    // The mask leaves out green, whose half value depends on rounding: 0.5 x 255 = 127.5 may
    // become 127 or 128. The next check allows for that.
    EXPECT_EQ(tinted & 0xFFFF00FF, 0xFFFF0000u);
    EXPECT_NEAR(static_cast<int>(tinted >> 8 & 0xFF), 128, 1) << "green halved";

    // An integer and an underscored constant, then the base texture.
    double offset = CallReal("shader_get_uniform", {Real(0), Text("offset")});
    double mode = CallReal("shader_get_uniform", {Real(0), Text("mode")});
    CallReal("shader_set_uniform_f", {Real(offset), Real(0), Real(0), Real(0.5), Real(0)});
    CallReal("shader_set_uniform_i", {Real(mode), Real(2)});
    Clear();
    Quad(nullptr, 10, 10, 21, 21, 0xFFFFFFFF);
    EXPECT_EQ(At(ReadScreen(), 15, 15) & 0xFF, 0xFFu) << "blue 0 + 0.5 x 2";

    // Mode 0 cancels the offset and a white tint multiplies by one, so the texels below arrive
    // with their own colours.
    CallReal("shader_set_uniform_i", {Real(mode), Real(0)});
    CallReal("shader_set_uniform_f", {Real(tint), Real(1), Real(1), Real(1), Real(1)});
    double useTexture = CallReal("shader_get_uniform", {Real(0), Text("useTexture")});
    // No script built-in sets a bool uniform, so the function is called directly. The temporary
    // vector lives until the end of the statement, which covers the call.
    Shader_SetUniformB(static_cast<int32_t>(useTexture), 1, std::vector<int32_t>{1}.data());
    int32_t slot = Texture_CreateEmpty(2, 2, false);
    const uint32_t texels[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
    ASSERT_TRUE(Texture_Upload(Texture_GetNative(slot), 0, 2, 2, texels));
    Clear();
    Quad(Texture_GetNative(slot), 10, 10, 21, 21, 0xFFFFFFFF);
    pixels = ReadScreen();
    EXPECT_EQ(At(pixels, 11, 11), 0xFFFF0000u) << "the batch's texture on hn_BaseTexture's stage, first row on top";
    EXPECT_EQ(At(pixels, 19, 11), 0xFF00FF00u);
    EXPECT_EQ(At(pixels, 11, 19), 0xFF0000FFu);

    // A user vertex buffer through the shader, then the fixed pipeline again.
    Shader_SetUniformB(static_cast<int32_t>(useTexture), 1, std::vector<int32_t>{0}.data());
    double format = MakeFormat({"position", "colour"});
    double buffer = Rectangle(format, [](double b, float x, float y) {
        CallReal("vertex_position", {Real(b), Real(x), Real(y)});
        // In script order 0xFF0000 is blue, read back as 0xFF0000FF.
        CallReal("vertex_colour", {Real(b), Real(0xFF0000), Real(1)});
    });
    Clear();
    CallReal("vertex_submit", {Real(buffer), Real(4), Real(-1)});
    EXPECT_EQ(At(ReadScreen(), 15, 15), 0xFF0000FFu);
    CallReal("shader_reset");
    Clear();
    // Quad takes ARGB, unlike vertex_colour, so the value read back equals the one passed.
    Quad(nullptr, 10, 10, 21, 21, 0xFF00FFFF);
    EXPECT_EQ(At(ReadScreen(), 15, 15), 0xFF00FFFFu);
    EXPECT_EQ(TakeReport(), "");
}

// Draws the same red quad twice and changes nothing but the program's alpha, so the alpha test
// must account for the difference.
TEST_F(ShaderRenderTest, ThePositionReachesThePixelProgramAndTheAlphaTestApplies) {
    Start(32, 32);
    std::string texts[SHADER_PROGRAM_TEXTS];
    texts[SHADER_VERTEX_TEXT] = TintVertexProgram;
    texts[SHADER_PIXEL_TEXT] = StructPixelProgram;
    ShaderRecord* record = Shader_Create("sh_alpha", 0, texts, {});
    ASSERT_TRUE(Shader_Compile(record)) << record->error;
    CallReal("shader_set", {Real(0)});
    double alpha = CallReal("shader_get_uniform", {Real(0), Text("alpha")});
    // With blending on, the quad at alpha 0.75 would mix with the black background and its red
    // would not be 0xFF.
    RenderState_Set(ERS_ALPHABLENDENABLE, 0);
    RenderState_Set(ERS_ALPHATESTENABLE, 1);
    // Alpha 0.25 is about 64 of 255 and fails against 128; 0.75 is about 191 and passes.
    RenderState_Set(ERS_ALPHAREF, 128);
    RenderState_Set(ERS_ALPHAFUNC, DCMP_GREATEREQUAL);
    const struct {
        double alpha;
        bool drawn;
    } cases[] = {{0.25, false}, {0.75, true}};
    for (const auto& entry : cases) {
        Clear();
        CallReal("shader_set_uniform_f", {Real(alpha), Real(entry.alpha)});
        Quad(nullptr, 10, 10, 21, 21, 0xFFFF0000);
        std::vector<uint32_t> pixels = ReadScreen();
        EXPECT_EQ(Covered(pixels, 0xFF000000).empty(), !entry.drawn) << entry.alpha;
        if (entry.drawn) {
            // Alpha is masked out because the program writes 0.75 there, not 1.
            EXPECT_EQ(At(pixels, 15, 15) & 0xFFFFFF, 0xFF0000u);
        }
    }
    RenderState_Set(ERS_ALPHATESTENABLE, 0);
    EXPECT_EQ(TakeReport(), "");
}

TEST_F(ShaderRenderTest, ArraysAndMatricesReadTheirRegistersAsTheLanguageLaysThemOut) {
    // Arrays take one register per element (its first components), a
    // matrix one register per column, a row_major matrix one per row.
    Start(32, 32);
    // Each output channel reads one element of a different constant, so a wrong register shows up
    // in its own channel.
    const char* pixel = R"(
float w[3];
float3x3 columns;
row_major float4x4 rows;
float2 pair;
float4 main(float4 col : COLOR0) : COLOR0 { return float4(w[2], columns[1][2], rows[3][0], pair.y); }
)";
    std::string texts[SHADER_PROGRAM_TEXTS];
    texts[SHADER_VERTEX_TEXT] = TintVertexProgram;
    texts[SHADER_PIXEL_TEXT] = pixel;
    ShaderRecord* record = Shader_Create("sh_layout", 0, texts, {});
    ASSERT_TRUE(Shader_Compile(record)) << record->error;
    // Gives a copy of the table entry. The name must exist, since the index is used without a
    // check.
    auto uniform = [&](const char* name) {
        return record->data->uniforms[static_cast<size_t>(Shader_FindUniform(record, name))];
    };
    EXPECT_EQ(uniform("w").registerCount, 3u);
    EXPECT_EQ(uniform("columns").registerIndex, 3u);
    EXPECT_EQ(uniform("columns").registerCount, 3u);
    // The registers follow on: w takes 0 to 2, columns 3 to 5, rows 6 to 9, pair 10.
    EXPECT_EQ(uniform("rows").registerIndex, 6u);
    EXPECT_EQ(uniform("rows").registerCount, 4u);
    EXPECT_EQ(uniform("pair").registerIndex, 10u);

    CallReal("shader_set", {Real(0)});
    // Sends whole registers, four values each, so the vectors below include the padding of shorter
    // elements.
    auto send = [&](const char* name, std::vector<double> values) {
        double index = CallReal("shader_get_uniform", {Real(0), Text(name)});
        CallReal("shader_set_uniform_f_array", {Real(index), Row(values)});
    };
    std::vector<double> w(12, 0.0), columns(12, 0.0), rows(16, 0.0);
    w[8] = 1.0;                   // w[2]
    // HLSL indexes a matrix as [row][column], so columns[1][2] is column 2, component 1: value 2 *
    // 4 + 1 = 9. The 1 at value 6 is a decoy that would light green if the two were swapped.
    columns[2 * 4 + 1] = 0.0;     // column 2, row 1 ...
    columns[1 * 4 + 2] = 1.0;     // ... not column 1, row 2
    rows[3 * 4 + 0] = 1.0;        // row 3, column 0
    send("w", w);
    send("columns", columns);
    send("rows", rows);
    double pair = CallReal("shader_get_uniform", {Real(0), Text("pair")});
    // pair.y becomes the output alpha, so it must be 1 for the opaque result.
    CallReal("shader_set_uniform_f", {Real(pair), Real(0), Real(1)});
    Clear();
    Quad(nullptr, 10, 10, 21, 21, 0xFFFFFFFF);
    // float4(r, g, b, a) = (w[2], columns[1][2], rows[3][0], pair.y).
    EXPECT_EQ(At(ReadScreen(), 15, 15), 0xFFFF00FFu) << "red, no green, blue, opaque";

    // Moves the 1 from value 6 to value 9, which must now turn green on. The other constants keep
    // what was sent for the first draw.
    columns[1 * 4 + 2] = 0.0;
    columns[2 * 4 + 1] = 1.0;
    send("columns", columns);
    Clear();
    Quad(nullptr, 10, 10, 21, 21, 0xFFFFFFFF);
    EXPECT_EQ(At(ReadScreen(), 15, 15), 0xFFFFFFFFu) << "register 2 of the matrix holds its column 2";
    EXPECT_EQ(TakeReport(), "");
}

}  // namespace
