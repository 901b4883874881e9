// Surfaces on the null device: their table, their targets and the target
// stack, the checks of their ids, and the errors of their built-ins.
#include <cmath>
#include <string>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Functions.h"
#include "Files/Graphics/Graphics_Surface.h"
#include "Files/Graphics/Graphics_Texture.h"
#include "Files/Room/Room_Class.h"
#include "tests/textures/TexturesSupport.h"

namespace {

// Runs the surface functions and their built-ins on the device that TextureTest provides, with
// each test starting inside an open frame. SetUp registers the graphics built-ins and gives the
// screen a viewport and view of known numbers, so a test can tell whether the screen's state came
// back after a target was set and reset. Tests call the Surface functions directly or go through
// Call, which looks a built-in up by name. Effects are read from shared globals: the target stack,
// the view, the last error, the device's render targets and the batched vertices.
class SurfaceTest : public TextureTest {
protected:
    void SetUp() override {
        TextureTest::SetUp();
        BuiltinFunction_Free();
        InitGraphicsFunctions();
        Error_Reset();
        ASSERT_TRUE(GR_D3D_StartFrame());
        // Later counts build on this one: 2 means a surface's level lies on top of the frame's,
        // and 1 means the screen is the target again.
        ASSERT_EQ(GR_TargetStack.count, 1) << "the frame's own level";
        // These numbers match no surface size used in the target tests, so a view left over from a
        // surface shows up: a 32 x 16 target gives a viewport width of 32, not 30.
        GR_SetViewport(1, 2, 30, 40);
        GR_SetViewProjection(5, 6, 70, 80, 0);
    }
    void TearDown() override {
        // Surfaces go while the frame is still open and before the base class tears down what they
        // were made on.
        Surface_FreeAll();
        GR_D3D_EndFrame(false);
        BuiltinFunction_Free();
        Error_Reset();
        Run_Room = nullptr;
        TextureTest::TearDown();
    }

    // Releases the result but not the arguments, so a caller that passes a Text value must free it
    // itself. Only the numeric result is returned.
    double Call(const char* name, std::vector<ScriptValue> args) {
        int32_t id = BuiltinFunction_Find(name);
        EXPECT_GE(id, 0) << name;
        // The built-in takes an array of pointers; they point into args, which must not grow after
        // this.
        std::vector<ScriptValue*> pointers;
        for (ScriptValue& value : args) pointers.push_back(&value);
        ScriptValue result{};
        Function_CallBuiltin(id, nullptr, nullptr, &result, static_cast<int>(args.size()), pointers.data());
        double real = result.real;
        Value_Free(&result);
        return real;
    }
    // Sets no kind: the zero kind left by the initialisation stands for a number.
    static ScriptValue Real(double real) {
        ScriptValue value{};
        value.real = real;
        return value;
    }
    // The text is a duplicate that the value owns until Value_Free.
    static ScriptValue Text(const char* text) {
        ScriptValue value{};
        value.kind = VALUE_STRING;
        value.text = String_Duplicate(text);
        return value;
    }
    // A null Error_Last becomes an empty string, because std::string cannot be built from a null
    // pointer.
    static std::string LastError() { return Error_Last ? Error_Last : ""; }

    void ExpectScreenView() {
        EXPECT_EQ(GR_View.viewport[0], 1);
        EXPECT_EQ(GR_View.viewport[1], 2);
        EXPECT_EQ(GR_View.viewport[2], 30);
        EXPECT_EQ(GR_View.viewport[3], 40);
        EXPECT_EQ(GR_View.viewRect[0], 5);
        EXPECT_EQ(GR_View.viewRect[2], 70);
        EXPECT_EQ(GR_View.viewRect[3], 80);
    }
    // What the device itself has bound, as opposed to the id that Surface_GetTarget reports; the
    // tests compare both.
    DeviceSurface* DeviceTarget(int index) { return device->renderTargets[index]; }
    // Needs a live id: a missing surface gives texture -1, which has no native texture to follow.
    DeviceSurface* SurfaceOf(int32_t id) { return Texture_GetNative(Surface_GetTexture(id))->drawingSurface; }
};

TEST_F(SurfaceTest, SlotsAreMadeFreedAndReusedLowestFirst) {
    int32_t a = Surface_Create(32, 16), b = Surface_Create(8, 4);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(Surface_Exists(a));
    EXPECT_EQ(Surface_GetWidth(a), 32);
    EXPECT_EQ(Surface_GetHeight(a), 16);
    // Read before the free, since afterwards the id only gives -1.
    int32_t texture = Surface_GetTexture(a);
    ASSERT_TRUE(Texture_Exists(texture));
    EXPECT_NE(Texture_GetNative(texture)->drawingSurface, nullptr) << "a render target";

    Surface_Free(a);
    EXPECT_FALSE(Surface_Exists(a));
    EXPECT_FALSE(Texture_Exists(texture)) << "its texture goes with it";
    // A freed id, a negative one, the first slot never used (0 and 1 were) and one far beyond the
    // table.
    for (int32_t id : {a, -1, 2, 1 << 30}) {
        EXPECT_EQ(Surface_GetWidth(id), -1);
        EXPECT_EQ(Surface_GetHeight(id), -1);
        EXPECT_EQ(Surface_GetTexture(id), -1);
    }
    Surface_Free(a);  // twice: nothing
    Surface_Free(-5);
    // Counts slots, not live surfaces: one slot is free here, and filling it leaves the count
    // unchanged.
    int32_t slots = Surface_Count();
    EXPECT_EQ(Surface_Create(2, 2), a) << "the freed slot is taken again";
    EXPECT_EQ(Surface_Count(), slots);
}

TEST_F(SurfaceTest, AFreedIdNeverDrawsThePictureThatTookItsTexture) {
    int32_t surface = Surface_Create(16, 16);
    int32_t texture = Surface_GetTexture(surface);
    Surface_Free(surface);
    // A sprite's texture takes the freed texture slot.
    ASSERT_EQ(Texture_CreateEmpty(4, 4, false), texture);
    // Empties the batch, so that any vertex found below comes from the stale id.
    ForgetVertices();
    Call("draw_surface", {Real(surface), Real(0), Real(0)});
    Call("draw_surface_ext", {Real(surface), Real(0), Real(0), Real(1), Real(1), Real(0), Real(0xFFFFFF), Real(1)});
    // The direct call has no built-in in front of it, so the function must refuse the id by
    // itself.
    Surface_Draw(surface, 0, 0);
    EXPECT_TRUE(BatchVertices().empty());
    EXPECT_NE(LastError().find("Trying to use non-existing surface."), std::string::npos);
}

TEST_F(SurfaceTest, DrawSurfaceTakesItsPositionRoundedDown) {
    int32_t surface = Surface_Create(4, 2);
    ForgetVertices();
    // Rounding is towards minus infinity: 10.7 becomes 10 and -0.2 becomes -1, where truncation
    // would give 0. The 4 x 2 surface then ends at 10 + 4 = 14 and -1 + 2 = 1.
    Call("draw_surface", {Real(surface), Real(10.7), Real(-0.2)});
    std::vector<Vertex24> vertices = BatchVertices();
    ASSERT_EQ(vertices.size(), 6u);
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Vertex24& v : vertices) {
        left = std::min(left, v.x);
        top = std::min(top, v.y);
        right = std::max(right, v.x);
        bottom = std::max(bottom, v.y);
    }
    EXPECT_EQ(left, 10);
    EXPECT_EQ(top, -1);
    EXPECT_EQ(right, 14);
    EXPECT_EQ(bottom, 1);
}

TEST_F(SurfaceTest, StretchingToNothingDrawsNothing) {
    int32_t surface = Surface_Create(4, 2);
    ForgetVertices();
    Surface_DrawStretched(surface, 0, 0, 0, 10, 0xFFFFFF, 1);
    Surface_DrawStretched(surface, 0, 0, 10, -1, 0xFFFFFF, 1);
    // NaN compares false with everything, so a plain "not above zero" test written as <= 0 would
    // let it through.
    Surface_DrawStretched(surface, 0, 0, NAN, 10, 0xFFFFFF, 1);
    EXPECT_TRUE(BatchVertices().empty());
    // A drawable size on the same surface shows that the empty batch above was due to the sizes.
    Surface_DrawStretched(surface, 0, 0, 8, 8, 0xFFFFFF, 1);
    EXPECT_EQ(BatchVertices().size(), 4u);
}

TEST_F(SurfaceTest, ASecondTargetResetsTheFirstAndOneResetReturnsToTheScreen) {
    int32_t a = Surface_Create(32, 16), b = Surface_Create(8, 4);
    DeviceSurface* screen = DeviceTarget(0);
    ASSERT_TRUE(Surface_SetTarget(a));
    EXPECT_EQ(Surface_GetTarget(0), a);
    EXPECT_EQ(DeviceTarget(0), SurfaceOf(a));
    EXPECT_EQ(GR_TargetStack.count, 2);
    EXPECT_TRUE(Surface_GetDrawingFlag());
    EXPECT_EQ(GR_View.viewport[2], 32);
    EXPECT_EQ(GR_View.viewRect[3], 16);
    EXPECT_TRUE(Surface_SetTarget(a)) << "already the target";
    EXPECT_EQ(GR_TargetStack.count, 2);

    // Replaces a on the same level, so the view saved below it is still the screen's and a single
    // reset is enough.
    ASSERT_TRUE(Surface_SetTarget(b));
    EXPECT_EQ(Surface_GetTarget(0), b);
    EXPECT_EQ(GR_TargetStack.count, 2) << "targets do not nest";
    EXPECT_EQ(GR_View.viewport[2], 8);

    EXPECT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Surface_GetTarget(0), -1);
    EXPECT_EQ(GR_TargetStack.count, 1);
    EXPECT_EQ(DeviceTarget(0), screen);
    EXPECT_FALSE(Surface_GetDrawingFlag());
    ExpectScreenView();
}

TEST_F(SurfaceTest, ResettingWithoutATargetKeepsTheScreen) {
    DeviceSurface* screen = DeviceTarget(0);
    // The reset must not pop the frame's own level when no surface lies above it.
    EXPECT_EQ(Call("surface_reset_target", {}), 0);
    EXPECT_EQ(GR_TargetStack.count, 1) << "the frame's level stays";
    EXPECT_EQ(DeviceTarget(0), screen);
    ExpectScreenView();
}

TEST_F(SurfaceTest, TheOtherIndexesShareTheFirstTargetsLevel) {
    // With four targets the valid indexes are 0 to 3, so 4 is the first one refused below.
    GR_Display.renderTargetCount = 4;
    int32_t a = Surface_Create(32, 16), b = Surface_Create(32, 16);
    ASSERT_TRUE(Surface_SetTargetExt(0, a));
    ASSERT_TRUE(Surface_SetTargetExt(1, b));
    EXPECT_EQ(GR_TargetStack.count, 2);
    EXPECT_EQ(DeviceTarget(1), SurfaceOf(b));
    // One reset clears index 1 as well as index 0.
    EXPECT_TRUE(Surface_ResetTarget());
    EXPECT_EQ(Surface_GetTarget(1), -1);
    EXPECT_EQ(GR_TargetStack.count, 1);
    // The view from before the first target, not the first surface's.
    ExpectScreenView();

    for (int32_t index : {-1, 4}) EXPECT_FALSE(Surface_SetTargetExt(index, a)) << index;
    GR_Display.renderTargetCount = 1;
    EXPECT_FALSE(Surface_SetTargetExt(1, b)) << "the device has one target";
    EXPECT_EQ(GR_TargetStack.count, 1) << "and no level is left behind";
}

TEST_F(SurfaceTest, FreeingTheTargetResetsItFirst) {
    int32_t a = Surface_Create(16, 16);
    ASSERT_TRUE(Surface_SetTarget(a));
    // The surface is still bound when it is freed, so the free has to restore the screen's target
    // and view too.
    Call("surface_free", {Real(a)});
    EXPECT_EQ(Surface_GetTarget(0), -1);
    EXPECT_EQ(GR_TargetStack.count, 1);
    ExpectScreenView();
}

TEST_F(SurfaceTest, ADeviceResetOrATextureFlushLeavesNoSurface) {
    int32_t a = Surface_Create(16, 16), b = Surface_Create(8, 8);
    ASSERT_TRUE(Surface_SetTarget(b));
    ASSERT_TRUE(GR_D3D_Reset());
    EXPECT_EQ(Call("surface_exists", {Real(a)}), 0);
    EXPECT_EQ(Call("surface_exists", {Real(b)}), 0);
    EXPECT_EQ(Surface_GetTarget(0), -1);
    EXPECT_EQ(GR_TargetStack.count, 1) << "the reset sets the screen target again";

    a = static_cast<int32_t>(Call("surface_create", {Real(4), Real(4)}));
    EXPECT_EQ(a, 0) << "a game re-creates its surfaces";
    EXPECT_EQ(Call("surface_exists", {Real(a)}), 1);
    // Surfaces rest on textures, so flushing those is enough to end them, without a device reset.
    Texture_Flush();
    EXPECT_FALSE(Surface_Exists(a));
}

TEST_F(SurfaceTest, SurfaceCreateRefusesSizesOfNothing) {
    int32_t slots = Surface_Count();
    for (auto [w, h] : std::vector<std::pair<double, double>>{{0, 10}, {10, 0}, {-1, 5}, {NAN, 5}}) {
        // Cleared for each size, so that a report from the previous one cannot satisfy the check.
        Error_Reset();
        EXPECT_EQ(Call("surface_create", {Real(w), Real(h)}), 0) << w << " x " << h;
        EXPECT_NE(LastError().find("Invalid surface dimensions"), std::string::npos);
    }
    EXPECT_EQ(Surface_Count(), slots);
    // A refused size returns 0, which is also a valid id, so the table is asked whether surface 0
    // exists.
    EXPECT_FALSE(Surface_Exists(0));
    // Positive sizes that round to nothing reach the texture, which refuses.
    EXPECT_EQ(Call("surface_create", {Real(0.3), Real(0.3)}), -1);
    // Here 0 is a real id: none of the failed attempts used up the first slot.
    EXPECT_EQ(Call("surface_create", {Real(2.5), Real(1.5)}), 0);
    EXPECT_EQ(Surface_GetWidth(0), 2) << "halves to even";
    EXPECT_EQ(Surface_GetHeight(0), 2);
}

TEST_F(SurfaceTest, BuiltinsOnAMissingSurfaceReportAndDoNothing) {
    const char* checked[] = {
        "surface_set_target",     "surface_set_target_ext",     "draw_surface",          "draw_surface_ext",
        "draw_surface_part",      "draw_surface_part_ext",      "draw_surface_general",  "draw_surface_stretched",
        "draw_surface_stretched_ext", "draw_surface_tiled",     "draw_surface_tiled_ext", "surface_save",
        "surface_save_part",      "surface_getpixel_ext",       "surface_getpixel",      "surface_copy",
        "surface_copy_part",
    };
    Surface_Create(8, 8);  // id 0 exists; the calls name 99
    ForgetVertices();
    for (const char* name : checked) {
        Error_Reset();
        // The count comes from the function table, so each built-in gets as many arguments as it
        // declares, all 99. The surface id is therefore missing wherever it stands, and the
        // surface report is expected even when an index or file name is 99 too.
        int32_t count = BuiltinFunction_Get(BuiltinFunction_Find(name))->argumentCount;
        std::vector<ScriptValue> args(static_cast<size_t>(count), Real(99));
        EXPECT_EQ(Call(name, args), 0) << name;
        EXPECT_NE(LastError().find("Trying to use non-existing surface."), std::string::npos) << name;
    }
    EXPECT_TRUE(BatchVertices().empty());
    EXPECT_EQ(Surface_GetTarget(0), -1);

    // The queries and surface_free answer without a report.
    Error_Reset();
    EXPECT_EQ(Call("surface_exists", {Real(99)}), 0);
    EXPECT_EQ(Call("surface_get_width", {Real(99)}), -1);
    EXPECT_EQ(Call("surface_get_texture", {Real(-1)}), -1);
    Call("surface_free", {Real(99)});
    // Null means that nothing was reported since the reset.
    EXPECT_EQ(Error_Last, nullptr);
}

TEST_F(SurfaceTest, SavingNeedsAName) {
    int32_t surface = Surface_Create(8, 8);
    for (ScriptValue name : {Text(""), Real(3)}) {
        Error_Reset();
        // The surface exists, so the call gets past the id check to the name; a number in its
        // place draws the same report.
        Call("surface_save", {Real(surface), name});
        EXPECT_NE(LastError().find("Trying to save surface to empty image file name."), std::string::npos);
        // Call left the argument alone, so the duplicated text is released here.
        Value_Free(&name);
    }
}

}  // namespace
