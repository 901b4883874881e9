#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Files/Function/Function_Highscore.h"
#include "Files/Run/Run_Score.h"
#include "tests/files/FileTestArea.h"

namespace {

class Highscores : public testing::Test {
protected:
    void SetUp() override {
        Highscore_Init();
        BuiltinFunction_Free();
        Highscore_RegisterBuiltins();
    }
    void TearDown() override {
        Highscore_Free();
        BuiltinFunction_Free();
        Highscore_SetTextDrawing({nullptr, nullptr});
    }

    static std::string Names() {
        std::string names;
        for (int place = 1; place <= HIGHSCORE_COUNT; place++) {
            const char* name = Highscore_GetName(place);
            names += std::string(name ? name : "(none)") + ":" + std::to_string(Highscore_GetScore(place)) + " ";
        }
        return names;
    }

    static std::string Word(uint32_t value) {
        std::string bytes;
        for (int i = 0; i < 4; i++) bytes += static_cast<char>(value >> (8 * i));
        return bytes;
    }

    FileTestArea area;
};

const std::string NOBODY_ROWS = [] {
    std::string rows;
    for (int i = 0; i < 8; i++) rows += "<nobody>:0 ";
    return rows;
}();

}  // namespace

TEST_F(Highscores, AddingKeepsTheBestTenInOrder) {
    Highscore_Add("A", 100);
    Highscore_Add("B", 100);
    EXPECT_EQ(Names(), "A:100 B:100 " + NOBODY_ROWS) << "an equal score goes below the older one";
    EXPECT_TRUE(Highscore_Changed());

    Highscore_Init();
    Highscore_Add("Z", 0);
    EXPECT_FALSE(Highscore_Changed()) << "no entry is lower than 0";
    for (int i = 1; i <= 11; i++) Highscore_Add(("P" + std::to_string(i)).c_str(), i);
    EXPECT_EQ(Names(), "P11:11 P10:10 P9:9 P8:8 P7:7 P6:6 P5:5 P4:4 P3:3 P2:2 ");

    EXPECT_EQ(Highscore_GetScore(0), 0);
    EXPECT_EQ(Highscore_GetName(11), nullptr) << "places outside 1..10 read nothing";
    Highscore_Set(11, "x", 1);
}

TEST_F(Highscores, TheFileRoundTrips) {
    Highscore_Add("Ann", 50);
    Highscore_Add(nullptr, 20);
    EXPECT_TRUE(Highscore_Save());
    std::string expected = "HISC" + Word(0) + Word(3) + "Ann" + Word(50) + Word(0) + Word(20);
    for (int i = 0; i < 8; i++) expected += Word(8) + "<nobody>" + Word(0);
    expected.replace(4, 4, Word(static_cast<uint32_t>(expected.size())));
    EXPECT_EQ(area.Get(area.save + "hiscore.dat"), expected);
    EXPECT_FALSE(Highscore_Changed());

    Highscore_Init();
    Highscore_Load();
    EXPECT_EQ(Names(), "Ann:50 (none):20 " + NOBODY_ROWS);
    EXPECT_FALSE(Highscore_Changed());
}

// A table that cannot be written (a folder stands where the file goes)
// says so and stays changed: the next save writes it.
TEST_F(Highscores, ATableThatCannotBeWrittenIsWrittenAtTheNextSave) {
    Highscore_Add("Ann", 50);
    std::string file = area.save + "hiscore.dat";
    ASSERT_TRUE(System_MakeDirectories(file));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Highscore_Save());
    std::string said = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Cannot write the high-score table hiscore.dat"), std::string::npos) << said;
    EXPECT_TRUE(Highscore_Changed());
    ASSERT_TRUE(System_RemoveTree(file));
    EXPECT_TRUE(Highscore_Save());
    EXPECT_FALSE(Highscore_Changed());
    Highscore_Init();
    Highscore_Load();
    EXPECT_EQ(Names(), "Ann:50 <nobody>:0 " + NOBODY_ROWS);
}

TEST_F(Highscores, ClearingAloneWritesNothing) {
    Highscore_Load();
    Call("highscore_clear");
    EXPECT_TRUE(Highscore_Save());
    EXPECT_FALSE(area.Exists(area.save + "hiscore.dat"));
}

TEST_F(Highscores, DamagedFilesAreReadOnlyAsFarAsTheyHold) {
    std::string good = Word(1) + "G" + Word(9);
    struct Case {
        std::string bytes, names;
    } cases[] = {
        {"HISC" + Word(8 + 9) + good, "G:9 " + std::string("<nobody>:0 ") + NOBODY_ROWS},
        {"HISX" + Word(8 + 9) + good, "<nobody>:0 <nobody>:0 " + NOBODY_ROWS},
        {"HISC" + Word(1000) + good, "<nobody>:0 <nobody>:0 " + NOBODY_ROWS},
        {"HISC" + Word(8 + 9 + 8) + good + Word(300) + Word(1), "G:9 <nobody>:0 " + NOBODY_ROWS},
        {"HISC" + Word(8 + 9 + 6) + good + Word(50) + "ab", "G:9 <nobody>:0 " + NOBODY_ROWS},
        {"HIS", "<nobody>:0 <nobody>:0 " + NOBODY_ROWS},
    };
    for (const Case& c : cases) {
        Highscore_Init();
        area.Put(area.save + "hiscore.dat", c.bytes);
        Highscore_Load();
        EXPECT_EQ(Names(), c.names) << c.bytes.size();
    }
}

TEST_F(Highscores, BuiltinsReadAndDraw) {
    Call("highscore_add", {Text("Kim"), Real(12.5)});
    EXPECT_EQ(CallReal("highscore_value", {Real(1)}), 12) << "scores are rounded halves to even";
    EXPECT_EQ(CallText("highscore_name", {Real(1)}), "Kim");
    EXPECT_EQ(CallText("highscore_name", {Real(40)}), "");
    Call("highscore_set_strings", {Text("Top"), Text("-"), Text("esc")});
    Call("highscore_clear");
    EXPECT_EQ(CallText("highscore_name", {Real(1)}), "-") << "cleared entries take the empty-entry name";
    Call("highscore_add_current");
    EXPECT_EQ(CallText("highscore_name", {Real(1)}), "-") << "the score 0 ranks below no one";

    static std::vector<std::string> drawn;
    drawn.clear();
    Highscore_SetTextDrawing({[](double x, double y, const char* text) {
                                  drawn.push_back(std::to_string(static_cast<int>(x)) + "," +
                                                  std::to_string(static_cast<int>(y)) + " " + text);
                              },
                              [](const char* text) { return 5.0 * static_cast<double>(std::strlen(text)); }});
    Call("highscore_add", {Text("Lee"), Real(300)});
    Call("draw_highscore", {Real(10), Real(20), Real(210), Real(120)});
    ASSERT_EQ(drawn.size(), 20u);
    EXPECT_EQ(drawn[0], "10,20 Lee");
    EXPECT_EQ(drawn[1], "195,20 300") << "scores end at x2";
    EXPECT_EQ(drawn[2], "10,30 -");
    EXPECT_EQ(drawn[19], "205,110 0");
}
