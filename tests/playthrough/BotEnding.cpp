// The end of the game as the bot's runs watch it: the progress the death in
// the gold room writes into the save, rm_end's slides in order with the
// credits music under each, and the title after.
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include "Files/Object/Instance_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Record.h"
#include "tests/playthrough/Bot.h"

namespace {

const char* const kProgressKey = "hud.swag_vars[36]";

// The ending's slides, first to last.
const char* const kEndingSlides[] = {"cue_fin1", "cue_fin12", "cue_fin13", "cue_fin14", "cue_fin15", "cue_fin2",
                                     "cue_fin3", "cue_fin4",  "cue_fin5",  "cue_fin6",  "cue_fin",   "cue_credits1"};

uint64_t LittleEndian(const uint8_t* bytes, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; i--) value = value << 8 | bytes[i];
    return value;
}

// The seconds an Ogg Vorbis stream lasts: its last page's sample position
// over the rate its identification header gives; 0 for anything else.
double OggSeconds(const std::vector<uint8_t>& ogg) {
    uint64_t rate = 0, samples = 0;
    for (size_t at = 0; at + 27 <= ogg.size() && std::memcmp(&ogg[at], "OggS", 4) == 0;) {
        size_t segments = ogg[at + 26], body = at + 27 + segments, length = 0;
        if (body > ogg.size()) break;
        for (size_t k = 0; k < segments; k++) length += ogg[at + 27 + k];
        if (body + length > ogg.size()) break;
        if (at == 0 && length >= 16 && ogg[body] == 1 && std::memcmp(&ogg[body + 1], "vorbis", 6) == 0)
            rate = LittleEndian(&ogg[body + 12], 4);
        uint64_t position = LittleEndian(&ogg[at + 6], 8);
        if (position != ~uint64_t{0}) samples = position;
        at = body + length;
    }
    return rate ? static_cast<double>(samples) / static_cast<double>(rate) : 0;
}

// The bytes a sound of the game data plays from.
std::vector<uint8_t> SoundBytes(int32_t index) {
    const CAudioSound* sound = Audio_GetSound(index);
    if (!sound) return {};
    if (sound->compressedData) return {sound->compressedData, sound->compressedData + sound->compressedSize};
    if (!sound->streamPath.empty()) {
        std::ifstream in(sound->streamPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    if (sound->entry) return {sound->entry, sound->entry + sound->entrySize};
    return {};
}

}  // namespace

void RouteBot::WatchTheEnding(Ending* ending) {
    // Whether the credits music plays under a slide is counted in steps, not
    // read from the sound device, which plays in real time while the steps
    // run as fast as they go: it plays when it was started, the game has not
    // stopped it, and it loops or fewer steps have passed since its start
    // than its length takes at the room's speed.
    struct Credits {
        int id = -1, start = 0;
        double steps = 0;
    };
    each_step_ = [this, ending, last_room = std::string(), credits = Credits()](int step) mutable {
        std::string room = RoomName();
        if (last_room == "rm_gold" && room == "rm_end") {
            ending->progress_after_gold = SaveSection(ReadSave("save_slot1.ini"))[kProgressKey];
            if (Control()) ending->most_progress = Get(Control(), hnl::maximum_progress_points).Real();
        }
        last_room = room;
        CObjectInstance* show = room == "rm_end" ? First(hnl::intro_manager) : nullptr;
        if (!show) return;
        if (credits.id < 0) {
            for (const AudioPlayRecord& play : Plays()) {
                if (play.sound != hnl::mus_credits.Index()) continue;
                credits.id = play.id;
                credits.start = step;
                credits.steps = play.loop ? HUGE_VAL
                                          : OggSeconds(SoundBytes(play.sound)) * Global(hnl::room_speed).Real();
            }
        }
        int at = int(Get(show, hnl::draw_index).Real());
        if (at < int(ending->slides.size()) || at >= int(std::size(kEndingSlides))) return;
        hnl::Frame frame(nullptr, nullptr);
        hnl::Value slide = Get(show, hnl::sprites)[at];
        std::string name = "(index " + slide.ToText() + ")";
        for (const char* known : kEndingSlides)
            if (hnl::Value(hnl::asset_get_index(known)) == slide) name = known;
        ending->slides.push_back(name);
        bool stopped = true;
        for (const AudioPlayRecord& play : Plays())
            if (play.id == credits.id) stopped = play.stopped;
        ending->music.push_back(credits.id >= 0 && !stopped && step - credits.start < credits.steps);
    };
}

void RouteBot::ExpectTheEnding(const Ending& ending, const std::string& start, bool music) {
    std::map<std::string, std::string> stored = SaveSection(start);
    ASSERT_TRUE(stored.count(kProgressKey)) << "the start save holds no " << kProgressKey;
    EXPECT_FALSE(Alike(stored[kProgressKey], "33")) << "the start save already holds the most progress";
    EXPECT_EQ(ending.most_progress, 33);
    EXPECT_TRUE(Alike(ending.progress_after_gold, "33"))
        << kProgressKey << " after rm_gold: " << ending.progress_after_gold;
    // (Written in the step that goes on to rm_end.)
    EXPECT_EQ(save_room_name_, "rm_end") << "the save was last written in step " << save_step_;
    std::map<std::string, std::string> saved = SaveSection(ReadSave("save_slot1.ini"));
    for (const auto& [key, value] : stored) {
        if (key == kProgressKey) continue;
        EXPECT_EQ(saved[key], value) << key << " changed in the save";
    }
    ASSERT_EQ(ending.slides.size(), std::size(kEndingSlides))
        << "slides shown: " << ::testing::PrintToString(ending.slides);
    for (size_t k = 0; k < ending.slides.size(); k++) {
        EXPECT_EQ(ending.slides[k], kEndingSlides[k]) << "slide " << k + 1;
        if (music) {
            EXPECT_TRUE(ending.music[k]) << "no credits music under slide " << k + 1;
        }
    }
    EXPECT_EQ(RoomName(), "menu") << "the game did not come back to the title";
}

std::string RouteBot::IdleToTheTitle(int linger) {
    for (int k = 0; k < 400 && RoomName() != "menu" && Running(); k++) Idle();
    if (RoomName() != "menu") return "the ending did not lead back to the title";
    for (int k = 0; k < linger; k++) Idle();
    return "";
}
