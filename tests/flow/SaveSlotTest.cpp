// The save slots: what a save writes, what a load restores, and how damaged
// or missing slot files are met.

#include <dirent.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "Files/Base/Console_Class.h"
#include "Files/Base/IniFile.h"
#include "Game/flow/SaveSnapshot.h"
#include "Linux/SystemM.h"
#include "tests/flow/FlowTestSupport.h"

namespace {

using hnl::Value;

std::string ReadLog(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int CountKeys(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int keys = 0;
    while (std::getline(lines, line))
        if (line.find('=') != std::string::npos) keys++;
    return keys;
}

class SaveSlots : public FlowTest {
protected:
    // The title room with a player, slot 1 chosen for a new game, and the
    // game in room_save1.
    void StartInSlotOne() {
        StartFlow();
        Set(Hud(), hnl::slot, 1);
        Run(Hud(), [] { return hnl::scr_new_save(); });
        Step(1);
        ASSERT_EQ(RoomName(), "rm_txt") << "a new game goes to the intro slides";
        ASSERT_FALSE(SaveExists("save_slot1.ini")) << "a new game writes nothing until it saves";
        GoTo("room_save1");
        Create(hnl::guy, 0, 0);
        GiveStartingState();
    }

    void Save() {
        Run(Hud(), [] { return hnl::scr_save(); });
    }
    void Load(int slot) {
        Set(Hud(), hnl::slot, slot);
        Run(Hud(), [] { return hnl::scr_load(); });
    }
};

// Every variable gets a value of its own; after a save, scrambling and a
// load, each has it back, reals to six decimal places.
TEST_F(SaveSlots, ASaveFollowedByALoadRestoresEveryVariable) {
    StartInSlotOne();
    int n = 0;
    EachSavedValue([&](const hnl::SaveGroup& group, const hnl::SaveKey& key, int index) {
        if (key.variable == &hnl::savename) return;
        n++;
        Store(group, key, index, key.form == hnl::SaveForm::Real ? Value(n + 0.125) : Value("w" + std::to_string(n)));
    });
    Set(Control(), hnl::one_room_ago, 7);
    Save();
    std::string file = ReadSave("save_slot1.ini");
    EXPECT_EQ(CountKeys(file), 333) << file;
    EXPECT_NE(file.find("hud.slots_3=w"), std::string::npos);
    EXPECT_NE(file.find("hud.b6_quantities_4="), std::string::npos);
    EXPECT_NE(file.find("hud.swag_vars[24]="), std::string::npos);
    EXPECT_NE(file.find("swagger_manager.swag_unlock_caps[11]="), std::string::npos);
    EXPECT_NE(file.find("hud.swag_vars[22]=0.000000"), std::string::npos) << "a snapshot holds 0 there";
    EXPECT_NE(file.find("room=4.000000"), std::string::npos);
    EXPECT_NE(file.find("persistent_control.savename=save_slot1"), std::string::npos);
    EXPECT_NE(file.find("persistent_control.one_room_ago=7.000000"), std::string::npos);

    // Scramble everything, leave the room, and load.
    EachSavedValue([&](const hnl::SaveGroup& group, const hnl::SaveKey& key, int index) {
        Store(group, key, index, key.form == hnl::SaveForm::Real ? Value(-99) : Value("lost"));
    });
    GoTo("room1");
    size_t players = Instances(hnl::guy).size();
    Load(1);
    EXPECT_EQ(Instances(hnl::guy).size(), players + 1) << "the load makes a player";
    n = 0;
    EachSavedValue([&](const hnl::SaveGroup& group, const hnl::SaveKey& key, int index) {
        std::string name = hnl::SaveSnapshot_Key(group, key, index < 0 ? 0 : index);
        if (key.variable == &hnl::savename) {
            EXPECT_EQ(Saved(group, key, index), Value("save_slot1"));
            return;
        }
        n++;
        Value expected = key.form == hnl::SaveForm::Real ? Value(n + 0.125) : Value("w" + std::to_string(n));
        if (key.variable == &hnl::swag_vars && index == 22) expected = 0;
        if (key.variable == &hnl::one_room_ago) expected = 7;
        EXPECT_EQ(Saved(group, key, index), expected) << name;
    });
    EXPECT_EQ(Get(Hud(), hnl::kill_progress_points), 1);
    EXPECT_EQ(Get(Hud(), hnl::alarm), Value(2)) << "alarm 0 resets the adhesion two steps later";
    for (CObjectInstance* player : Instances(hnl::guy)) {
        EXPECT_EQ(Get(player, hnl::myPress_a), 0);
        EXPECT_EQ(Get(player, hnl::image_speed), 0);
    }
    EXPECT_EQ(Ini_Current(), nullptr);
    Step(1);
    EXPECT_EQ(RoomName(), "room_save1") << "the load goes to the saved room";
}

// Keys of an earlier snapshot that the new one lacks are gone; any other
// section of the slot file survives every save.
TEST_F(SaveSlots, ASaveReplacesTheSnapshotAndKeepsOtherSections) {
    StartInSlotOne();
    WriteSave("save_slot1.ini", "[options]\r\nvolume=3\r\n[save]\r\nhud.old_key=1\r\nhud.hp=5\r\n");
    Set(Hud(), hnl::hp, 100);
    Set(Hud(), hnl::research, -1);
    Save();
    Save();
    std::string file = ReadSave("save_slot1.ini");
    EXPECT_EQ(file.find("hud.old_key"), std::string::npos) << file;
    EXPECT_NE(file.find("[options]"), std::string::npos);
    EXPECT_NE(file.find("volume=3"), std::string::npos);
    EXPECT_NE(file.find("hud.hp=100.000000"), std::string::npos) << "whole reals get six decimals";
    EXPECT_NE(file.find("hud.research=-1.000000"), std::string::npos) << "negative ones their sign";
    EXPECT_EQ(CountKeys(file), 334);
}

// A save that cannot be written (here: files may not grow past 2 KiB) keeps
// the slot's earlier file whole and leaves no part-written file behind.
TEST_F(SaveSlots, ASaveThatCannotBeWrittenKeepsTheSlot) {
    StartInSlotOne();
    const std::string earlier = "[save]\r\nhud.hp=12.000000\r\nroom=4.000000\r\n";
    WriteSave("save_slot1.ini", earlier);
    rlimit saved_limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved_limit), 0);
    rlimit small = saved_limit;
    small.rlim_cur = 2048;
    auto saved_signal = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Run(Hud(), [] { return hnl::scr_save(); });
    setrlimit(RLIMIT_FSIZE, &saved_limit);
    std::signal(SIGXFSZ, saved_signal);

    EXPECT_EQ(ReadSave("save_slot1.ini"), earlier);
    EXPECT_EQ(Ini_Current(), nullptr);
    DIR* area = opendir(SaveArea().c_str());
    ASSERT_NE(area, nullptr);
    std::vector<std::string> files;
    while (dirent* entry = readdir(area)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") files.push_back(name);
    }
    closedir(area);
    EXPECT_EQ(files, std::vector<std::string>{"save_slot1.ini"});
    Step(1);
    EXPECT_TRUE(Running());

    Run(Hud(), [] { return hnl::scr_save(); });
    EXPECT_EQ(CountKeys(ReadSave("save_slot1.ini")), 333) << "with room again the next save is whole";
}

// Takes from this thread, while it lives, the right to write past a
// file's permission bits (CAP_DAC_OVERRIDE, which root holds), so that a
// folder without write permission is read-only to the test as it is to a
// player; the thread gets the right back at the end.
class WithoutPermissionOverride {
public:
    WithoutPermissionOverride() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, saved_, sizeof lowered);
        lowered[CAP_DAC_OVERRIDE / 32].effective &= ~(1u << (CAP_DAC_OVERRIDE % 32));
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~WithoutPermissionOverride() {
        if (lowered_) syscall(SYS_capset, &header_, saved_);
    }
    WithoutPermissionOverride(const WithoutPermissionOverride&) = delete;
    WithoutPermissionOverride& operator=(const WithoutPermissionOverride&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

// A save into a save area that may not be written keeps the slot byte for
// byte and says so, in one line with the file's path and the reason, on
// standard error, in the session log the program keeps in the save area
// (debug.log, made when the game started) and in the -debugoutput file.
TEST_F(SaveSlots, ASaveIntoAReadOnlyAreaKeepsTheSlotAndSaysSo) {
    StartInSlotOne();
    const std::string earlier = "[options]\r\nvolume=3\r\n[save]\r\nhud.hp=12.000000\r\nroom=4.000000\r\n";
    WriteSave("save_slot1.ini", earlier);
    Set(Hud(), hnl::hp, 100);
    const std::string session_log = SaveArea() + "debug.log";
    const std::string logs = System_MakeTempDirectory("save-slot-logs");
    const std::string debug_output = logs + "debugoutput.log";
    Console_SetSessionLog(session_log.c_str());
    Console_SetLogFile(1, debug_output.c_str());
    ASSERT_EQ(chmod(SaveArea().c_str(), 0555), 0);
    std::string printed;
    {
        WithoutPermissionOverride as_a_player;
        testing::internal::CaptureStderr();
        Save();
        printed = testing::internal::GetCapturedStderr();
    }
    ASSERT_EQ(chmod(SaveArea().c_str(), 0755), 0);
    Console_SetLogFile(1, nullptr);
    Console_SetSessionLog(nullptr);
    const std::string line = "Failed to write the INI file " + SaveArea() + "save_slot1.ini: Permission denied\n";
    EXPECT_EQ(printed, line);
    EXPECT_NE(ReadSave("debug.log").find(line), std::string::npos) << "the session log";
    EXPECT_NE(ReadLog(debug_output).find(line), std::string::npos) << "the -debugoutput file";
    System_RemoveTree(logs);
    EXPECT_EQ(ReadSave("save_slot1.ini"), earlier);
    EXPECT_EQ(Ini_Current(), nullptr);
    Step(1);
    EXPECT_TRUE(Running());

    Save();
    EXPECT_NE(ReadSave("save_slot1.ini").find("hud.hp=100.000000"), std::string::npos)
        << "once the area may be written the next save goes in";
}

// A slot with no file, or a file without a save, changes nothing: no
// variable, no instance, no room change, no INI file left open.
TEST_F(SaveSlots, LoadingASlotWithoutASaveChangesNothing) {
    StartFlow();
    GoTo("room1");
    WriteSave("save_slot2.ini", "[options]\r\nvolume=3\r\n");
    for (int slot : {1, 2}) {
        Set(Hud(), hnl::hp, 42);
        Set(Control(), hnl::savename, "before");
        size_t instances = InstanceCount();
        Load(slot);
        EXPECT_EQ(Get(Hud(), hnl::hp), 42) << slot;
        EXPECT_EQ(Get(Control(), hnl::savename), Value("before"));
        EXPECT_EQ(Get(Hud(), hnl::kill_progress_points), 0);
        EXPECT_EQ(InstanceCount(), instances);
        EXPECT_EQ(Instances(hnl::guy).size(), 0u);
        EXPECT_EQ(Ini_Current(), nullptr);
        Step(1);
        EXPECT_EQ(RoomName(), "room1");
    }
    EXPECT_FALSE(SaveExists("save_slot1.ini")) << "a load writes nothing";
    EXPECT_EQ(ReadSave("save_slot2.ini"), "[options]\r\nvolume=3\r\n");
}

// The save name comes from the slot loaded, never from the file's text.
TEST_F(SaveSlots, TheSaveNameComesFromTheSlotNotTheFile) {
    StartFlow();
    GiveStartingState();
    WriteSave("save_slot1.ini", "[save]\r\npersistent_control.savename=../x\r\nroom=5\r\n");
    Load(1);
    EXPECT_EQ(Get(Control(), hnl::savename), Value("save_slot1"));
    Step(1);
    Set(Hud(), hnl::hp, 77);
    Save();
    EXPECT_NE(ReadSave("save_slot1.ini").find("hud.hp=77.000000"), std::string::npos);
    EXPECT_FALSE(SaveExists("../x.ini"));
    EXPECT_FALSE(SaveExists("default.ini"));
}

// A save section that holds only "room" loads with the game's words for
// "nothing there" in the inventory, the boxes, the helmet and the armour,
// "default" in other texts, 0 in reals and -1 in the unlock caps.
TEST_F(SaveSlots, MissingKeysLoadTheirDefaults) {
    StartFlow();
    GiveStartingState();
    WriteSave("save_slot3.ini", "[save]\r\nroom=5\r\n");
    Set(Hud(), hnl::hp, 50);
    Load(3);
    CObjectInstance* hud = Hud();
    hnl::Frame frame(hud, hud);
    struct Case {
        const char* what;
        Value got;
        Value expected;
    } cases[] = {
        {"slot 0", hnl::self[hnl::slots][0], "empty"},
        {"slot 10", hnl::self[hnl::slots][10], "empty"},
        {"box 4 cell 2", hnl::self[hnl::b4_slots][2], "empty"},
        {"helmet", hnl::self[hnl::helmet], "none"},
        {"armour", hnl::self[hnl::armor], "none"},
        {"item in hand", hnl::self[hnl::current_item], "default"},
        {"area name", hnl::self[hnl::string_vars][0], "default"},
        {"upgrade name", hnl::swagger_manager[hnl::swag_names][3], "default"},
        {"unlock cap", hnl::swagger_manager[hnl::swag_unlock_caps][11], -1},
        {"price", hnl::swagger_manager[hnl::swag_prices][0], 0},
        {"health", hnl::self[hnl::hp], 0},
        {"count", hnl::self[hnl::quantities][4], 0},
        {"play time", hnl::self[hnl::swag_vars][24], 0},
        {"player x", hnl::guy[hnl::x], 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
    EXPECT_EQ(Value(hnl::self[hnl::i]), 12) << "the loop counter keeps the last bound";
}

// Files that are no save, or name no room of the game, are refused with a
// message before anything changes, and the file is left as it was.
TEST_F(SaveSlots, BrokenSlotFilesAreRefusedAndKept) {
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"binary garbage", std::string("\x00\xff\x13[sa\x00ve]\x01=\x02", 12), ""},
        {"cut in the section header", "[sa", ""},
        {"a room that does not exist", "[save]\r\nhud.hp=5.000000\r\nroom=999.000000\r\n", "is no room of the game"},
        {"a negative room", "[save]\r\nroom=-3.000000\r\nhud.hp=5", "is no room of the game"},
    };
    for (const auto& c : cases) {
        StartFlow();
        GoTo("room1");
        WriteSave("save_slot1.ini", c.text);
        Set(Hud(), hnl::hp, 42);
        size_t instances = InstanceCount();
        Load(1);
        EXPECT_EQ(Get(Hud(), hnl::hp), 42) << c.what;
        EXPECT_EQ(InstanceCount(), instances) << c.what;
        EXPECT_EQ(Ini_Current(), nullptr) << c.what;
        if (*c.message) {
            EXPECT_NE(Output().find(c.message), std::string::npos) << c.what << ": " << Output();
        }
        Step(2);
        EXPECT_TRUE(Running()) << c.what;
        EXPECT_EQ(RoomName(), "room1") << c.what;
        EXPECT_EQ(ReadSave("save_slot1.ini"), c.text) << c.what;
    }
}

// A slot number outside 1 to 3 names no file.
TEST_F(SaveSlots, OnlySlotsOneToThreeAreUsed) {
    StartFlow();
    for (Value slot : {Value(0), Value(4), Value(1.5), Value("../x")}) {
        Set(Hud(), hnl::slot, slot);
        Set(Control(), hnl::savename, "kept");
        Run(Hud(), [] { return hnl::scr_new_save(); });
        EXPECT_EQ(Get(Control(), hnl::savename), Value("kept")) << slot.ToText();
        Run(Hud(), [] { return hnl::scr_load(); });
        EXPECT_EQ(Instances(hnl::guy).size(), 0u) << slot.ToText();
    }
    Step(1);
    EXPECT_EQ(RoomName(), "menu");
}

// Before a slot is chosen the save name is a number: nothing is written,
// and the game goes on.
TEST_F(SaveSlots, NothingIsSavedBeforeASlotIsChosen) {
    StartFlow();
    GiveStartingState();
    ASSERT_EQ(Get(Control(), hnl::savename), 0);
    Run(Hud(), [] { return hnl::scr_save(); });
    Run(Hud(), [] { return hnl::scr_save_death_vars(); });
    EXPECT_NE(Output().find("No save slot is chosen"), std::string::npos) << Output();
    EXPECT_FALSE(SaveExists("0.ini"));
    EXPECT_EQ(Ini_Current(), nullptr);
    Step(1);
    EXPECT_TRUE(Running());
}

// After a death only the play time changes in the slot, and only when the
// slot already holds it.
TEST_F(SaveSlots, TheDeathPatchTouchesOnlyThePlayTime) {
    StartInSlotOne();
    Set(Hud(), hnl::hp, 60);
    Save();
    std::string before = ReadSave("save_slot1.ini");
    {
        hnl::Frame frame(Hud(), Hud());
        hnl::self[hnl::swag_vars][24] = 1234.5;
        hnl::self[hnl::hp] = 3;
    }
    Run(Hud(), [] { return hnl::scr_save_death_vars(); });
    std::string after = ReadSave("save_slot1.ini");
    EXPECT_NE(after.find("hud.swag_vars[24]=1234.500000"), std::string::npos);
    EXPECT_NE(after.find("hud.hp=60.000000"), std::string::npos);
    EXPECT_EQ(CountKeys(after), CountKeys(before));

    const std::string no_play_time = "[save]\r\nhud.hp=1.000000\r\n";
    for (const std::string& text : {no_play_time, std::string("[other]\r\nhud.swag_vars[24]=5\r\n")}) {
        WriteSave("save_slot1.ini", text);
        Run(Hud(), [] { return hnl::scr_save_death_vars(); });
        EXPECT_EQ(ReadSave("save_slot1.ini"), text);
        EXPECT_EQ(Ini_Current(), nullptr);
    }
}

}  // namespace
