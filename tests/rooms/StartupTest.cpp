// The command line and its switches, data.hgd beside the program, and the
// small text routines of start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Graphics/Graphics_Display.h"
#include "Files/Option/Options_Main.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_WindowView.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Particle/Particle_Main.h"
#include "Files/Run/Run_Reset.h"
#include "Files/Run/Run_Text.h"
#include "Files/Support/Support_File.h"
#include "Linux/SystemM.h"
#include "Platform/MemoryManager.h"
#include "tests/support/GameFixture.h"

namespace {

// Parsing writes its results to global settings, so the fixture resets them before each test and
// again after it, which keeps one command line from colouring the next test.
class CommandLine : public testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Startup_Settings = StartupSettings{};
        Error_ShowErrors = true;
        Code_UseVM = true;
        GR_Display = DisplayState{};
        // Takes both consoles, 0 and 1, off any file a log switch gave them.
        Console_SetLogFile(0, nullptr);
        Console_SetLogFile(1, nullptr);
    }
    // The first word of a command line is taken as the program's path, so a word is put in front;
    // without it the first switch under test would be skipped.
    static void Parse(const std::string& line) { Startup_ParseCommandLine(("hollin " + line).c_str()); }
};

TEST_F(CommandLine, SwitchesAreComparedExactly) {
    Parse("-debug -trace -ext -noerrors -oldexec -noaudio -inawindow -steam -software -intel -vanillaGFX "
          "-game one.hgd -record keys.rec");
    const StartupSettings& s = Startup_Settings;
    EXPECT_TRUE(s.debugMode && s.trace && s.externalCallsOff && s.noAudio && s.inAWindow);
    EXPECT_EQ(s.profilerMode, 2);
    EXPECT_FALSE(Error_ShowErrors);
    EXPECT_FALSE(Code_UseVM);
    EXPECT_TRUE(Options_InAWindow);
    EXPECT_TRUE(s.withholdExternalBuiltins);
    EXPECT_TRUE(GR_Display.softwareVertexProcessing && GR_Display.manualClears && GR_Display.retireBuffers &&
                GR_Display.skipDriverDetection);
    EXPECT_EQ(s.gameFile, "one.hgd");
    EXPECT_TRUE(s.record);
    EXPECT_FALSE(s.playback);
    EXPECT_EQ(s.inputFile, "keys.rec");

    // A new parse resets the switches it owns; other cases and spellings
    // are no switches at all.
    Reset();
    // Each word is a near miss: a prefix compare would accept -noaudio2, one that ignores case
    // would accept -Debug and -vanillagfx, and one careless about dashes would accept debug or
    // --debug.
    Parse("-Debug -DEBUG debug --debug -noaudio2 -vanillagfx -playback");
    EXPECT_FALSE(Startup_Settings.debugMode);
    EXPECT_FALSE(Startup_Settings.noAudio);
    EXPECT_FALSE(GR_Display.skipDriverDetection);
    EXPECT_TRUE(Startup_Settings.playback);
    EXPECT_EQ(Startup_Settings.inputFile, "");  // a switch standing last takes the empty name
    EXPECT_TRUE(Code_UseVM);
}

TEST_F(CommandLine, TheGameSwitchWithoutANameIsMarked) {
    struct Case {
        const char* line;
        bool without_name;
    };
    // The lines are parsed one after another with no reset between them, so the third case also
    // shows that a named -game clears the mark left by the second. In the fourth the last -game
    // decides, although an earlier one had a name.
    for (const Case& c : {Case{"-game", true}, Case{"-noaudio -game \"\"", true}, Case{"-game a.hgd", false},
                          Case{"-game a.hgd -game", true}, Case{"-noaudio", false}}) {
        Parse(c.line);
        EXPECT_EQ(Startup_Settings.gameSwitchWithoutName, c.without_name) << c.line;
    }
}

TEST_F(CommandLine, TheProgramsOwnPathMatchesNothing) {
    // Calls the parser directly, without the leading word Parse adds. Here -debug stands in the
    // path's place and is passed over, while -noaudio after it is read.
    Startup_ParseCommandLine("-debug -noaudio");
    EXPECT_FALSE(Startup_Settings.debugMode);
    EXPECT_TRUE(Startup_Settings.noAudio);
}

TEST_F(CommandLine, QuotedNamesKeepTheirBlanks) {
    // Quotes switch quoting on and off and are dropped. The inner pair closes and reopens it
    // around the word game, and as both neighbouring blanks are still inside quotes, the pieces
    // join into one name.
    Parse("-game \"my games/the \"game\" one.hgd\" -noaudio");
    EXPECT_EQ(Startup_Settings.gameFile, "my games/the game one.hgd");
    EXPECT_TRUE(Startup_Settings.noAudio);
    char program[] = "/opt/hollin/tarnwick", game[] = "-game", name[] = "a b.hgd", empty[] = "";
    char* argv[] = {program, game, name, empty};
    // Joining has to put back the quotes the shell removed: an argument with a blank would
    // otherwise split in two, and an empty one would vanish when the line is parsed again.
    EXPECT_EQ(Startup_JoinArguments(4, argv), "/opt/hollin/tarnwick -game \"a b.hgd\" \"\"");
}

TEST_F(CommandLine, ALongLineIsCutTo8191Characters) {
    std::string line(10000, 'x');
    Startup_SetCommandLine(line.c_str());
    // The fixed area holds 8191 characters and keeps its terminator, while the full line is kept
    // separately at all 10000.
    EXPECT_EQ(std::string(Startup_CommandLineArea).size(), 8191u);
    EXPECT_EQ(Startup_FullCommandLine().size(), 10000u);
    // A shorter line after a longer one must end at its own terminator, with none of the old x
    // characters showing behind it.
    Startup_SetCommandLine("short");
    EXPECT_STREQ(Startup_CommandLineArea, "short");
}

TEST_F(CommandLine, DataHgdBesideTheProgramDisablesDebugAndGame) {
    // File names are joined straight onto dir, so the path has to end in a separator for the files
    // to lie inside the directory.
    std::string dir = System_MakeTempDirectory("startup-test");
    EXPECT_FALSE(Startup_FindDataFile(dir));
    FILE* file = std::fopen((dir + "data.hgd").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    // The file is left empty: the search goes by the file being there, not by what it holds.
    std::fclose(file);
    // The search has to succeed before the line is parsed, because its result decides how -game
    // and -debug are treated. The earlier failed search must not be remembered.
    ASSERT_TRUE(Startup_FindDataFile(dir));
    Parse("-game other.hgd -debug -noaudio");
    EXPECT_EQ(Startup_Settings.gameFile, dir + "data.hgd");
    EXPECT_FALSE(Startup_Settings.debugMode);
    EXPECT_EQ(Startup_Settings.profilerMode, 0);
    EXPECT_TRUE(Startup_Settings.noAudio);  // the name after -game was consumed, not read as a switch
    System_RemoveTree(dir);
}

TEST_F(CommandLine, LogSwitchesNameTheConsoleFiles) {
    std::string dir = System_MakeTempDirectory("startup-log");
    Parse("-output " + dir + "out.log -debugoutput " + dir + "debug.log");
    EXPECT_EQ(Startup_Settings.outputLog, dir + "out.log");
    Console_Output->Output("to the output log\n");
    Console_Debug->Output("to the debug log\n");
    // The files are read while the consoles still use them, so each Output must have reached the
    // file by the time it returns.
    std::vector<uint8_t> out = ReadFileBytes(dir + "out.log"), debug = ReadFileBytes(dir + "debug.log");
    EXPECT_EQ(std::string(out.begin(), out.end()), "to the output log\n");
    EXPECT_EQ(std::string(debug.begin(), debug.end()), "to the debug log\n");
    // The consoles let go of their files before the directory is removed; TearDown would come too
    // late for that.
    Reset();
    System_RemoveTree(dir);
}

TEST(StartupText, LineBreaks) {
    char text[] = "one#two\\#three#\xC3\xA9#";
    // The count is in characters, not bytes: the result takes 17 bytes, but the two-byte letter
    // counts once, giving 16. An escaped # loses its backslash, so the text never grows and can be
    // converted in place.
    EXPECT_EQ(Text_ConvertLineBreaks(text), 16);
    EXPECT_STREQ(text, "one\rtwo#three\r\xC3\xA9\r");
}

TEST(StartupText, AssignTrimsAndReusesTheBlock) {
    // The pointer must start as null or as a block from an earlier call, since String_Assign looks
    // at the old block to reuse it.
    char* field = nullptr;
    String_Assign(&field, "  \t a text \n ");
    EXPECT_STREQ(field, "a text");
    char* block = field;
    String_Assign(&field, " ab ");
    EXPECT_EQ(field, block);
    EXPECT_STREQ(field, "ab");
    // Text made only of blanks gives an empty string, whereas a null source gives a null field.
    // The null assignment at the end therefore also leaves the test nothing to free.
    String_Assign(&field, " \t ");
    EXPECT_STREQ(field, "");
    String_Assign(&field, nullptr);
    EXPECT_EQ(field, nullptr);
}

TEST(StartupPlaces, FrameLimitIsATestAidFromTheEnvironment) {
    setenv("HOLLIN_FRAME_LIMIT", "25", 1);
    EXPECT_EQ(Startup_FrameLimit(), 25);
    // Text that is not a number gives 0, the same answer as an unset variable.
    setenv("HOLLIN_FRAME_LIMIT", "many", 1);
    EXPECT_EQ(Startup_FrameLimit(), 0);
    unsetenv("HOLLIN_FRAME_LIMIT");
    EXPECT_EQ(Startup_FrameLimit(), 0);
}

// The engine's tables are made in their order before the game data is read,
// and each step leaves its table as a new run needs it, whatever a run
// before left there.
TEST(EngineStart, TheTablesAreMadeInTheirOrder) {
    // Static because the observer is a captureless lambda and can reach no local variable. The
    // list outlives the test body, so it is cleared first in case the test is repeated.
    static std::vector<std::string> steps;
    steps.clear();
    // From here to the pending lists, leftovers of an earlier run are planted: a precision other
    // than 24, a used view 3, a live particle system and queued entries. The checks after start-up
    // then prove a reset rather than a first-time default.
    Draw_SetCirclePrecision(64);
    WindowView_Set(3, 0, 0, 10, 10, 0, 0, 10, 10, 0, -1);
    int32_t system = Particle_SystemCreate();
    auto* stale = reinterpret_cast<CObjectInstance*>(&steps);  // only counted, never followed
    Pending_ObjectChanges.AddUnique(stale);
    Pending_Activations.AddUnique(stale);

    Startup_SetStepObserver([](const char* step) { steps.emplace_back(step); });
    EXPECT_TRUE(Startup_InitEngine());
    // Removed straight away, or a later start-up in the same process would go on adding to steps.
    Startup_SetStepObserver(nullptr);
    const std::vector<std::string> designed = {
        "built-in images", "crc32 table", "temporary directory", "circle precision", "constants",
        "window views", "particles", "run state", "sound", "built-in variables", "paths", "high scores",
        "pending lists", "fonts", "messages"};
    EXPECT_EQ(steps, designed);

    EXPECT_EQ(Draw_GetCirclePrecision(), 24);
    EXPECT_EQ(WindowView_Count, 0);
    EXPECT_FALSE(WindowViews[3].used);
    EXPECT_FALSE(Particle_SystemExists(system));
    EXPECT_EQ(Pending_ObjectChanges.count, 0);
    EXPECT_EQ(Pending_Activations.count, 0);
    Runtime_Reset();
    // Start-up has a step that makes the temporary directory, so the test has to take it off the
    // disk again.
    File_RemoveTempDirectory();
}

}  // namespace
