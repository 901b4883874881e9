/*
 * Turns music calls into text commands for the media-command layer, with one counter that names
 * the current alias. Playing opens a file, sets it up and starts it; pausing, stopping and volume
 * changes then address that alias by its number. Commands are built in fixed buffers, and a step
 * that fails leaves its reason in a shared error text, which the printed message takes.
 */
#include "Files/Sound/Sound_MP3.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "Files/Base/Console_Class.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Linux/MCI_CommandM.h"

namespace {

constexpr size_t TEXT_SIZE = 1024;

// Zero means that no alias is current.
int32_t alias_counter = 0;
char error_text[TEXT_SIZE] = "";

// Formats a command into its 1,024-byte buffer; a command that does not fit
// is refused whole, never cut.
bool Format(char (&command)[TEXT_SIZE], const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    int n = std::vsnprintf(command, TEXT_SIZE, format, arguments);
    va_end(arguments);
    // The result is the length the whole text needs without its closing zero: 1,023 characters
    // fit, 1,024 do not.
    if (n >= 0 && static_cast<size_t>(n) < TEXT_SIZE) return true;
    std::snprintf(error_text, TEXT_SIZE, "The command is longer than %zu characters.", TEXT_SIZE - 1);
    return false;
}

bool Send(const char* command, char* answer = nullptr, size_t answer_size = 0) {
    return MCI_SendString(command, answer, answer_size, error_text, TEXT_SIZE) == 0;
}

// Sends the command for the current alias; false (after the message, which
// takes the error text last) when it fails.
bool SendForAlias(const char* format, const char* message) {
    char command[TEXT_SIZE];
    // The format must hold one %d for the counter, and the message one %s for the error text.
    if (Format(command, format, alias_counter) && Send(command)) return true;
    Console_Debug->Output(message, error_text);
    return false;
}

// "status MediaFile<n> mode" into an emptied answer.
bool Mode(char (&answer)[TEXT_SIZE]) {
    // The callers below ignore the result: after a failure the empty answer matches no mode, so it
    // reads as not playing.
    std::memset(answer, 0, TEXT_SIZE);
    char command[TEXT_SIZE];
    if (Format(command, "status MediaFile%d mode", alias_counter) && Send(command, answer, TEXT_SIZE)) return true;
    Console_Debug->Output("error getting mp3 status - %s\n", error_text);
    return false;
}

}  // namespace

void MP3_Init() {}

void MP3_Shutdown() {
    MP3_Stop();
    // Finished files keep their aliases open until now.
    MCI_CloseAll();
    alias_counter = 0;
}

void MP3_Startup() {}

void MP3_Tick() {}

void MP3_Play(const char* path, bool loop) {
    if (!path) path = "";
    // Counted up before the open, so a play right after a finished file does not ask for the alias
    // that file still holds.
    alias_counter++;
    char command[TEXT_SIZE];
    // Each step is sent only if it was formatted, and the first failure ends the play with the
    // later steps unsent.
    if (!Format(command, "open \"%s\" type mpegvideo alias MediaFile%d", path, alias_counter) || !Send(command)) {
        Console_Debug->Output("error opening mp3 file %s - %s\n", path, error_text);
        return;
    }
    if (!Format(command, "set MediaFile%d time format milliseconds", alias_counter) || !Send(command)) {
        Console_Debug->Output("error opening set file time format for %s - %s\n", path, error_text);
        return;
    }
    if (!Format(command, "set MediaFile%d seek exactly on", alias_counter) || !Send(command)) {
        Console_Debug->Output("error opening set file seek exactly for %s - %s\n", path, error_text);
        return;
    }
    if (!Format(command, loop ? "play MediaFile%d repeat" : "play MediaFile%d", alias_counter) || !Send(command)) {
        Console_Debug->Output("error playing file for %s - %s\n", path, error_text);
        return;
    }
    // The new alias takes the music volume reached so far, so a level set earlier carries over to
    // the next file.
    MP3_SetVolume(SoundHardware_MusicVolume());
}

void MP3_Stop() {
    // The counter is tested first, so no status is asked for when nothing was opened. A finished
    // file is neither playing nor paused and is left open with its number.
    if (alias_counter <= 0 || !MP3_IsActive()) return;
    SendForAlias("seek MediaFile%d to start", "error stopping mp3 file seeking - %s\n");
    SendForAlias("stop MediaFile%d", "error stopping mp3 - %s\n");
    SendForAlias("close MediaFile%d", "error closing mp3 - %s\n");
    alias_counter = 0;
}

void MP3_Pause() { SendForAlias("pause MediaFile%d", "error pausing mp3 file - %s\n"); }

void MP3_Resume() { SendForAlias("resume MediaFile%d", "error resuming mp3 file - %s\n"); }

bool MP3_IsActive() {
    char answer[TEXT_SIZE];
    Mode(answer);
    return std::strcmp(answer, "playing") == 0 || std::strcmp(answer, "paused") == 0;
}

bool MP3_IsPlaying() {
    char answer[TEXT_SIZE];
    Mode(answer);
    return std::strcmp(answer, "playing") == 0;
}

void MP3_SetVolume(double volume) {
    if (alias_counter <= 0) return;
    // The music's fade is not clamped; a volume past the range of the
    // number sent is sent as the end of the range.
    double scaled = std::clamp(volume * 1000.0, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
    // The scale is thousandths: 0.25 is sent as 250. NaN passes through the clamp and has no
    // defined integer value, so it is sent as 0.
    int volume_1000 = std::isnan(scaled) ? 0 : static_cast<int>(scaled);
    char command[TEXT_SIZE];
    if (!Format(command, "setaudio MediaFile%d volume to %d", alias_counter, volume_1000) || !Send(command))
        Console_Debug->Output("error setting mp3 volume to %g(%d) - %s\n", volume, volume_1000, error_text);
}

int32_t MP3_AliasCounter() { return alias_counter; }
