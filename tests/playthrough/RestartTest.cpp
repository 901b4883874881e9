// The real game started again inside one process must play as it did the
// first time: after game_restart, after a death's restart from the tips
// screen (and a new game from the title), and after the runtime itself is
// shut down and started once more. A give-up (Delete held) ends as a death
// does: the tips screen, and Space back to the title.
// Every run is written down step by step (the room, each live instance
// with its place, its picture and its variables, the globals, the random
// generator's state and the drawing state) and compared with the first
// run's record.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Files/Base/Random_Main.h"
#include "Files/Code/Code_Main.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics/Graphics_Text.h"
#include "Files/IO/IO_Main.h"
#include "Files/Object/Instance_Class.h"
#include "Files/Object/Instance_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Room/Room_Main.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Run/Run_Main.h"
#include "Files/Run/Run_Messages.h"
#include "Files/Run/Run_State.h"
#include "Files/Variable/Variable_Main.h"
#include "HNL_Names.h"
#include "Linux/SystemM.h"
#include "tests/support/GameHarness.h"

namespace {

constexpr uint32_t RUN_SEED = 424242;
constexpr int ROOM_STEPS = 90;
constexpr int NEW_GAME_STEPS = 450;

void Hash(uint64_t* h, const void* bytes, size_t n) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < n; i++) *h = (*h ^ p[i]) * 1099511628211ull;
}

// The game as it stands, one line per thing. What a restart keeps by
// design is written so that it does not tell one game from the next:
// instances the game made have ids that go on counting, so they are named
// by the order in which the run first meets them (#0, #1, ...), in their
// lines and in the values that hold them (the placed instances keep their
// record ids); paths made at run time go on counting too, so the path an
// instance follows is named alike (path#0, ...); and the globals, which a
// restart keeps, can be left out.
class Recorder {
public:
    explicit Recorder(bool globals = true) : globals_(globals) {}

    std::string Snapshot() {
        for (CObjectInstance* i = Run_Room ? Run_Room->active.head : nullptr; i; i = i->next) {
            if (!i->deleted && i->id > Game_Header.lastInstanceId) made_.emplace(i->id, static_cast<int32_t>(made_.size()));
        }
        std::ostringstream out;
        out << "room " << Run_RoomIndex << " " << (Run_Room ? Room_GetName(Run_RoomIndex) : "-") << "\n";
        uint32_t words[RANDOM_STATE_WORDS];
        int32_t index = 0;
        Random_GetState(words, &index);
        out << "random " << index;
        for (uint32_t word : words) out << " " << word;
        out << "\n";
        out << "drawing " << GR_DrawState.colour << " " << GR_DrawState.alpha << " " << GR_DrawState.circlePrecision
            << " font " << GR_TextState.font << " " << GR_TextState.hAlign << " " << GR_TextState.vAlign << "\n";
        for (int32_t s = 0; s < Variable_GlobalSlotCount && globals_; s++) {
            if (GlobalSlots[s].kind == VALUE_REAL && GlobalSlots[s].real == 0) continue;
            out << "global." << Code_VariableName(Variable_GlobalSlotName(s)) << "=" << ValueText(GlobalSlots[s]) << "\n";
        }
        if (!Run_Room) return out.str();
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) {
            if (i->deleted) continue;
            char line[256];
            std::snprintf(line, sizeof line, "%s %s%s at %.9g,%.9g sprite %d frame %.9g depth %.9g path %s",
                          Id(i->id).c_str(), Object_GetName(i->objectIndex), i->deactivated ? " (inactive)" : "", i->x,
                          i->y, i->spriteIndex, i->imageIndex, i->depth, Path(i->pathIndex).c_str());
            out << line << "\n";
            if (!i->slots) continue;
            for (int32_t s = 0; s < Variable_InstanceSlotCount; s++) {
                const ScriptValue& v = *i->slots.Peek(s);
                if (v.kind == VALUE_REAL && v.real == 0) continue;
                const char* name = Code_VariableName(Variable_InstanceSlotName(s));
                // A flier's path number (which reads 0 alike when it is path 0 and
                // when it was never set) shows as the path it follows.
                if (name && std::strcmp(name, "mypath") == 0) continue;
                out << "  " << name << "=" << ValueText(v) << "\n";
            }
        }
        return out.str();
    }

private:
    std::string Path(int32_t index) {
        if (index < 0) return std::to_string(index);
        auto found = paths_.emplace(index, static_cast<int32_t>(paths_.size())).first;
        return "path#" + std::to_string(found->second);
    }
    std::string Id(int32_t id) const {
        auto found = made_.find(id);
        return found == made_.end() ? std::to_string(id) : "#" + std::to_string(found->second);
    }
    // A value as text: reals exactly (or as the instance they name), texts
    // quoted, arrays by their shape and a hash of their items.
    std::string ValueText(const ScriptValue& value) const {
        char text[64];
        if (Value_IsReal(&value)) {
            if (value.real == static_cast<int32_t>(value.real) && made_.count(static_cast<int32_t>(value.real))) {
                return Id(static_cast<int32_t>(value.real));
            }
            std::snprintf(text, sizeof text, "%.17g", value.real);
            return text;
        }
        if (Value_IsString(&value)) return "\"" + std::string(Value_Text(&value)) + "\"";
        if (!Value_IsArray(&value) || !value.array) return "?";
        uint64_t h = 1469598103934665603ull;
        const ScriptArray* array = value.array;
        for (int32_t r = 0; r < array->rowCount; r++) {
            Hash(&h, &array->rows[r].length, sizeof(int32_t));
            for (int32_t i = 0; i < array->rows[r].length; i++) {
                std::string item = ValueText(array->rows[r].items[i]);
                Hash(&h, item.data(), item.size());
            }
        }
        std::snprintf(text, sizeof text, "array(%d rows, %016llx)", array->rowCount,
                      static_cast<unsigned long long>(h));
        return text;
    }

    bool globals_;
    std::map<int32_t, int32_t> made_;
    std::map<int32_t, int32_t> paths_;
};

// The first line where two snapshots part, with the line of each.
std::string Difference(const std::string& first, const std::string& again) {
    std::istringstream a(first), b(again);
    std::string la, lb, last;
    while (true) {
        bool more_a = static_cast<bool>(std::getline(a, la));
        bool more_b = static_cast<bool>(std::getline(b, lb));
        if (!more_a && !more_b) return "";
        if (!more_a) la = "(nothing)";
        if (!more_b) lb = "(nothing)";
        if (la != lb || !more_a || !more_b) return "after \"" + last + "\":\n  first: " + la + "\n  again: " + lb;
        if (la.rfind("  ", 0) != 0) last = la;
    }
}

int32_t BusiestRoom() {
    int32_t best = -1;
    size_t most = 0;
    for (int32_t r = 0; r < Room_Count(); r++) {
        size_t placed = 0;
        for (const RoomInstanceRecord& i : Room_Get(r)->record->instances) placed += i.present;
        if (placed > most) most = placed, best = r;
    }
    return best;
}

class Restart : public GameHarness {
protected:
    static void Frame() {
        Run_FrameWork();
        OS_ProcessMessages();
    }
    void Frames(int n) {
        testing::internal::CaptureStdout();
        for (int k = 0; k < n && Run_Running; k++) Frame();
        testing::internal::GetCapturedStdout();
    }
    // A launch finds the save area as the last one left it; each launch here
    // finds it holding only the splash's mark, as a restart does, so that
    // every run goes from the first room straight on to the title.
    bool Launch() {
        std::string save = SaveArea();
        if (!save.empty()) {
            System_RemoveTree(save);
            WriteFile(save + "intro.ini", "[staap]\r\ndo_staap=1.000000\r\n");
        }
        return StartGame(GAME_CONTAINER, {}, {"-noaudio"});
    }
    static void WriteFile(const std::string& path, const std::string& text) {
        System_MakeDirectories(path.substr(0, path.rfind('/')));
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path;
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
    // After a restart the game stands in its first room. What a restart
    // keeps by design and a launch starts afresh is made alike: the random
    // sequence starts from the seed of a launch, the drawing and text state
    // (which live for the whole run) are a launch's, the pointer stands where
    // a launch finds it, and the save area (which a death writes to) holds
    // the splash's mark alone.
    void Restarted() {
        EXPECT_EQ(Run_RoomIndex, hnl::zibbo.Index());
        Random_SetSeed(0);
        GR_DrawState = DrawState{};
        GR_TextState = TextState{};
        IO_OnMouseMove(0, 0);
        System_RemoveTree(SaveArea());
        WriteFile(SaveArea() + "intro.ini", "[staap]\r\ndo_staap=1.000000\r\n");
    }
    static void Click(int32_t x, int32_t y) {
        IO_OnMouseMove(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
        IO_OnMouseDown(1, x, y);
        IO_OnMouseUp(1, x, y);
    }
    static void Tap(int32_t key) {
        IO_OnKeyDown(key, 0, 0);
        IO_OnKeyUp(key, 0);
    }
    // Frames until the game stands in its title room (at most `limit`),
    // the steps written down.
    std::vector<std::string> PlayToTitle(int limit, bool globals = true) {
        Recorder recorder(globals);
        std::vector<std::string> steps{recorder.Snapshot()};
        for (int k = 0; k < limit && Running() && Run_RoomIndex != hnl::menu.Index(); k++) {
            Frames(1);
            steps.push_back(recorder.Snapshot());
        }
        EXPECT_EQ(Run_RoomIndex, hnl::menu.Index()) << "the title room is not reached";
        return steps;
    }
    // The steps of one run from the title room, just entered: into the
    // busiest room with a player on its first arrival marker (the random
    // sequence, which a restart keeps, seeded alike), then the room's steps.
    std::vector<std::string> PlayBusiestRoom() {
        std::vector<std::string> steps;
        Recorder recorder;
        Random_SetSeed(RUN_SEED);
        Room_Goto(BusiestRoom());
        Frames(2);
        float x = 200, y = 200;
        bool has_player = false;
        for (CObjectInstance* i = Run_Room->active.head; i; i = i->next) {
            has_player |= i->objectIndex == hnl::guy.Index();
            if (std::strncmp(Object_GetName(i->objectIndex), "spawn_", 6) == 0 && x == 200 && y == 200) {
                x = i->x;
                y = i->y;
            }
        }
        if (!has_player) Instance_Create(hnl::guy.Index(), x, y);
        for (int k = 0; k < ROOM_STEPS && Running(); k++) {
            Frames(1);
            steps.push_back(recorder.Snapshot());
        }
        return steps;
    }
    // A new game from the title room, just entered: New, slot 1, the intro
    // paged with Space, each click and key inside one frame.
    std::vector<std::string> PlayNewGame() {
        Recorder recorder;
        std::vector<std::string> steps;
        for (int k = 0; k < NEW_GAME_STEPS && Running(); k++) {
            if (k == 60) Click(512, 448);
            if (k == 90) Click(512, 320);
            if (k >= 130 && (k - 130) % 35 == 0) Tap(' ');
            Frames(1);
            steps.push_back(recorder.Snapshot());
        }
        EXPECT_NE(Run_RoomIndex, hnl::menu.Index()) << "the new game did not begin";
        return steps;
    }
    static void ExpectSame(const std::vector<std::string>& first, const std::vector<std::string>& again,
                           const char* what) {
        ASSERT_EQ(again.size(), first.size()) << what;
        for (size_t k = 0; k < first.size(); k++) {
            std::string difference = Difference(first[k], again[k]);
            if (!difference.empty()) {
                ADD_FAILURE() << what << " parts from the first run at step " << k << ", " << difference;
                return;
            }
        }
    }
};

TEST_F(Restart, EveryStartInOneProcessPlaysTheGameAsTheFirst) {
    // A first launch names the save area.
    ASSERT_TRUE(Launch()) << Output();
    EndGame();

    ASSERT_TRUE(Launch()) << Output();
    const std::vector<std::string> launch = PlayToTitle(100);
    const std::vector<std::string> busiest = PlayBusiestRoom();
    ASSERT_EQ(busiest.size(), static_cast<size_t>(ROOM_STEPS));

    // A second launch: the way to the title is written without the globals,
    // which a restart keeps until the title room sets them again.
    EndGame();
    ASSERT_TRUE(Launch()) << Output();
    const std::vector<std::string> title = PlayToTitle(100, false);
    const std::vector<std::string> new_game = PlayNewGame();
    ASSERT_EQ(new_game.size(), static_cast<size_t>(NEW_GAME_STEPS));

    // game_restart, asked for in the new game.
    Game_Restart();
    Frames(1);
    Restarted();
    ExpectSame(title, PlayToTitle(100, false), "after game_restart");
    ExpectSame(busiest, PlayBusiestRoom(), "after game_restart");

    // A death in the busiest room, the restart from the tips screen by
    // Space, and a new game.
    CObjectInstance* hud = First(hnl::hud);
    ASSERT_NE(hud, nullptr);
    Set(hud, hnl::hp, 0);
    for (int k = 0; k < 3000 && Running() && Run_RoomIndex != hnl::zibbo.Index(); k++) {
        if (k % 2 == 0 && !Instances(hnl::display_tips).empty()) Tap(' ');
        Frames(1);
    }
    Restarted();
    ExpectSame(title, PlayToTitle(100, false), "after a death's restart");
    ExpectSame(new_game, PlayNewGame(), "after a death's restart");

    // The runtime shut down and started again in the same process.
    EndGame();
    ASSERT_TRUE(Launch()) << Output();
    ExpectSame(launch, PlayToTitle(100), "a third launch");
    ExpectSame(busiest, PlayBusiestRoom(), "a third launch");
}

// Holding Delete bursts the player whatever his health; the game then ends
// as on any death: the tips screen a second later (made in the hud's 32nd
// frame after it), Space refused for its first two seconds and then taking
// the game back to the title, with the play time written into the slot.
TEST_F(Restart, AGiveUpEndsAsADeathDoes) {
    constexpr int32_t DELETE_KEY = 46;
    ASSERT_TRUE(Launch()) << Output();  // the first start makes the save area
    EndGame();
    ASSERT_TRUE(Launch()) << Output();
    PlayToTitle(100);
    PlayNewGame();
    for (int k = 0; k < 200 && Running() && Instances(hnl::guy).empty(); k++) Frames(1);
    ASSERT_EQ(Instances(hnl::guy).size(), 1u) << "a new game's player";
    CObjectInstance* hud = First(hnl::hud);
    ASSERT_NE(hud, nullptr);
    ASSERT_GT(Get(hud, hnl::hp).Real(), 50) << "the player is hale";
    WriteFile(SaveArea() + "save_slot1.ini", "[save]\r\nhud.swag_vars[24]=1.000000\r\n");

    IO_OnKeyDown(DELETE_KEY, 0, 0);
    Frames(1);
    EXPECT_TRUE(Instances(hnl::guy).empty()) << "the player burst";
    EXPECT_EQ(Instances(hnl::guysplosion).size(), 1u);
    EXPECT_LT(Get(hud, hnl::hp).Real(), 0.05) << "a burst is a death";
    int frames = 0;
    while (frames < 40 && Running() && Instances(hnl::display_tips).empty()) {
        Frames(1);
        frames++;
    }
    IO_OnKeyUp(DELETE_KEY, 0);
    ASSERT_EQ(Instances(hnl::display_tips).size(), 1u) << "no tips screen 40 frames after the give-up";
    EXPECT_LE(frames, 32) << "the tips screen comes a second after the death";

    Frames(30);
    Tap(' ');
    Frames(2);
    EXPECT_EQ(Run_RoomIndex, hnl::rm_tutorial.Index()) << "Space is refused for the tips' first two seconds";
    Frames(40);
    Tap(' ');
    for (int k = 0; k < 600 && Running() && Run_RoomIndex != hnl::menu.Index(); k++) Frames(1);
    EXPECT_EQ(Run_RoomIndex, hnl::menu.Index()) << "Space after the tips' delay goes back to the title";
    std::ifstream slot(SaveArea() + "save_slot1.ini", std::ios::binary);
    std::string saved((std::istreambuf_iterator<char>(slot)), std::istreambuf_iterator<char>());
    EXPECT_EQ(saved.find("hud.swag_vars[24]=1.000000"), std::string::npos) << "the death writes the play time: " << saved;
    EXPECT_NE(saved.find("hud.swag_vars[24]="), std::string::npos) << saved;
}

}  // namespace
