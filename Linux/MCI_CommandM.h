// The media-command layer: the small command language the runner speaks to
// its media devices (music files and the audio CD), answered here.
//
// Devices: MP3 files opened under an alias of the caller's choice
//   open "<file>" type mpegvideo alias <name>
//   set <name> time format milliseconds | set <name> seek exactly on
//   play <name> [repeat], pause <name>, resume <name>, stop <name>,
//   seek <name> to start, close <name>
//   status <name> mode            ("playing", "paused" or "stopped")
//   setaudio <name> volume to <n> (0 to 1000)
// and the audio CD, "cdaudio", whose commands go to the CD device as they
// stand. The built-in CD device reports no disc ("status cdaudio media
// present" answers "false"); a test installs its own to see the commands.
//
// Keywords and names are compared without regard to case; "wait" and
// "notify" at the end of a command are accepted and change nothing (every
// command finishes before it returns). Anything else answers the empty text
// and does nothing. MP3 files are decoded with libmpg123 and each plays on
// an OpenAL source of its own; with no OpenAL context they cannot be opened.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Sends one command. The answer (cut to answer_size - 1 characters) goes
// into `answer`, which is always emptied first; on failure the reason goes
// into `error_text` (also cut to its size) and the result is a non-zero
// error code. Either buffer may be null with a size of 0.
uint32_t MCI_SendString(const char* command, char* answer, size_t answer_size, char* error_text,
                        size_t error_size);

// A device that takes the commands sent to one device name.
class IMediaDevice {
public:
    virtual ~IMediaDevice() = default;
    // The whole command as it was sent; false on failure, with a reason.
    virtual bool Command(const std::string& command, std::string* answer, std::string* error) = 0;
};

// Puts a device in place of the built-in CD device (which reports no disc);
// null puts the built-in one back. The caller keeps the device alive while
// it is installed.
void MCI_InstallCDDevice(IMediaDevice* device);

// Every command sent from now on is appended to the list, as it was sent;
// null stops the record (for tests).
void MCI_SetCommandLog(std::vector<std::string>* log);

// Closes every open alias (stops its sound and frees its source and
// samples). Called before the OpenAL context goes away.
void MCI_CloseAll();
// The number of open aliases.
int32_t MCI_OpenCount();
// The OpenAL source an alias plays on, or 0 (for tests).
uint32_t MCI_AliasSource(const char* alias);
