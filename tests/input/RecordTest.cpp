// The input recording: its byte layout, and a session recorded with
// -record and played back with -playback giving the same step states.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "InputTestSupport.h"

namespace {

// The process id keeps test runs that share a directory apart. An empty TMPDIR counts as unset and
// falls back to /tmp.
std::string TempFile(const char* name) {
    const char* dir = getenv("TMPDIR");
    return std::string(dir && dir[0] ? dir : "/tmp") + "/hollin_input_" + std::to_string(getpid()) + "_" + name;
}

// Binary mode keeps the bytes as written. A file that cannot be opened gives an empty vector,
// which the size assertion of the caller then reports.
std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {});
}

// Puts four bytes together with the lowest first, as the record stores them: 78 00 00 00 in hex is
// 120. The top byte is widened to uint32_t because shifting a value of 128 or more by 24 would not
// fit a signed int.
int32_t I32At(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                uint32_t{bytes[offset + 3]} << 24);
}

// The messages of step n of the scripted session. The first step of a run
// starts the incoming copy from the step state, so the session begins with
// an empty step.
void SessionStep(int n) {
    // Step n sends the messages of case n - 1, so step 0 and steps from 5 on fall into the default
    // and send nothing.
    switch (n - 1) {
        case 0:
            KeyMessage('W', true);
            Window_Proc(WINDOW_MSG_CHAR, 'w', 1);
            Window_Proc(WINDOW_MSG_MOUSEMOVE, 0, Point(120, 45));
            break;
        case 1:
            KeyMessage('W', true, true);
            Window_Proc(WINDOW_MSG_LBUTTONDOWN, MOUSE_FLAG_LBUTTON, Point(121, 46));
            Window_Proc(WINDOW_MSG_MOUSEMOVE, 0, Point(121, 46));
            break;
        case 2:
            KeyMessage('W', false);
            KeyMessage(16, true);  // Shift: 16 and its left code 160
            Window_Proc(WINDOW_MSG_MOUSEWHEEL, static_cast<uint64_t>(120) << 16, 0);
            Window_Proc(WINDOW_MSG_CHAR, 0x20AC, 1);
            break;
        case 3:
            Window_Proc(WINDOW_MSG_LBUTTONUP, 0, Point(121, 46));
            KeyMessage(16, true, true);  // Shift stays held to the end
            break;
        default: break;
    }
}

class Recording : public InputTest {
protected:
    void TearDown() override {
        // The base tear-down runs IO_Shutdown, so the input has let go of the recording before the
        // file is removed.
        InputTest::TearDown();
        std::remove(path.c_str());
    }
    std::string path = TempFile("session.rec");
};

TEST_F(Recording, RecordsHaveTheDesignedLayout) {
    IO_RecordFlag = true;
    IO_SetInputFileName(path.c_str());
    // The fixture has already run IO_Init without recording. It has to run again after the flag
    // and the file name are set, because that is when the recording starts.
    IO_Init();
    ASSERT_TRUE(IO_IsRecording());
    for (int n = 0; n < 5; n++) {
        SessionStep(n);
        IO_StartStep();
    }
    IO_Shutdown();
    std::vector<uint8_t> bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 5u * IO_RECORD_SIZE) << "no header, one record per step";

    // Record 0 belongs to the empty first step, so step0 is the second record and holds the
    // messages of case 0. The messages of case 3 are in record 4.
    const size_t step0 = IO_RECORD_SIZE, step1 = 2 * IO_RECORD_SIZE, step2 = 3 * IO_RECORD_SIZE;
    EXPECT_EQ(bytes[step0 + 0], 'w') << "last character";
    EXPECT_EQ(bytes[step0 + 2], 'w') << "keyboard string, UTF-16";
    EXPECT_EQ(bytes[step0 + 3], 0);
    EXPECT_EQ(I32At(bytes, step0 + 2052), 'W') << "last key";
    EXPECT_EQ(I32At(bytes, step0 + 2056), 'W') << "current key";
    // Three tables of 256 bytes follow one another here: down at 2060, released at 2316, pressed
    // at 2572. They end at 2828, where the mouse fields begin. Released stands before pressed,
    // unlike in the flag triples of the state tests.
    EXPECT_EQ(bytes[step0 + 2060 + 'W'], 1) << "down";
    EXPECT_EQ(bytes[step0 + 2572 + 'W'], 1) << "pressed";
    EXPECT_EQ(bytes[step1 + 2572 + 'W'], 0) << "not pressed again";
    EXPECT_EQ(bytes[step2 + 2316 + 'W'], 1) << "released";
    EXPECT_EQ(bytes[step2 + 2060 + 160], 1) << "left Shift";
    // Five last buttons of four bytes lead to 2848, and five current buttons to 2868. Then come 15
    // bytes each (five devices, three buttons) for down, released at 2883 and pressed at 2898,
    // then five for wheel up at 2913 and five for wheel down at 2918.
    EXPECT_EQ(I32At(bytes, step1 + 2828), 1) << "last button of device 0";
    EXPECT_EQ(I32At(bytes, step1 + 2848), 1) << "current button";
    EXPECT_EQ(bytes[step1 + 2868], 1) << "button down";
    EXPECT_EQ(bytes[step1 + 2898], 1) << "button pressed";
    EXPECT_EQ(bytes[4 * IO_RECORD_SIZE + 2883], 1) << "button released";
    EXPECT_EQ(bytes[step2 + 2913], 1) << "wheel up";
    EXPECT_EQ(bytes[step2 + 2918], 0) << "wheel down";
    // The string starts at offset 2 with two bytes a character, so its second character is at 2 +
    // 2 = 4, low byte first.
    EXPECT_EQ(bytes[step2 + 4], 0xAC) << "the second character, 0x20AC";
    EXPECT_EQ(bytes[step2 + 5], 0x20);
    EXPECT_EQ(I32At(bytes, step0 + 2931), 120) << "window mouse x";
    EXPECT_EQ(I32At(bytes, step0 + 2935), 45) << "window mouse y";
    EXPECT_EQ(I32At(bytes, step1 + 2931), 121);
}

TEST_F(Recording, PlaybackGivesTheRecordedSteps) {
    IO_RecordFlag = true;
    IO_SetInputFileName(path.c_str());
    IO_Init();
    std::vector<std::vector<uint8_t>> recorded;
    for (int n = 0; n < 6; n++) {
        SessionStep(n);
        IO_StartStep();
        uint8_t record[IO_RECORD_SIZE];
        // Recording and playback are compared through the same encoder, so the comparison covers
        // the whole of what a record holds.
        IO_EncodeRecord(InputState, record);
        recorded.emplace_back(record, record + IO_RECORD_SIZE);
    }
    IO_Shutdown();

    // The played-back run gets no messages of its own, and those that come
    // (the player touching the keyboard) change nothing.
    Reset();
    // The flags are set after Reset, which turns them off, and before IO_Init, which acts on them.
    IO_PlaybackFlag = true;
    IO_RecordFlag = true;  // playback wins
    IO_SetInputFileName(path.c_str());
    IO_Init();
    ASSERT_TRUE(IO_IsPlayingBack());
    EXPECT_FALSE(IO_IsRecording());
    for (int n = 0; n < 6; n++) {
        // A live key that got through would set the byte at 2060 + 'Q' and break the comparison
        // with the recorded step.
        KeyMessage('Q', true);
        IO_StartStep();
        uint8_t record[IO_RECORD_SIZE];
        IO_EncodeRecord(InputState, record);
        EXPECT_EQ(std::vector<uint8_t>(record, record + IO_RECORD_SIZE), recorded[n]) << "step " << n;
        EXPECT_EQ(IO_MouseWindowX(0), InputState.windowMouseX);
    }

    // Past the end of the file the held keys stay down and nothing is pressed.
    KeyMessage(16, true);
    IO_StartStep();
    EXPECT_TRUE(IO_KeyDown(16)) << "Shift was held when the recording ended";
    EXPECT_FALSE(Keyboard_CheckPressed(1));
    EXPECT_FALSE(IO_WheelUp(0));
}

TEST_F(Recording, CutOffRecordIsNotApplied) {
    // The second record stops after 2500 bytes, which is far enough to hold the down flag of Y at
    // 2060 + 89 = 2149. Applying the part that was read would therefore show Y as down.
    std::vector<uint8_t> bytes(IO_RECORD_SIZE + 2500, 0);
    bytes[2060 + 'Z'] = 1;                 // first record: Z down
    bytes[IO_RECORD_SIZE + 2060 + 'Y'] = 1;  // a partial second one
    {
        std::ofstream file(path, std::ios::binary);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    IO_PlaybackFlag = true;
    IO_SetInputFileName(path.c_str());
    IO_Init();
    IO_StartStep();
    EXPECT_TRUE(IO_KeyDown('Z'));
    IO_StartStep();
    // Z is still down because the state of the last complete record is kept.
    EXPECT_TRUE(IO_KeyDown('Z'));
    EXPECT_FALSE(IO_KeyDown('Y'));
}

TEST_F(Recording, UnopenableFileMeansNoRecording) {
    IO_PlaybackFlag = true;
    IO_SetInputFileName("/nonexistent/directory/input.rec");
    IO_Init();
    EXPECT_FALSE(IO_IsPlayingBack());
    // This empty step is the first of the run, so the message for A is sent after it.
    IO_StartStep();
    KeyMessage('A', true);
    IO_StartStep();
    EXPECT_TRUE(IO_KeyDown('A')) << "the live input is used";
}

}  // namespace
