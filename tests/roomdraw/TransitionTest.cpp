// The room-transition registry: kinds, names and the step count are kept,
// and the transition kind always reads back 0.
#include <gtest/gtest.h>

#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Graphics/Graphics_Transition.h"
#include "Files/Run/Run_State.h"

namespace {

// The registry outlives a test, so it is reset on both sides: no kind or step count leaks in from
// an earlier test or out to a later one.
class TransitionTest : public testing::Test {
protected:
    void SetUp() override { Transition_Reset(); }
    void TearDown() override { Transition_Reset(); }
};

TEST_F(TransitionTest, TheBuiltInKindsAreOneToTwentyOneWhateverWasDefined) {
    // Kind 22 is registered under a name and a script, and still counts as missing below:
    // existence depends on the range 1 to 21, not on what was registered.
    Transition_Register(22, "my_transition", 3);
    EXPECT_TRUE(TransFunctionExists(1));
    EXPECT_TRUE(TransFunctionExists(21));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(TransFunctionExists(22));
    EXPECT_FALSE(TransFunctionExists(0));
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("TransFunctionExists()\n"), std::string::npos) << said;
}

TEST_F(TransitionTest, KindsAreKeptWithTheirScriptAndANameOfTheirOwn) {
    char name[] = "scr_fade";
    Transition_Register(5, name, 7);
    // Changing the caller's buffer after registering shows whether the registry kept the pointer
    // or the text.
    name[0] = 'X';
    EXPECT_EQ(Transition_GetScript(5), 7);
    EXPECT_STREQ(Transition_GetName(5), "scr_fade") << "a copy";
    // Registering a kind again replaces both values, and a null name clears the old one instead of
    // keeping it.
    Transition_Register(5, nullptr, 8);
    EXPECT_EQ(Transition_GetScript(5), 8);
    EXPECT_EQ(Transition_GetName(5), nullptr);
    Transition_Register(2500, "far", 1);  // the tables grow to reach it
    EXPECT_EQ(Transition_GetScript(2500), 1);
    EXPECT_EQ(Transition_GetScript(2499), -1);
    // Kinds below 1 and those from a million up are ignored, and asking for their script answers
    // -1, as for a kind within the tables that was not registered.
    for (int32_t ignored : {0, -3, 1000000, 2000000}) {
        Transition_Register(ignored, "no", 1);
        EXPECT_EQ(Transition_GetScript(ignored), -1) << ignored;
    }
    // A name that names no script registers nothing.
    EXPECT_FALSE(Transition_Define(6, "no_such_script"));
    EXPECT_FALSE(Transition_Define(6, nullptr));
    EXPECT_EQ(Transition_GetScript(6), -1);
}

TEST_F(TransitionTest, TheStepCountIsAtLeastOne) {
    EXPECT_EQ(Transition_GetSteps(), 1);
    Transition_SetSteps(12);
    EXPECT_EQ(Transition_GetSteps(), 12);
    // Zero and negative counts are stored as 1; the 12 set above shows that the value really falls
    // back.
    for (int32_t steps : {0, -5}) {
        Transition_SetSteps(steps);
        EXPECT_EQ(Transition_GetSteps(), 1) << steps;
    }
}

TEST_F(TransitionTest, TheKindReadsBackZero) {
    testing::internal::CaptureStdout();
    Transition_SetKind(5);
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ(Transition_GetKind(), 0);
    EXPECT_EQ(Run_Globals.transitionKind, 0);
    EXPECT_NE(said.find("BUG: Room transitions don't function well - setting to 0"), std::string::npos) << said;
}

}  // namespace
