// The ground game code stands on: the fixture game, written only in the
// game-code interface, in the harness and in the real program; the start-up
// report of missing and surplus functions; variables copied as values; and
// a built-in variable's name reaching the built-in through global[...].

#include <fstream>
#include <sstream>

#include "Files/Code/Code_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Variable_Main.h"
#include "HNL_Names.h"
#include "Linux/SystemM.h"
#include "tests/support/GameHarness.h"
#include "tests/support/RunProgram.h"

namespace {

constexpr int VK_SPACE = 32;
constexpr const char* MISSING = "hnl_Object_obj_bullet_Step_0";
constexpr const char* MISSING_SCRIPT = "hnl_Script_scr_later";
constexpr const char* SURPLUS = "hnl_Object_obj_hero_Alarm_0";

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

class GameBase : public GameHarness {};

// Space pressed in steps 2, 4, 6 and 8: three shots, the fourth finds no
// ammunition.
TEST_F(GameBase, TheFixtureGameRunsInTheHarness) {
    ASSERT_TRUE(
        StartGame(GAMEBASE_CONTAINER, Keys(12, {{2, {VK_SPACE}}, {4, {VK_SPACE}}, {6, {VK_SPACE}}, {8, {VK_SPACE}}})))
        << Output();
    CObjectInstance* hero = First(hnl::obj_hero);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(Get(hero, hnl::hp), 3);
    EXPECT_EQ(Global(hnl::ammo), 3);

    Step(12);
    EXPECT_EQ(Global(hnl::ammo), 0);
    EXPECT_EQ(Get(hero, hnl::shots), 3);
    EXPECT_EQ(Global(hnl::score), 30) << "the game's score, the built-in one";
    EXPECT_EQ(Instances(hnl::obj_bullet).size(), 3u);
    CObjectInstance* bullet = First(hnl::obj_bullet);
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(Get(bullet, hnl::hspeed), 4);
    EXPECT_GT(DrawCalls(), 0u) << "the hero draws its sprite every step";

    // Three plays of snd_shot, beside the listener, once each.
    ASSERT_EQ(Plays().size(), 3u);
    for (const AudioPlayRecord& play : Plays()) {
        EXPECT_EQ(play.sound, hnl::snd_shot.Index());
        EXPECT_FALSE(play.loop);
        EXPECT_TRUE(play.relative);
        EXPECT_FLOAT_EQ(play.x, 0);
        EXPECT_GT(play.gain, 0);
    }

    // A variable written from the test is what the game reads.
    Set(hero, hnl::hp, 7);
    SetGlobal(hnl::ammo, 1);
    EXPECT_EQ(Get(hero, hnl::hp), 7);
    EXPECT_EQ(Global(hnl::ammo), 1);

    EndGame();
    EXPECT_EQ(ReadText(SaveArea() + "result.txt"), "score 30 ammo 1 shots 3");
}

TEST_F(GameBase, StartUpReportsMissingAndSurplusFunctions) {
    ASSERT_TRUE(StartGame(GAMEBASE_CONTAINER)) << Output();
    EXPECT_EQ(Binding().missing.size(), 2u);
    EXPECT_TRUE(Has(Binding().missing, MISSING));
    EXPECT_TRUE(Has(Binding().missing, MISSING_SCRIPT));
    EXPECT_TRUE(Has(Binding().surplus, SURPLUS));
    EXPECT_FALSE(Has(Binding().surplus, "hnl_Object_obj_hero_Step_0"));
    std::string output = Output();
    EXPECT_NE(output.find(std::string("Game function missing: ") + MISSING), std::string::npos) << output;
    EXPECT_NE(output.find(std::string("Game function surplus: ") + SURPLUS), std::string::npos) << output;
    // The bullet's missing step runs nothing; the game goes on.
    Step(3);
    EXPECT_TRUE(Running());
}

TEST_F(GameBase, CopiesOfVariablesAreValuesAndBuiltinNamesAreTheBuiltins) {
    ASSERT_TRUE(StartGame(GAMEBASE_CONTAINER)) << Output();
    hnl::Frame frame(First(hnl::obj_hero), nullptr);
    using namespace hnl;
    Value before = global[ammo];
    global[ammo] = 5;
    EXPECT_EQ(before, 3) << "a copy keeps the value it had";
    EXPECT_EQ(Value(global[ammo]), 5);
    Value hp_before = self[hp];
    self[hp] -= 1;
    EXPECT_EQ(hp_before, 3);
    EXPECT_EQ(Value(self[hp]), 2);

    // global[score], self[score] and the runner's score are one.
    global[score] = 7;
    EXPECT_EQ(Run_Globals.score, 7);
    EXPECT_EQ(Value(self[score]), 7);
    Run_Globals.score = 9;
    EXPECT_EQ(Value(global[score]), 9);
}

// The game's variables live in numbered slots; loading the game gives each
// slot its name, so the debugger lists them by name and the interpreter's
// code (a watch) reaches the same variable.
TEST_F(GameBase, TheSlotsOfTheGamesVariablesCarryTheirNames) {
    ASSERT_TRUE(StartGame(GAMEBASE_CONTAINER)) << Output();
    CObjectInstance* hero = First(hnl::obj_hero);
    ASSERT_NE(hero, nullptr);
    std::vector<std::string> names;
    for (const NamedVariable& variable : Variable_Named(hero)) names.push_back(Code_VariableName(variable.id));
    EXPECT_EQ(names, (std::vector<std::string>{"hp", "shots"}));
    std::vector<NamedVariable> globals = Variable_Named(nullptr);
    ASSERT_FALSE(globals.empty());
    EXPECT_STREQ(Code_VariableName(globals[0].id), "ammo");
    EXPECT_EQ(globals[0].value->real, 3);

    ScriptValue hp{};
    ASSERT_TRUE(Variable_GetOnInstance(hero, Code_VariableId("hp"), ARRAY_WHOLE_VALUE, &hp));
    EXPECT_EQ(hp.real, 3);
    ScriptValue five{};
    five.real = 5;
    Variable_SetGlobal(Code_VariableId("ammo"), ARRAY_WHOLE_VALUE, &five);
    EXPECT_EQ(Global(hnl::ammo), 5);
}

// A script the content names but the game's code gives no body links and
// runs nothing: the caller's result stays as it was.
TEST_F(GameBase, AScriptWithoutABodyRunsNothing) {
    ASSERT_TRUE(StartGame(GAMEBASE_CONTAINER)) << Output();
    hnl::Frame frame(First(hnl::obj_hero), nullptr);
    using namespace hnl;
    self[hp] = 4;
    EXPECT_EQ(scr_later(self[hp], 2), 0);
    EXPECT_EQ(Value(self[hp]), 4);
}

// The same game in the real program, with its log and the file it leaves.
TEST(GameBaseProgram, TheFixtureGameRunsInTheProgram) {
    std::string dir = System_MakeTempDirectory("gamebase");
    EXPECT_EQ(hollin_test::RunProgram({GAMEBASE_PROGRAM, "-game", GAMEBASE_CONTAINER, "-output", dir + "output.log"},
                                      {"HOLLIN_FRAME_LIMIT=5", "XDG_DATA_HOME=" + dir + "data", hollin_test::HEADLESS_VIDEO}),
              0);

    std::string output = ReadText(dir + "output.log");
    EXPECT_NE(output.find(std::string("Game function missing: ") + MISSING), std::string::npos) << output;
    EXPECT_NE(output.find(std::string("Game function surplus: ") + SURPLUS), std::string::npos) << output;
    EXPECT_EQ(ReadText(dir + "data/Game Base Fixture/result.txt"), "score 0 ammo 3 shots 0");
    System_RemoveTree(dir);
}

}  // namespace
