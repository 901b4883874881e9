/*
 * Checks how an error becomes a report: a header chosen from the current event, then the message,
 * the script line and the call stack, plus the state left behind. Tests of the report text fill
 * Event_Current, call Report and compare Error_Last with the exact wording. Errors work through
 * globals, so the fixture resets them around its tests. The last two tests do without it and cover
 * process exit and dialog text.
 */
#include <gtest/gtest.h>

#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/Event_Current.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Option/Options_Main.h"
#include "Files/Run/Run_State.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"

namespace {

const std::string HASHES(92, '#');

class ErrorPath : public testing::Test {
protected:
    void SetUp() override {
        Error_Reset();
        Event_Current = {};
        Run_RoomRequest = ROOM_REQUEST_NONE;
        Options = GameOptions{};
        VM_CurrentFrame = nullptr;
        System_TakeQuit();
    }
    // Resets again afterwards, since a test may leave VM_CurrentFrame pointing at a frame on its
    // own stack.
    void TearDown() override { SetUp(); }

    // Runs a report and answers what reached the output console.
    std::string Report(const char* message, bool abort) {
        testing::internal::CaptureStdout();
        Error_ShowReport(message, abort);
        return testing::internal::GetCapturedStdout();
    }
};

}  // namespace

TEST_F(ErrorPath, ReportNamesTheEventAndTheObject) {
    // The fourth value counts actions from zero: 0 here is reported as action number 1.
    Event_Current = {3, EVENT_ALARM, 2, 0, 1, nullptr, false};
    std::string out = Report("bad thing", false);
    std::string report = HASHES + "\nERROR in\naction number 1\nof Alarm Event for alarm 2\nfor object <undefined>:"
                                  "\n\n\nbad thing\n" + HASHES + "\n";
    EXPECT_EQ(std::string(Error_Last), report);
    // The console line wraps the stored report in a prefix and one more newline; Error_Last holds
    // neither.
    EXPECT_EQ(out, "ERROR!!! :: " + report + "\n");
    EXPECT_TRUE(Error_Occurred);
    EXPECT_FALSE(Error_Aborting);
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_NONE);
}

TEST_F(ErrorPath, AbortLatchesAndIgnoresLaterErrors) {
    Event_Current = {0, EVENT_STEP, 0, 1, 1, nullptr, false};
    Report("first", true);
    // Copied into a string so the later comparison does not depend on what Error_Last points to by
    // then.
    std::string first = Error_Last;
    EXPECT_EQ(first.rfind(HASHES + "\nFATAL ERROR in\naction number 2\nof  Step Event0\n", 0), 0u) << first;
    EXPECT_TRUE(Error_Aborting);
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);
    EXPECT_TRUE(System_TakeQuit());

    // Once aborting, a further report prints nothing and leaves the first text in place.
    EXPECT_EQ(Report("second", false), "");
    EXPECT_EQ(std::string(Error_Last), first);
}

TEST_F(ErrorPath, TheAbortOptionMakesEveryErrorAbort) {
    Options.abortOnAllErrors = true;
    Report("soft", false);
    EXPECT_TRUE(Error_Aborting);
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);
}

TEST_F(ErrorPath, ShaderAndTimeLineHeaders) {
    Event_Current = {0, EVENT_KIND_SHADER, 0, 0, 0, "sh_glow", false};
    Report("no main", false);
    EXPECT_EQ(std::string(Error_Last),
              HASHES + "\nFATAL ERROR in Vertex Shader compilation\n\nShaderName: sh_glow\n\n\nno main\n\n" + HASHES +
                  "\n");
    Error_Reset();
    Event_Current = {0, EVENT_KIND_SHADER, 0, 0, 0, "sh_glow", true};
    Report("no main", false);
    // Offset 93 is the 92 hashes plus their newline, so the header must start right after the
    // rule.
    EXPECT_EQ(std::string(Error_Last).find("FATAL ERROR in Fragment Shader compilation"), 93u);

    Error_Reset();
    Event_Current = {4, EVENT_KIND_TIMELINE, 15, 0, 1, nullptr, false};
    Report("late", false);
    EXPECT_EQ(std::string(Error_Last), HASHES + "\nERROR in\naction number 1\nat time step15\nof time line "
                                                "<undefined>:\n\n\nlate\n" + HASHES + "\n");
}

TEST_F(ErrorPath, InterpretedCodeAddsItsLineAndStack) {
    const char* source = "#line hnl_Object_guy_Step_2\nx = 1;\ny = z * 2;\n";
    VMLineEntry entries[] = {{0, 28}, {10, 35}};
    VMLineTable table{entries, 2};
    // Without a line table or source, this frame appears in the stack by its bare name.
    VMFrame outer{0, "gml_Script_outer", nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr};
    VMFrame inner{1, "gml_inner", &table, source, 12, nullptr, nullptr, &outer, nullptr, nullptr};
    VM_CurrentFrame = &inner;
    Event_Current = {0, EVENT_CREATE, 0, 0, 1, nullptr, false};
    Report("unknown variable z", false);
    std::string hyphens(92, '-');
    EXPECT_EQ(std::string(Error_Last),
              HASHES + "\nERROR in\naction number 2\nof Create Event\nfor object <undefined>:\n\n\nunknown variable z\n"
                       " at hnl_Object_guy_Step_2 (line 2) - y = z * 2;\n" +
                  HASHES + "\n" + hyphens + "\nstack frame is\nhnl_Object_guy_Step_2 (line 2)\ngml_Script_outer\n");
}

TEST_F(ErrorPath, TrappedRuntimeErrorOnlySetsTheFlag) {
    Error_Trap = true;
    testing::internal::CaptureStdout();
    Error_Runtime("invalid type for %s", "*=");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(Code_ErrorFlag);
    EXPECT_FALSE(Error_Occurred);
    EXPECT_EQ(Error_Last, nullptr);
}

TEST(ErrorPathDeathTest, RuntimeErrorEndsTheProcess) {
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run.
    EXPECT_EXIT(Error_Runtime("first index out of bounds request %d maximum size is %d", 1, 1),
                testing::ExitedWithCode(255), "");
}

TEST(ErrorDialog, FramingBreaksLinesAndExpandsTabs) {
    // The pair \r\n counts as one break, and the tab after b becomes seven spaces, reaching column
    // eight.
    char* framed = Error_FrameForDialog("a\r\nb\tc");
    EXPECT_EQ(std::string(framed), "\r\n" + std::string(43, '_') + "\r\na\r\nb       c");
    // The caller owns the returned text and must free it before reusing the pointer.
    Memory_Free(framed);
    // Repeated breaks collapse: both \n\n and \r\r come out as a single \r\n.
    framed = Error_FrameForDialog("x\n\ny\r\rz\n");
    EXPECT_EQ(std::string(framed), "\r\n" + std::string(43, '_') + "\r\nx\r\ny\r\nz\r\n");
    Memory_Free(framed);
}
