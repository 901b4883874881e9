// The instance variables: the conversions of their setters, the motion and
// box that follow a write, alarms by index, depth changes queued for the
// re-sort, the image and sprite variables.
#include <gtest/gtest.h>

#include <cmath>

#include "Files/Base/String_Main.h"
#include "Files/Code/HNL.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"
#include "Files/Variable/Variable_Builtin.h"
#include "tests/builtinvars/BuiltinVarsFixture.h"

namespace hnl {
// Writes and reads instance variables by name and checks the stored value, the effects on other
// variables and the queues a write touches. The tests act on one instance that SetUp creates at
// (10, 20), through Set, Get and TryGet, and some look at its fields directly. The last test uses
// the names declared here instead of strings: they are resolved first, and a Frame then makes the
// instance the one that hnl::self acts on.
HNL_VAR(direction);
HNL_VAR(speed);
HNL_VAR(vspeed);
HNL_VAR(alarm);
HNL_VAR(depth);
}  // namespace hnl

namespace {

class InstanceVars : public BuiltinVars {
protected:
    void SetUp() override {
        BuiltinVars::SetUp();
        Sprite_Init();
        self = Instance_Create(OBJ_WATCHER, 10, 20);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(self, nullptr);
    }
    void TearDown() override {
        BuiltinVars::TearDown();
        Sprite_Init();
    }
    CObjectInstance* self = nullptr;
};

TEST_F(InstanceVars, FlagAndNonZeroSettersConvertAsDesigned) {
    struct Case {
        const char* name;
        double written;
        double stored;
    };
    // For solid, visible and persistent the number is rounded and anything but 0 counts as set:
    // -0.6 gives 1, 0.4 gives 0. The timeline flags must be above 0.5, so 0.5 and -1 both give 0.
    const Case cases[] = {
        {"solid", -1, 1},       {"solid", 0.4, 0},     {"visible", 0.4, 0},         {"visible", 0.6, 1},
        {"persistent", 2.5, 1}, {"visible", -0.6, 1},  {"timeline_running", 0.6, 1}, {"timeline_running", 0.5, 0},
        {"timeline_loop", -1, 0}, {"timeline_loop", 1.5, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Set(c.name, c.written, self)) << c.name;
        EXPECT_EQ(Get(c.name, self), c.stored) << c.name << " = " << c.written;
    }
}

TEST_F(InstanceVars, AlarmIndexesOutsideTheTwelveSelectAlarmZero) {
    // The two slots differ so that reading 7 at index 12 proves a fall back to slot 0; a clamp to
    // the last slot would read 3.
    self->alarms[0] = 7;
    self->alarms[11] = 3;
    EXPECT_EQ(Get("alarm", self, 12), 7);
    EXPECT_EQ(Get("alarm", self, 11), 3);
    ASSERT_TRUE(Set("alarm", 5, self, -1));
    EXPECT_EQ(self->alarms[0], 5);
    ASSERT_TRUE(Set("alarm", 2.5, self, 4));  // rounded, halves to even
    EXPECT_EQ(self->alarms[4], 2);
}

TEST_F(InstanceVars, MotionFollowsTheWrittenComponent) {
    // Directions wrap into one turn: -90 + 360 = 270.
    ASSERT_TRUE(Set("direction", -90, self));
    EXPECT_EQ(Get("direction", self), 270);
    ASSERT_TRUE(Set("direction", 90, self));
    ASSERT_TRUE(Set("speed", 2, self));
    // The comparison is exact, although a floating-point cosine of 90 degrees is a tiny number and
    // not 0. The vertical part is negative because y grows downwards.
    EXPECT_EQ(Get("hspeed", self), 0);
    EXPECT_EQ(Get("vspeed", self), -2);
    ASSERT_TRUE(Set("hspeed", 3, self));
    ASSERT_TRUE(Set("vspeed", 4, self));
    // Each component write keeps the other one, so the speed is sqrt(3 x 3 + 4 x 4) = 5.
    EXPECT_FLOAT_EQ(Get("speed", self), 5);
    // Friction and gravity are stored without any recomputation.
    ASSERT_TRUE(Set("friction", 0.5, self));
    ASSERT_TRUE(Set("gravity", 1, self));
    EXPECT_FLOAT_EQ(Get("speed", self), 5);
    EXPECT_EQ(Get("friction", self), 0.5);
}

TEST_F(InstanceVars, OnlyADifferentDepthQueuesTheReSort) {
    Pending_DepthChanges.Clear();
    // Written to the field directly, so that the setter first runs with a value equal to the
    // stored one.
    self->depth = 10;
    ASSERT_TRUE(Set("depth", 10, self));
    EXPECT_FALSE(Pending_DepthChanges.Contains(self));
    ASSERT_TRUE(Set("depth", -5, self));
    EXPECT_TRUE(Pending_DepthChanges.Contains(self));
    EXPECT_EQ(Get("depth", self), -5);
}

TEST_F(InstanceVars, PositionAndBoxFollowTheSprite) {
    int32_t sprite = Sprite_AddEmpty();
    CSprite* record = Sprite_Get(sprite);
    record->width = 16;
    record->height = 8;
    record->xOrigin = 4;
    record->yOrigin = 2;
    record->frameCount = 3;
    // The box edges are inclusive: 0 to 15 covers the 16 pixels of the width.
    record->box = SpriteBox{0, 0, 15, 7};
    ASSERT_TRUE(Set("sprite_index", sprite, self));
    ASSERT_TRUE(Set("x", 100, self));
    EXPECT_EQ(Get("y", self), 20);  // the other coordinate stays
    // The edges are position minus origin plus box edge: 100 - 4 + 0 = 96 and 100 - 4 + 15 = 111
    // across, 20 - 2 = 18 and 18 + 7 = 25 down.
    EXPECT_EQ(Get("bbox_left", self), 96);
    EXPECT_EQ(Get("bbox_right", self), 111);
    EXPECT_EQ(Get("bbox_top", self), 18);
    EXPECT_EQ(Get("bbox_bottom", self), 25);
    ASSERT_TRUE(Set("image_xscale", 2, self));
    EXPECT_EQ(Get("sprite_width", self), 32);
    EXPECT_EQ(Get("sprite_xoffset", self), 8);
    EXPECT_EQ(Get("sprite_height", self), 8);
    EXPECT_EQ(Get("image_number", self), 3);
    // The left edge is 100 - 4 x 2 = 92, and 32 scaled pixels from there end at 92 + 32 - 1 = 123.
    // Scaling the inclusive edge 15 by itself would give 122.
    EXPECT_EQ(Get("bbox_right", self), 123);  // the box was marked dirty by the scale: 92 .. 123
    // Without an existing sprite the measures are 0.
    ASSERT_TRUE(Set("sprite_index", 99, self));
    EXPECT_EQ(Get("sprite_index", self), 99);
    EXPECT_EQ(Get("sprite_width", self), 0);
    EXPECT_EQ(Get("image_number", self), 0);
}

TEST_F(InstanceVars, ImageSingleStopsAndRestartsTheAnimation) {
    // One write picks the frame and sets the speed to 0. A negative write sets the speed to 1,
    // after which the variable reads -1 and no longer a frame.
    ASSERT_TRUE(Set("image_single", 3, self));
    EXPECT_EQ(self->imageIndex, 3);
    EXPECT_EQ(self->imageSpeed, 0);
    EXPECT_EQ(Get("image_single", self), 3);
    ASSERT_TRUE(Set("image_single", -1, self));
    EXPECT_EQ(self->imageSpeed, 1);
    EXPECT_EQ(Get("image_single", self), -1);
}

TEST_F(InstanceVars, NumbersStoredAsFloatsAndRoundedThroughFloats) {
    ASSERT_TRUE(Set("image_blend", 255.4, self));
    EXPECT_EQ(Get("image_blend", self), 255);
    ASSERT_TRUE(Set("image_blend", -1, self));
    EXPECT_EQ(Get("image_blend", self), 4294967295.0);  // read back as an unsigned colour
    ASSERT_TRUE(Set("image_alpha", 0.1, self));
    // The value passes through a float, so it comes back as 0.1f widened to double, which is not
    // equal to the double 0.1.
    EXPECT_EQ(Get("image_alpha", self), static_cast<double>(0.1f));
    ASSERT_TRUE(Set("path_position", 1.5, self));  // clamped
    EXPECT_EQ(Get("path_position", self), 1);
    ASSERT_TRUE(Set("timeline_index", 2.5, self));
    EXPECT_EQ(Get("timeline_index", self), 2);
    // Beyond the float range a value becomes an infinity; an index made from
    // it keeps to the integer range.
    ASSERT_TRUE(Set("x", 1e300, self));
    EXPECT_TRUE(std::isinf(Get("x", self)));
    // The infinity is held at the largest 32-bit integer, 2^31 - 1.
    ASSERT_TRUE(Set("mask_index", 1e300, self));
    EXPECT_EQ(Get("mask_index", self), 2147483647.0);
}

TEST_F(InstanceVars, ReadOnlyVariablesRefuseWritesAndNoInstanceMeansNoAccess) {
    int32_t id = self->id;
    EXPECT_FALSE(Set("id", 5, self));
    EXPECT_FALSE(Set("bbox_left", 5, self));
    EXPECT_EQ(Get("id", self), id);
    EXPECT_EQ(Get("object_index", self), OBJ_WATCHER);
    ScriptValue value{};
    EXPECT_FALSE(TryGet("x", nullptr, ARRAY_WHOLE_VALUE, &value));
    EXPECT_FALSE(Set("x", 1, nullptr));
    // The frame variables need no instance.
    EXPECT_EQ(Get("webgl_enabled"), 1);
    EXPECT_EQ(Get("async_load"), -1);
}

TEST_F(InstanceVars, ATextReadOverAHeldBlockReusesOrReplacesIt) {
    ScriptValue out{};
    out.kind = VALUE_STRING;
    out.text = String_Duplicate("a long text that holds a block large enough");
    // Kept only for comparing addresses: the block belongs to the value, which may reuse or
    // release it during a read.
    char* block = out.text;
    ASSERT_TRUE(SetText("caption_score", "Score: "));
    ASSERT_TRUE(TryGet("caption_score", nullptr, ARRAY_WHOLE_VALUE, &out));
    EXPECT_EQ(out.text, block);
    EXPECT_STREQ(out.text, "Score: ");
    // A number read over a text releases it.
    ASSERT_TRUE(TryGet("x", self, ARRAY_WHOLE_VALUE, &out));
    EXPECT_TRUE(Value_IsReal(&out));
    EXPECT_EQ(out.real, 10);
    Value_Free(&out);
}

TEST_F(InstanceVars, CompiledCodeReachesThemWithTheirSideEffects) {
    // Keeps what the name resolution may print out of the test's output.
    testing::internal::CaptureStdout();
    EXPECT_EQ(hnl::ResolveNames(), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(hnl::direction.builtinId, BuiltinVariable_Find("direction"));
    Pending_DepthChanges.Clear();
    hnl::Frame frame(self, self);
    // The order matters for the result: direction 90 and then speed 2 give the same vspeed of -2
    // as the writes by name above.
    hnl::self[hnl::direction] = 90;
    hnl::self[hnl::speed] = 2;
    EXPECT_EQ(hnl::self[hnl::vspeed].Real(), -2);
    hnl::self[hnl::alarm][3] = 4;
    EXPECT_EQ(self->alarms[3], 4);
    hnl::self[hnl::depth] = 7;
    EXPECT_TRUE(Pending_DepthChanges.Contains(self));
}

}  // namespace
