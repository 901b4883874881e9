// Audio CDs: the command sequences each operation sends to the cdaudio
// device, seen through a recording device that holds a disc, and the
// built-in device's answers without one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Sound/CD_Main.h"
#include "Linux/MCI_CommandM.h"

namespace {

// A drive with a disc of ten tracks: it records every command and answers
// the queries from its fields.
class RecordingCD : public IMediaDevice {
public:
    bool Command(const std::string& command, std::string* answer, std::string* error) override {
        sent.push_back(command);
        if (command == "status cdaudio media present") *answer = disc ? "true" : "false";
        else if (command == "status cdaudio number of tracks") *answer = "10";
        else if (command == "status cdaudio mode") *answer = mode;
        else if (command == "status cdaudio position") *answer = position;
        else if (command == "status cdaudio length wait") *answer = "2400000";
        else if (command == "status cdaudio length track 3") *answer = "185000";
        else if (command.rfind("bad", 0) == 0) {
            *error = "no";
            return false;
        }
        return true;
    }
    std::vector<std::string> sent;
    bool disc = true;
    std::string mode = "stopped";
    std::string position = "04:02:05:10";
};

class CDAudioTest : public testing::Test {
protected:
    void SetUp() override { MCI_InstallCDDevice(&cd_); }
    void TearDown() override { MCI_InstallCDDevice(nullptr); }
    // The commands an operation sent.
    template <typename Operation>
    std::vector<std::string> Sent(Operation operation) {
        cd_.sent.clear();
        operation();
        return cd_.sent;
    }
    RecordingCD cd_;
};

const std::string OPEN = "open cdaudio", PRESENT = "status cdaudio media present",
                  TRACKS = "status cdaudio number of tracks", TMSF = "set cdaudio time format tmsf wait";

TEST_F(CDAudioTest, PlayingARangeOfTracks) {
    struct Case {
        int first, last;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {0, 2, {OPEN, PRESENT, TMSF, OPEN, OPEN, PRESENT, TRACKS, "play cdaudio from 1 to 3"}},
        {3, 12, {OPEN, PRESENT, TMSF, OPEN, OPEN, PRESENT, TRACKS, "play cdaudio from 3"}},
        {5, 4, {OPEN, PRESENT, TMSF}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sent([&] { CD_Play(c.first, c.last); }), c.sent) << c.first << " to " << c.last;
}

TEST_F(CDAudioTest, QueriesReadTheAnswers) {
    EXPECT_TRUE(CD_Present());
    EXPECT_EQ(CD_Number(), 10);
    EXPECT_TRUE(CD_Paused());  // a stopped disc counts as paused
    EXPECT_FALSE(CD_Playing());
    EXPECT_EQ(CD_Track(), 4);
    EXPECT_EQ(CD_TrackPosition(), 125000);  // 2 minutes 5 seconds into the track
    cd_.position = "4:2";  // too short for the seconds
    EXPECT_EQ(CD_TrackPosition(), 0);
    cd_.position = "04:02:0";
    EXPECT_EQ(CD_TrackPosition(), 120000);
    EXPECT_EQ(Sent([] { EXPECT_EQ(CD_Length(), 2400000); }),
              (std::vector<std::string>{OPEN, "set cdaudio time format ms wait", OPEN, PRESENT,
                                        "status cdaudio length wait", TMSF}));
    EXPECT_EQ(CD_TrackLength(3), 185000);
    // A track past the last gives 0 without switching the time format.
    EXPECT_EQ(Sent([] { EXPECT_EQ(CD_TrackLength(11), 0); }),
              (std::vector<std::string>{OPEN, OPEN, OPEN, PRESENT, TRACKS}));
}

TEST_F(CDAudioTest, SettingAPositionInsideTheTrack) {
    cd_.mode = "playing";
    std::vector<std::string> sent = Sent([] { CD_SetTrackPosition(125500); });
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2], "play cdaudio from 4:2:5");
    EXPECT_EQ(sent.back(), "set cdaudio time format tmsf");
    cd_.mode = "paused";
    sent = Sent([] { CD_SetPosition(90000); });
    EXPECT_EQ(sent[sent.size() - 2], "seek cdaudio to 90000");
}

TEST_F(CDAudioTest, WithoutADiscNothingPlays) {
    cd_.disc = false;
    std::vector<std::string> sent = Sent([] {
        EXPECT_EQ(CD_Number(), 0);
        EXPECT_EQ(CD_Length(), 0);
        EXPECT_EQ(CD_TrackPosition(), 0);
        CD_Play(1, 3);
        CD_Stop();
        CD_Resume();
        CD_SetPosition(1000);
        CD_SetTrackPosition(1000);
    });
    for (const std::string& command : sent) {
        EXPECT_EQ(command.find("play"), std::string::npos) << command;
        EXPECT_EQ(command.find("stop"), std::string::npos) << command;
        EXPECT_EQ(command.find("seek"), std::string::npos) << command;
    }
    // The built-in device has no disc either, and MCI_command reaches it.
    MCI_InstallCDDevice(nullptr);
    EXPECT_FALSE(CD_Present());
    EXPECT_EQ(MCI_Command("status cdaudio media present"), "false");
    EXPECT_EQ(MCI_Command("status cdaudio number of tracks"), "");
}

}  // namespace
