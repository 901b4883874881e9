// The drawing actions on the null device: each draws exactly what the
// primitive it stands for draws with the arguments the action derives
// (health-bar colours from the codes, positions moved by the relative flag).
#include <string>
#include <vector>

#include "Files/Action/Function_Action.h"
#include "Files/Function/Function_Table.h"
#include "Files/Graphics/Graphics_Primitive.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Variable_Builtin.h"
#include "tests/draw/DrawCapture.h"

namespace {

// Ignores the instance and the index and reads the global each time, so a test changes the
// variable by setting Run_Globals.health.
bool GetHealth(CObjectInstance*, int32_t, ScriptValue* out) {
    out->real = Run_Globals.health;
    return true;
}

class ActionDraw : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // The table is emptied before registration, so the names that Call looks up are the
        // actions registered here and nothing left by another test.
        BuiltinFunction_Free();
        Action_RegisterBuiltins();
        BuiltinVariable_Clear();
        BuiltinVariable_Add("health", GetHealth, nullptr);
        Action_Relative = false;
    }
    void TearDown() override {
        // The relative flag is global; left on, it would move the shapes drawn by the next test.
        Action_Relative = false;
        BuiltinVariable_Clear();
        BuiltinFunction_Free();
        Run_Globals.health = 100;
        DrawTest::TearDown();
    }
    // Looks the action up by name and runs it with self as both instances. An unknown name fails
    // the ASSERT, which leaves only this helper: the calling test goes on without the draw.
    void Call(const char* name, std::vector<double> reals, CObjectInstance* self = nullptr) {
        std::vector<ScriptValue> args;
        for (double real : reals) {
            ScriptValue value{};
            value.real = real;
            args.push_back(value);
        }
        std::vector<ScriptValue*> pointers;
        // The pointers are taken only once args is complete, because a push_back that grows the
        // vector would leave earlier pointers dangling.
        for (ScriptValue& value : args) pointers.push_back(&value);
        ScriptValue result{};
        int32_t id = BuiltinFunction_Find(name);
        ASSERT_GE(id, 0) << name;
        Function_CallBuiltin(id, self, self, &result, static_cast<int>(args.size()), pointers.data());
    }
    // The draws match in kind, vertex positions and colours.
    static void ExpectSameDraws(const std::vector<CapturedDraw>& actual, const std::vector<CapturedDraw>& expected) {
        // The counts are asserted before the loops, since both lists are read with the same index.
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t d = 0; d < actual.size(); d++) {
            EXPECT_EQ(actual[d].type, expected[d].type);
            ASSERT_EQ(actual[d].vertices.size(), expected[d].vertices.size());
            for (size_t v = 0; v < actual[d].vertices.size(); v++) {
                EXPECT_FLOAT_EQ(actual[d].vertices[v].x, expected[d].vertices[v].x);
                EXPECT_FLOAT_EQ(actual[d].vertices[v].y, expected[d].vertices[v].y);
                EXPECT_EQ(actual[d].vertices[v].colour, expected[d].vertices[v].colour) << "draw " << d;
            }
        }
    }
};

TEST_F(ActionDraw, HealthBarTakesItsColoursFromTheCodes) {
    struct Case {
        double health, back, bar;
        uint32_t backColour, minimum, middle, maximum;
        bool showBack;
    };
    // The second and third columns are codes, the rest what they must become. Back 5 gives 128 and
    // is shown; bar 13 gives 65280 three times; 2.4 and 40 match no code and give 0.
    const Case cases[] = {
        {30, 0, 0, 0, 255, 65535, 65280, false},
        {60, 1, 1, 0, 0, 8421504, 16777215, true},
        {100, 5, 13, 128, 65280, 65280, 65280, true},
        {10, 2.4, 40, 0, 0, 0, 0, true},
    };
    for (const Case& c : cases) {
        Run_Globals.health = c.health;
        Call("action_draw_health", {2, 3, 50, 9, c.back, c.bar});
        // Taken before the direct call, so that the action's draws and the expected ones are
        // captured apart.
        std::vector<CapturedDraw> actual = Draws();
        Draw_Healthbar(2, 3, 50, 9, static_cast<float>(c.health), c.backColour, c.minimum, c.middle, c.maximum, 0,
                       c.showBack, true);
        ExpectSameDraws(actual, Draws());
    }
}

TEST_F(ActionDraw, ShapesMoveWithTheInstanceWhenRelative) {
    CObjectInstance self;
    // With the instance at (10, 20) both corners move: (1, 2)-(5, 6) becomes (11, 22)-(15, 26),
    // while the fifth argument stays a flag.
    self.x = 10, self.y = 20;
    Action_Relative = true;
    Call("action_draw_rectangle", {1, 2, 5, 6, 1}, &self);
    Call("action_draw_gradient_hor", {0, 0, 4, 4, 255, 65280}, &self);
    Call("action_draw_gradient_vert", {0, 0, 4, 4, 255, 65280}, &self);
    Call("action_draw_line", {0, 0, 4, 4}, &self);
    std::vector<CapturedDraw> actual = Draws();
    Draw_Rectangle(11, 22, 15, 26, true);
    // The two gradients differ in how the colours fall on the corners: 255, 65280, 65280, 255
    // across, and 255, 255, 65280, 65280 down.
    Draw_RectangleColour(10, 20, 14, 24, 255, 65280, 65280, 255, false);
    Draw_RectangleColour(10, 20, 14, 24, 255, 255, 65280, 65280, false);
    Draw_Line(10, 20, 14, 24);
    ExpectSameDraws(actual, Draws());
    Call("action_color", {255}, &self);  // a colour: never moved
    // The mask keeps the low 24 bits, so whatever the top byte holds does not matter.
    EXPECT_EQ(Draw_GetColour() & 0xFFFFFFu, 255u);
}

}  // namespace
