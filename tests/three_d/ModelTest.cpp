// Models on the null device: the command list and the model built-ins, the
// text model file in the save area and the bundle, the recordings per
// texture value with their recolouring, and the lights as the device gets
// them.
#include <cstring>
#include <string>
#include <vector>

#include "../files/FileTestArea.h"
#include "../graphics/GraphicsFixture.h"
#include "Files/Graphics/Graphics_3D.h"
#include "Files/Graphics/Graphics_3DBuiltins.h"
#include "Files/Graphics/Graphics_3D_Model.h"
#include "Files/Graphics/Graphics_3D_Prim.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Light.h"

namespace {

// Each test starts with no models, cleared lights, an identity transform and opaque white as the
// drawing colour. Most tests go through the built-ins by name, as a game script would, and then
// inspect the model's command list, its recordings or the null device's call log.
class ModelTest : public NullDisplayTest {
protected:
    void SetUp() override {
        NullDisplayTest::SetUp();
        device = Start();
        // The built-in table is global and InitD3DFunctions appends to it, so it is emptied first
        // to keep entries from piling up between tests.
        BuiltinFunction_Free();
        InitD3DFunctions();
        Error_Reset();
        Model_FreeAll();
        GR_Lights = LightTable{};
        Transform_SetIdentity();
        Draw_SetColour(0xFFFFFF);
        Draw_SetAlpha(1);
    }
    void TearDown() override {
        Model_FreeAll();
        BuiltinFunction_Free();
        Error_Reset();
        NullDisplayTest::TearDown();
    }
    NullDevice* device = nullptr;

    int Create() { return static_cast<int>(CallReal("d3d_model_create")); }
    static Model3D* Get(int index) { return Model_Get(index); }
    // Answers null for a missing model or a recording not yet made, so callers assert before using
    // it. The model owns the recorder: d3d_model_clear empties the list, after which an earlier
    // pointer must not be used.
    static GraphicsRecorder* Recording(int model, size_t which = 0) {
        Model3D* m = Model_Get(model);
        return m && which < m->recordings.size() ? m->recordings[which].get() : nullptr;
    }
    // A model of a closed 24-step cylinder.
    int Cylinder() {
        int model = Create();
        CallReal("d3d_model_cylinder",
                 {Real(model), Real(0), Real(0), Real(0), Real(10), Real(10), Real(20), Real(1), Real(1), Real(1),
                  Real(24)});
        return model;
    }
    // Loads text through the file reader.
    static bool LoadText(Model3D* model, const std::string& text) {
        // The length is passed explicitly, so zero bytes inside the text reach the reader instead
        // of ending it.
        return Model_FromText(model, reinterpret_cast<const uint8_t*>(text.data()), static_cast<int32_t>(text.size()),
                              "test");
    }
};

TEST_F(ModelTest, CreateTakesTheLowestFreeSlotAndBadIndicesAreIgnored) {
    EXPECT_EQ(Create(), 0);
    EXPECT_EQ(Create(), 1);
    EXPECT_EQ(Create(), 2);
    CallReal("d3d_model_destroy", {Real(0)});
    EXPECT_EQ(Get(0), nullptr);
    EXPECT_EQ(Create(), 0);
    // Commands, clears, draws, saves and loads of no model do nothing.
    for (double index : {-1.0, 3.0, 1e12}) {
        CallReal("d3d_model_vertex", {Real(index), Real(1), Real(2), Real(3)});
        CallReal("d3d_model_clear", {Real(index)});
        CallReal("d3d_model_draw", {Real(index), Real(0), Real(0), Real(0), Real(-1)});
        CallReal("d3d_model_destroy", {Real(index)});
    }
    // The bad indices were one below the first slot, one past the last used slot, and a value too
    // large for 32 bits. Models 0 to 2 must not have received the vertex through clamping or
    // wrapping.
    for (int i = 0; i < 3; i++) EXPECT_TRUE(Get(i)->commands.empty());
}

TEST_F(ModelTest, ACylinderSavesAsTheDesignedTextAndLoadsBackToTheSameDrawing) {
    FileTestArea area;
    int model = Cylinder();
    EXPECT_EQ(CallReal("d3d_model_save", {Real(model), Text("shapes/cyl.txt")}), -1);
    std::string text = FileTestArea::Get(area.save + "shapes/cyl.txt");
    // First the version, then the command count, then one line per command: kind 11 and its ten
    // values, each filling eleven characters with its leading spaces. The closed flag and the step
    // count are written with four decimals like the rest, although the command holds them as
    // integers.
    EXPECT_EQ(text,
              "100\n1\n11     0.0000     0.0000     0.0000    10.0000    10.0000    20.0000     1.0000     1.0000"
              "     1.0000    24.0000\n");

    int loaded = Create();
    EXPECT_EQ(CallReal("d3d_model_load", {Real(loaded), Text("shapes/cyl.txt")}), 1);
    ASSERT_EQ(Get(loaded)->commands.size(), 1u);
    // Slots 8 and 9 are read through the integer member, which shows that the loader turned 1.0000
    // and 24.0000 back into integers rather than leaving float bits there.
    EXPECT_EQ(Get(loaded)->commands[0].values[8].i, 1);
    EXPECT_EQ(Get(loaded)->commands[0].values[9].i, 24);

    CallReal("d3d_model_draw", {Real(model), Real(0), Real(0), Real(0), Real(-1)});
    CallReal("d3d_model_draw", {Real(loaded), Real(0), Real(0), Real(0), Real(-1)});
    const GraphicsRecorder* a = Recording(model);
    const GraphicsRecorder* b = Recording(loaded);
    ASSERT_TRUE(a && b);
    // Two caps of 24 triangles and a side of 48.
    ASSERT_EQ(a->triangles.vertices.size(), 3u * (24 + 48 + 24));
    // Equal sizes must be established before memcmp, which reads the length of the first list from
    // both. Here that is 3 * 96 = 288 vertices.
    ASSERT_EQ(b->triangles.vertices.size(), a->triangles.vertices.size());
    EXPECT_EQ(std::memcmp(a->triangles.vertices.data(), b->triangles.vertices.data(),
                          a->triangles.vertices.size() * sizeof(Vertex36)),
              0);
}

TEST_F(ModelTest, LoadingLooksInTheSaveAreaThenTheBundle) {
    FileTestArea area;
    int model = Create();
    // The bundle's file has one command and the save area's has two, so the command count tells
    // which of them was read.
    FileTestArea::Put(area.bundle + "m.txt", "100\n1\n2 1 2 3\n");
    EXPECT_EQ(CallReal("d3d_model_load", {Real(model), Text("m.txt")}), 1);
    EXPECT_EQ(Get(model)->commands.size(), 1u);
    FileTestArea::Put(area.save + "m.txt", "100\n2\n2 1 2 3\n2 4 5 6\n");
    EXPECT_EQ(CallReal("d3d_model_load", {Real(model), Text("m.txt")}), 1);
    // Two rather than three commands: a load replaces what the model held and does not append to
    // it.
    EXPECT_EQ(Get(model)->commands.size(), 2u);

    // Missing, not a model, empty: the model is left empty and the result is 0.
    FileTestArea::Put(area.save + "old.txt", "101\n1\n2 1 2 3\n");
    FileTestArea::Put(area.save + "empty.txt", "");
    for (const char* name : {"none.txt", "old.txt", "empty.txt"}) {
        // A command is put in before each failing load, so that an empty list afterwards proves
        // the load cleared it.
        CallReal("d3d_model_vertex", {Real(model), Real(1), Real(2), Real(3)});
        EXPECT_EQ(CallReal("d3d_model_load", {Real(model), Text(name)}), 0) << name;
        EXPECT_TRUE(Get(model)->commands.empty()) << name;
    }
    // Without a real index and a text name nothing happens at all.
    CallReal("d3d_model_vertex", {Real(model), Real(1), Real(2), Real(3)});
    EXPECT_EQ(CallReal("d3d_model_load", {Text("0"), Text("m.txt")}), -1);
    // The text "0" is not converted to index 0. The vertex added just before is still there, so
    // the call was turned away before the model was cleared.
    EXPECT_EQ(Get(model)->commands.size(), 1u);
}

TEST_F(ModelTest, TheReaderTakesAnyLineEndsAndChecksWhatTheFileSays) {
    // loads is the reader's answer and commands the number of commands left afterwards. They are
    // separate because a text can load successfully and still give none, as with a count of 0.
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        size_t commands;
    };
    // The count line is an upper limit, not a promise: a count of 2 with one line gives 1 command,
    // and a huge count must not lead to a matching allocation. The version is compared strictly,
    // so "100.0" fails. The zero-byte case needs its explicit length, 4 + 2 + 7 = 13, because a
    // plain C string would stop at the first zero. Its literal is split so that the zero escape
    // does not swallow the digit 1 after it.
    const Case cases[] = {
        {"line feeds", "100\n2\n2 1 2 3\n1\n", true, 2},
        {"carriage returns and line feeds, no last end", "100\r\n2\r\n2 1 2 3\r\n1", true, 2},
        {"blank lines anywhere", "\n\n100\n\n\n2\n\n2 1 2 3\r\r\n\n1\n\n", true, 2},
        {"zero bytes end lines", std::string("100\0" "1\0" "2 1 2 3", 13), true, 1},
        {"fewer lines than the count", "100\n2\n2 1 2 3\n", true, 1},
        {"a count beyond any memory", "100\n99999999999999999999\n2 1 2 3\n", true, 1},
        {"no count line", "100\n", true, 0},
        {"a count of 0", "100\n0\n2 1 2 3\n", true, 0},
        {"a negative count", "100\n-3\n2 1 2 3\n", true, 0},
        {"a count with words after it", "100\n1 commands\n2 1 2 3\n", true, 1},
        {"a line without a kind is skipped", "100\n2\nhello\n2 1 2 3\n", true, 1},
        {"short lines give zeros", "100\n1\n10 1\n", true, 1},
        {"another version", "100.0\n1\n2 1 2 3\n", false, 0},
        {"nothing", "", false, 0},
        {"only line ends", "\r\n\r\n", false, 0},
    };
    for (const Case& c : cases) {
        int model = Create();
        // The model starts with one vertex, so the cases expecting 0 commands also show that old
        // commands are dropped, whether or not the text loads.
        CallReal("d3d_model_vertex", {Real(model), Real(9), Real(9), Real(9)});
        EXPECT_EQ(LoadText(Get(model), c.text), c.loads) << c.name;
        EXPECT_EQ(Get(model)->commands.size(), c.commands) << c.name;
    }
}

TEST_F(ModelTest, IntegerSlotsFromTheFileAreTruncatedAndCheckedBeforeUse) {
    int model = Create();
    ASSERT_TRUE(LoadText(Get(model),
                         "100\n4\n"
                         "3 1 2 3 255.7 0.5\n"
                         "11 0 0 0 10 10 10 1 1 1e30 nan\n"
                         "13 0 0 0 10 10 10 1 1 -7.9\n"
                         "77 1 2 3\n"));
    const std::vector<ModelCommand>& commands = Get(model)->commands;
    ASSERT_EQ(commands.size(), 4u);
    // Truncation is toward zero: 255.7 gives 255 and -7.9 gives -7. Values with no integer
    // equivalent, here 1e30 and nan, become 0 instead of going through an undefined conversion.
    // Slot 4 of the same command stays a float.
    EXPECT_EQ(commands[0].values[3].i, 255);
    EXPECT_EQ(commands[0].values[4].f, 0.5f);
    EXPECT_EQ(commands[1].values[8].i, 0) << "a closed flag out of range";
    EXPECT_EQ(commands[1].values[9].i, 0) << "steps that are not a number";
    EXPECT_EQ(commands[2].values[8].i, -7);
    // An unknown kind is kept (and saved again) but draws nothing; steps of
    // 0 and -7 draw as 3.
    CallReal("d3d_model_draw", {Real(model), Real(0), Real(0), Real(0), Real(-1)});
    ASSERT_NE(Recording(model), nullptr);
    // The kind 11 command has closed flag 0 and so no caps: 3 steps * 2 triangles * 3 vertices =
    // 18. The kind 13 command gives 36, for 54 in all. The single vertex of kind 3 lies outside a
    // primitive and adds nothing.
    EXPECT_EQ(Recording(model)->triangles.vertices.size(), 3u * 3 * 2 + 3u * 2 * 3 * 2);
    EXPECT_NE(Model_ToText(Get(model)).find("\n77 "), std::string::npos);
}

TEST_F(ModelTest, StripsAndFansAreRecordedAsListsKeepingTheWinding) {
    int model = Create();
    CallReal("d3d_model_primitive_begin", {Real(model), Real(DPT_TRIANGLESTRIP)});
    for (int i = 0; i < 5; i++) CallReal("d3d_model_vertex", {Real(model), Real(i), Real(0), Real(0)});
    CallReal("d3d_model_primitive_end", {Real(model)});
    CallReal("d3d_model_primitive_begin", {Real(model), Real(DPT_LINESTRIP)});
    for (int i = 0; i < 3; i++) CallReal("d3d_model_vertex", {Real(model), Real(i), Real(1), Real(0)});
    CallReal("d3d_model_primitive_end", {Real(model)});
    CallReal("d3d_model_primitive_begin", {Real(model), Real(DPT_TRIANGLEFAN)});
    for (int i = 0; i < 2; i++) CallReal("d3d_model_vertex", {Real(model), Real(i), Real(2), Real(0)});
    CallReal("d3d_model_primitive_end", {Real(model)});
    // The log is emptied after the model is built, so the draw calls collected below come from
    // this one draw.
    device->ClearCalls();
    CallReal("d3d_model_draw", {Real(model), Real(0), Real(0), Real(0), Real(-1)});
    const GraphicsRecorder* r = Recording(model);
    ASSERT_NE(r, nullptr);
    std::vector<float> order;
    for (const Vertex36& v : r->triangles.vertices) order.push_back(v.x);
    // Five strip vertices give three triangles: 0 1 2, then 3 2 1, then 2 3 4. The middle one is
    // listed in reverse because every second triangle of a strip has the opposite winding, and a
    // list would otherwise show its back.
    EXPECT_EQ(order, (std::vector<float>{0, 1, 2, 3, 2, 1, 2, 3, 4})) << "a fan of two adds nothing";
    std::vector<float> lines;
    for (const Vertex36& v : r->lines.vertices) lines.push_back(v.x);
    // Three line strip vertices give two segments, 0-1 and 1-2, so the shared middle vertex is
    // stored twice.
    EXPECT_EQ(lines, (std::vector<float>{0, 1, 1, 2}));
    // One call per list from static buffers, the builder's batch untouched.
    std::vector<std::pair<uint32_t, uint32_t>> draws;
    // In a logged DrawPrimitive, a is the primitive type and c the number of primitives: nine
    // triangle vertices count as 3 and four line vertices as 2.
    for (const NullDeviceCall& call : device->calls)
        if (call.call == NullCall::DrawPrimitive) draws.push_back({call.a, call.c});
    EXPECT_EQ(draws, (std::vector<std::pair<uint32_t, uint32_t>>{{DPT_TRIANGLELIST, 3}, {DPT_LINELIST, 2}}));
    uint32_t buffers = device->Count(NullCall::CreateVertexBuffer);
    CallReal("d3d_model_draw", {Real(model), Real(0), Real(0), Real(0), Real(-1)});
    EXPECT_EQ(device->Count(NullCall::CreateVertexBuffer), buffers) << "a second draw makes no buffer";
}

TEST_F(ModelTest, ARecordingTakesWhatTheBuilderWouldHaveDrawn) {
    struct Case {
        const char* name;
        bool begin, end;
        int vertices;
        size_t triangleVertices;
    };
    const Case cases[] = {
        {"a strip longer than the builder's array", true, true, 1500, 3u * 1498},
        {"vertices without an end are never drawn", true, false, 30, 0},
        {"vertices without a begin join the builder's last primitive, here one of no kind", false, true, 30, 0},
    };
    for (const Case& c : cases) {
        // The builder's current primitive is shared by all models, so it is set to kind 0 before
        // each case. Without this the case that has no begin would depend on what was drawn
        // earlier.
        Prim3D_Begin(0, -1);
        int model = Create();
        if (c.begin) CallReal("d3d_model_primitive_begin", {Real(model), Real(DPT_TRIANGLESTRIP)});
        for (int i = 0; i < c.vertices; i++)
            CallReal("d3d_model_vertex", {Real(model), Real(i), Real(i % 2), Real(0)});
        if (c.end) CallReal("d3d_model_primitive_end", {Real(model)});
        CallReal("d3d_model_draw", {Real(model), Real(0), Real(0), Real(0), Real(-1)});
        // A recording exists even where nothing was drawable; it is just empty.
        ASSERT_NE(Recording(model), nullptr) << c.name;
        EXPECT_EQ(Recording(model)->triangles.vertices.size(), c.triangleVertices) << c.name;
    }
    // The long strip's triangles are the strip's own: 0 1 2, 3 2 1, ...
    const std::vector<Vertex36>& t = Recording(0)->triangles.vertices;
    // Each vertex has its strip position as x, so x identifies it. Triangle 0 starts 0, 1 and
    // triangle 1 starts 3, 2: odd triangles begin at k + 2, and the middle vertex is k + 1 either
    // way. Model 0 is the first case, with 1500 vertices and 1498 triangles.
    for (size_t k = 0; k < t.size() / 3; k++) {
        float first = static_cast<float>(k % 2 == 0 ? k : k + 2);
        ASSERT_EQ(t[3 * k].x, first) << k;
        ASSERT_EQ(t[3 * k + 1].x, static_cast<float>(k + 1)) << k;
    }
}

TEST_F(ModelTest, ADrawPutsTheWorldTransformAndTheRepeatSettingBack) {
    int model = Create();
    CallReal("d3d_model_primitive_begin", {Real(model), Real(DPT_POINTLIST)});
    CallReal("d3d_model_vertex", {Real(model), Real(1), Real(0), Real(0)});
    CallReal("d3d_model_primitive_end", {Real(model)});
    // A world matrix other than the identity is set first, so a draw that merely reset the
    // transform would be caught. The offset of 10 in the draw makes sure the transform has to
    // change meanwhile.
    Transform_SetRotationZ(90);
    float before[16];
    GR_GetMatrix(MATRIX_WORLD, before);
    Texture_SetRepeat(false);
    CallReal("d3d_model_draw", {Real(model), Real(10), Real(0), Real(0), Real(-1)});
    float after[16];
    GR_GetMatrix(MATRIX_WORLD, after);
    EXPECT_EQ(std::memcmp(before, after, sizeof before), 0);
    // The device's copy is compared as well as the runner's, because restoring only one would
    // leave the next drawing misplaced.
    EXPECT_EQ(std::memcmp(device->transforms[2], before, sizeof before), 0);
    EXPECT_FALSE(Texture_GetRepeat());
}

TEST_F(ModelTest, RecordingsArePerTextureValueAndKeepTheirCommands) {
    int model = Create();
    CallReal("d3d_model_primitive_begin", {Real(model), Real(DPT_POINTLIST)});
    CallReal("d3d_model_vertex", {Real(model), Real(1), Real(0), Real(0)});
    CallReal("d3d_model_primitive_end", {Real(model)});
    CallReal("d3d_model_draw", {Real(model), Real(0), Real(0), Real(0), Real(-1)});
    CallReal("d3d_model_primitive_begin", {Real(model), Real(DPT_POINTLIST)});
    CallReal("d3d_model_vertex", {Real(model), Real(2), Real(0), Real(0)});
    CallReal("d3d_model_primitive_end", {Real(model)});
    // The first draw recorded one point for texture value -1, and this one reuses that recording
    // although the model now has a second point. Only a value not drawn before, 12345 below,
    // records the commands afresh and sees both points.
    CallReal("d3d_model_draw", {Real(model), Real(0), Real(0), Real(0), Real(-1)});
    CallReal("d3d_model_draw", {Real(model), Real(0), Real(0), Real(0), Real(12345)});
    ASSERT_EQ(Get(model)->recordings.size(), 2u);
    EXPECT_EQ(Recording(model, 0)->points.vertices.size(), 1u) << "the old recording of -1";
    EXPECT_EQ(Recording(model, 1)->points.vertices.size(), 2u) << "a new recording for another value";
    CallReal("d3d_model_clear", {Real(model)});
    EXPECT_TRUE(Get(model)->recordings.empty());
    EXPECT_TRUE(Get(model)->commands.empty());
}

TEST_F(ModelTest, PlainVerticesTakeTheDrawingColourOfEachDrawAndColouredOnesKeepTheirs) {
    int model = Create();
    CallReal("d3d_model_primitive_begin", {Real(model), Real(DPT_POINTLIST)});
    CallReal("d3d_model_vertex", {Real(model), Real(0), Real(0), Real(0)});
    CallReal("d3d_model_vertex_colour", {Real(model), Real(1), Real(0), Real(0), Real(0x00FF00), Real(1)});
    CallReal("d3d_model_primitive_end", {Real(model)});
    int coloured = Create();
    CallReal("d3d_model_primitive_begin", {Real(coloured), Real(DPT_POINTLIST)});
    // The color spelling is used here and colour above, so both registered names are exercised.
    CallReal("d3d_model_vertex_color", {Real(coloured), Real(1), Real(0), Real(0), Real(0xFFFFFF), Real(1)});
    CallReal("d3d_model_primitive_end", {Real(coloured)});

    // Red comes twice so that a draw with an unchanged colour is covered as well as one that must
    // recolour the recording.
    for (uint32_t colour : {0xFFFFFFu, 0x0000FFu, 0x0000FFu}) {
        Draw_SetColour(colour);
        CallReal("d3d_model_draw", {Real(model), Real(0), Real(0), Real(0), Real(-1)});
        CallReal("d3d_model_draw", {Real(coloured), Real(0), Real(0), Real(0), Real(-1)});
        const std::vector<Vertex36>& points = Recording(model)->points.vertices;
        // The plain vertex follows the drawing colour with its lowest bit cleared. Plain white is
        // thus kept as 0xFFFFFFFE while a vertex's own white is 0xFFFFFFFF, so the two stay
        // distinguishable when a recording is recoloured.
        EXPECT_EQ(points[0].colour, Draw_GetColourWord() & ~1u) << std::hex << colour;
        EXPECT_EQ(points[1].colour, 0xFF01FF00u) << "its own green, the red bit set";
        // Own white: every component as the plain white but the red bit.
        EXPECT_EQ(Recording(coloured)->points.vertices[0].colour, 0xFFFFFFFFu);
    }
    // The key follows the latest draw even though this recording has no plain vertex. The drawing
    // colour 0x0000FF has red in its low byte, while the device word has it above green, hence
    // 0xFFFF0000.
    EXPECT_EQ(Recording(coloured)->colourKey, 0xFFFF0000u & ~1u) << "keyed after the red draw";
}

TEST_F(ModelTest, TheThreeDBuiltInsAreRegisteredInTheirOrder) {
    // SetUp has already registered the functions, so the table is emptied again and the difference
    // in count is what InitD3DFunctions adds by itself.
    BuiltinFunction_Free();
    int32_t before = BuiltinFunction_Count();
    InitD3DFunctions();
    EXPECT_EQ(BuiltinFunction_Count() - before, 93);
    int32_t first = BuiltinFunction_Find("d3d_model_create");
    // Positions are measured from d3d_model_create, so the checks hold wherever the group starts.
    // Adding or moving a registration between these names shifts the offsets.
    EXPECT_EQ(BuiltinFunction_Find("d3d_light_enable"), first - 1);
    EXPECT_EQ(BuiltinFunction_Find("d3d_model_floor"), first + 24);
    EXPECT_EQ(BuiltinFunction_Find("Zibbo_EnableAlphaBlend"), first + 25);
    EXPECT_EQ(BuiltinFunction_Find("draw_texture_flush"), first + 27);
    EXPECT_EQ(BuiltinFunction_Find("d3d_model_vertex_normal_colour"), -1);
    // Eleven arguments: the model, three for position, three for the normal, two for texture
    // coordinates, then colour and alpha.
    EXPECT_EQ(BuiltinFunction_Get(BuiltinFunction_Find("d3d_model_vertex_normal_texture_colour"))->argumentCount, 11);
}

TEST_F(ModelTest, LightsReachTheDeviceAndComeBackAfterAReset) {
    CallReal("d3d_light_define_direction", {Real(2), Real(0), Real(0), Real(-2), Real(0x0000FF)});
    EXPECT_EQ(device->lights[2].type, DLIGHT_DIRECTIONAL);
    // The length of the direction is dropped: (0, 0, -2) reaches the device as (0, 0, -1). The
    // runner's own table holds the opposite sign, checked as 1 below, so the two must not be
    // copied into each other unchanged.
    EXPECT_EQ(device->lights[2].direction[2], -1.0f);
    EXPECT_EQ(device->lights[2].diffuse.r, 1.0f);
    EXPECT_EQ(device->lights[2].diffuse.a, 0.0f);
    EXPECT_EQ(GR_Lights.direction[2][2], 1.0f);

    struct PointCase {
        double range;
        float a0, a1, a2;
    };
    for (const PointCase& c : {PointCase{0, 1, 0, 0}, PointCase{200, 1, 0.005f, 0}}) {
        CallReal("d3d_light_define_point", {Real(5), Real(1), Real(2), Real(3), Real(c.range), Real(0xFFFFFFFF)});
        const DeviceLight& light = device->lights[5];
        EXPECT_EQ(light.type, DLIGHT_POINT);
        EXPECT_EQ(light.range, static_cast<float>(c.range));
        EXPECT_EQ(light.attenuation0, c.a0);
        // The linear term is the reciprocal of the range, 1 / 200 = 0.005, and is compared with a
        // tolerance because it is computed. A range of 0 has no reciprocal and gives constant
        // attenuation only.
        EXPECT_FLOAT_EQ(light.attenuation1, c.a1);
        EXPECT_EQ(light.attenuation2, c.a2);
        EXPECT_EQ(light.diffuse.a, 0.0f);
        // The table keeps the colour's alpha as 1 while the device light gets 0, so the two are
        // checked separately.
        EXPECT_EQ(GR_Lights.colour[5][3], 1.0f);
    }
    CallReal("d3d_light_enable", {Real(5), Real(1)});
    EXPECT_TRUE(device->lightEnabled[5]);

    device->ClearCalls();
    CallReal("d3d_light_define_ambient", {Text("red")});
    // A text argument must be refused before anything reaches the device, hence no SetMaterial
    // call. The number after it causes exactly one.
    EXPECT_EQ(device->Count(NullCall::SetMaterial), 0u);
    CallReal("d3d_light_define_ambient", {Real(0x112233)});
    EXPECT_EQ(device->Count(NullCall::SetMaterial), 1u);
    // The colour changes byte order on its way to the device: 0x112233 becomes 0x332211.
    EXPECT_EQ(device->renderStates[DRS_AMBIENT], 0x00332211u);
    EXPECT_EQ(device->material.diffuse.a, 1.0f);
    EXPECT_EQ(device->material.emissive.r, 0.0f);

    // A reset forgets the device's lighting; the runner sends it again.
    ASSERT_TRUE(GR_D3D_Reset());
    // These values were set before the reset: light 5 from the last point case with its enable
    // flag, and the ambient colour from the accepted call. The refused text left no trace that a
    // reset could bring back.
    EXPECT_EQ(device->lights[5].type, DLIGHT_POINT);
    EXPECT_TRUE(device->lightEnabled[5]);
    EXPECT_EQ(device->renderStates[DRS_AMBIENT], 0x00332211u);
    EXPECT_EQ(device->material.ambient.g, 1.0f);
}

}  // namespace
