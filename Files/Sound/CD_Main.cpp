/*
 * Controls the disc by sending text commands and reading the replies from one shared buffer. Every
 * send overwrites that buffer, so a query sends its own command last and reads the answer at once;
 * the presence check sends commands too and therefore comes first. What a position or length means
 * depends on the time format set on the device, so the operations choose it before they ask. With
 * shared text and device state, two operations must not overlap.
 */
#include "Files/Sound/CD_Main.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Linux/MCI_CommandM.h"

namespace {

// The answer buffer all the operations share: an answer has at most 19
// characters. A failing command is not reported; the answer is then empty.
constexpr size_t ANSWER_SIZE = 20;
char answer[ANSWER_SIZE] = "";
// The buffer of the commands that carry numbers.
constexpr size_t COMMAND_SIZE = 256;

void Send(const char* command) { MCI_SendString(command, answer, ANSWER_SIZE, nullptr, 0); }

// The leading decimal number of a text (after blanks and a sign); 0 when
// there is none.
int32_t Number(const char* text) {
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f') text++;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+') text++;
    int64_t value = 0;
    while (std::isdigit(static_cast<unsigned char>(*text))) {
        value = value * 10 + (*text++ - '0');
        // Clamping at each digit also keeps the 64-bit value from overflowing on a very long
        // number. A large negative number ends at -2147483647.
        if (value > INT32_MAX) value = INT32_MAX;  // past the range, the end of it
    }
    return static_cast<int32_t>(negative ? -value : value);
}

// The number formed by two characters of the answer from `at` on.
int32_t Field(size_t at) {
    // The copy ends the text after two characters, so Number cannot run on into the next field:
    // "03:01:25:00" read at 0 gives 3.
    char two[3] = {answer[at], answer[at + 1], '\0'};
    return Number(two);
}

bool AnswerIs(const char* text) { return std::strcmp(answer, text) == 0; }

void SendNumber(const char* format, int32_t a) {
    char command[COMMAND_SIZE];
    std::snprintf(command, COMMAND_SIZE, format, a);
    Send(command);
}

}  // namespace

void CD_Init() {
    Send("close cdaudio");
    Send("open cdaudio");
}

bool CD_Present() {
    Send("open cdaudio");
    Send("status cdaudio media present");
    return AnswerIs("true");
}

int32_t CD_Number() {
    Send("open cdaudio");
    // Must precede the query, because CD_Present leaves its own answer in the buffer.
    if (!CD_Present()) return 0;
    Send("status cdaudio number of tracks");
    return Number(answer);
}

bool CD_Playing() {
    Send("open cdaudio");
    if (!CD_Present()) return false;
    Send("status cdaudio mode");
    return AnswerIs("playing");
}

bool CD_Paused() {
    Send("open cdaudio");
    if (!CD_Present()) return false;
    Send("status cdaudio mode");
    // A disc that is merely stopped counts as paused too, so this is not a sign that CD_Resume
    // will continue from a pause.
    return AnswerIs("paused") || AnswerIs("stopped");
}

int32_t CD_Track() {
    Send("open cdaudio");
    Send("set cdaudio time format tmsf wait");
    if (!CD_Present()) return 0;
    Send("status cdaudio position");
    // In the track format the position begins with the track number.
    return Field(0);
}

int32_t CD_Length() {
    Send("open cdaudio");
    Send("set cdaudio time format ms wait");
    int32_t length = 0;
    if (CD_Present()) {
        Send("status cdaudio length wait");
        length = Number(answer);
    }
    // Stands outside the test so that the format is restored even when there is no disc.
    Send("set cdaudio time format tmsf wait");
    return length;
}

int32_t CD_TrackLength(int32_t track) {
    Send("open cdaudio");
    // Tested before the format is switched, so this early return has nothing to restore. Without a
    // disc CD_Number is 0 and every track is refused.
    if (track < 1 || track > CD_Number()) return 0;
    Send("set cdaudio time format milliseconds wait");
    int32_t length = 0;
    if (CD_Present()) {
        SendNumber("status cdaudio length track %d", track);
        length = Number(answer);
    }
    Send("set cdaudio time format tmsf wait");
    return length;
}

int32_t CD_Position() {
    Send("open cdaudio");
    Send("set cdaudio time format milliseconds wait");
    int32_t position = 0;
    if (CD_Present()) {
        Send("status cdaudio position");
        position = Number(answer);
    }
    Send("set cdaudio time format tmsf wait");
    return position;
}

int32_t CD_TrackPosition() {
    Send("open cdaudio");
    Send("set cdaudio time format tmsf wait");
    if (!CD_Present()) return 0;
    Send("status cdaudio position");
    // tt:mm:ss:ff: the minutes at 3 and 4, the seconds at 6 and 7.
    size_t length = std::strlen(answer);
    // The length tests keep a short answer from being read past its end. "02:01:30:00" gives 1
    // minute and 30 seconds, so 90000; the frames are dropped.
    int32_t minutes = length > 4 ? Field(3) : 0;
    int32_t seconds = length > 7 ? Field(6) : 0;
    return (seconds + 60 * minutes) * 1000;
}

void CD_Play(int32_t first_track, int32_t last_track) {
    if (!CD_Present()) return;
    Send("set cdaudio time format tmsf wait");
    if (last_track < first_track) return;
    if (first_track < 1) first_track = 1;
    char command[COMMAND_SIZE];
    // The end is named as the start of the following track: tracks 2 to 3 of a disc of 5 become
    // "from 2 to 4". After the last track there is none to name, so the "to" is left out.
    if (last_track >= CD_Number())
        std::snprintf(command, COMMAND_SIZE, "play cdaudio from %d", first_track);
    else
        std::snprintf(command, COMMAND_SIZE, "play cdaudio from %d to %d", first_track, last_track + 1);
    Send(command);
}

void CD_Stop() {
    if (CD_Present()) Send("stop cdaudio");
}

void CD_Pause() {
    if (CD_Present()) Send("pause cdaudio");
}

void CD_Resume() {
    if (CD_Present()) Send("play cdaudio");
}

void CD_SetPosition(int32_t milliseconds) {
    if (!CD_Present()) return;
    Send("set cdaudio time format milliseconds wait");
    // Playing from the new place keeps a playing disc going, while a seek moves a silent one
    // without starting it. CD_Playing leaves the time format alone, so the number is still taken
    // as milliseconds.
    if (CD_Playing()) SendNumber("play cdaudio from %d", milliseconds);
    else SendNumber("seek cdaudio to %d", milliseconds);
    Send("set cdaudio time format tmsf");
}

void CD_SetTrackPosition(int32_t milliseconds) {
    if (!CD_Present()) return;
    if (CD_Track() <= 0) return;
    // Only whole seconds survive: 95500 gives 1 minute and 35 seconds, and in track 4 the text
    // becomes "4:1:35".
    int32_t minutes = milliseconds / 60000;
    int32_t seconds = (milliseconds - minutes * 60000) / 1000;
    char time[COMMAND_SIZE];
    std::snprintf(time, COMMAND_SIZE, "%d:%d:%d", CD_Track(), minutes, seconds);
    Send("set cdaudio time format tmsf wait");
    char command[COMMAND_SIZE];
    std::snprintf(command, COMMAND_SIZE, CD_Playing() ? "play cdaudio from %s" : "seek cdaudio to %s", time);
    Send(command);
    Send("set cdaudio time format tmsf");
}

void CD_OpenDoor() {
    Send("open cdaudio");
    Send("set cdaudio door open");
}

void CD_CloseDoor() {
    Send("open cdaudio");
    Send("set cdaudio door closed");
}

std::string MCI_Command(const char* command) {
    char reply[256] = "";
    // A reply buffer of its own keeps script commands from disturbing the shared answer. Null is
    // sent as an empty command.
    MCI_SendString(command ? command : "", reply, sizeof reply, nullptr, 0);
    return reply;
}
