// The Ogg Vorbis player of the audio system: whole images decoded into one
// buffer when the game is prepared, and sounds decoded while they play
// (held compressed in memory, or streamed from a file of the bundle).
//
// Playing sounds are decoded on at most four streaming units, each a thread
// of its own. Unit u serves the sources u, u + 4, u + 8, ... of the source
// pool, one channel per source; it starts on the first command for one of
// its sources and makes one pass about every 16 ms. The main thread and a
// unit meet only in the unit's command words, requested sounds, playing
// flags, error text and quit flag, under the unit's mutex; a channel's
// decoder and buffers belong to its streaming thread alone.
#pragma once

#include <AL/al.h>
#include <tremor/ivorbisfile.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "Linux/ThreadM.h"

struct CAudioSound;
struct CAudioVoice;

constexpr int32_t OGG_UNIT_COUNT = 4;
constexpr int32_t OGG_DECODE_BUFFER_SIZE = 32768;
constexpr size_t OGG_ERROR_TEXT_LIMIT = 2047;  // characters kept, besides the terminator
constexpr int32_t OGG_PASS_MILLISECONDS = 16;

enum OggChannelState : int32_t {
    OGG_CLOSED = 0,
    OGG_PLAYING_ONCE = 1,
    OGG_PLAYING_LOOP = 2,
    OGG_DRAINING = 3,  // the stream has ended; the last buffers play out
};

enum OggCommand : int32_t {
    OGG_COMMAND_NONE = 0,
    OGG_COMMAND_PLAY = 1,
    OGG_COMMAND_PLAY_LOOP = 3,  // bit 1: loop
    OGG_COMMAND_STOP = 8,
};

// One source's channel on its streaming unit.
struct SOggChannel {
    OggVorbis_File file{};
    vorbis_info* info = nullptr;
    ALuint buffers[2] = {0, 0};
    bool buffersMade = false;
    ALuint source = 0;
    int32_t sourceIndex = -1;
    CAudioSound* sound = nullptr;  // the sound being played; the memory callbacks' data source
    uint64_t readPosition = 0;
    int32_t state = OGG_CLOSED;
    // Shared with the main thread, under the unit's mutex:
    bool playing = false;
    int32_t command = OGG_COMMAND_NONE;
    CAudioSound* requested = nullptr;
};

// A streaming unit.
class COggThread {
public:
    COggThread() = default;
    COggThread(const COggThread&) = delete;
    COggThread& operator=(const COggThread&) = delete;
    ~COggThread() { Stop(); }

    // Main thread. Each takes the unit's mutex while it touches the channel.
    void PlaySound(int32_t channel, CAudioSound* sound, bool loop);
    void StopSound(int32_t channel);
    // Makes the channels (channel k serves source unit + k × unit count of
    // `sources`), their buffers, the mutex and the thread. False, with
    // "Error %d creating ogg thread\n", when the thread cannot be made; the
    // unit then stays not started.
    bool Start(int32_t unit_index, int32_t unit_count, int32_t channel_count, const std::vector<ALuint>& sources);
    // Sets the quit flag, waits for the thread and frees the unit.
    void Stop();
    // Prints what the thread logged ("(%d): " and the text) and empties it.
    void FlushErrors();
    // Appends a message (at most 255 characters) to the error text, as far
    // as it fits in 2,047 characters. Any thread.
    void LogError(const char* format, ...) __attribute__((format(printf, 2, 3)));

    bool started = false;
    int32_t unitIndex = 0;
    CMutex mutex;
    std::vector<SOggChannel> channels;

    // Read by tests: the error text waiting to be printed.
    std::string PendingErrors();
    // Counted by the thread, read by tests: the passes it has made (each
    // one followed by its wait) and the buffers it has filled.
    std::atomic<int64_t> passCount{0};
    std::atomic<int64_t> fillCount{0};

private:
    static uint32_t ThreadProc(CThread* thread);
    void Run();
    void Free();
    void CloseChannel(SOggChannel& channel);
    void EndPlaying(SOggChannel& channel);
    void StartChannel(SOggChannel& channel, bool loop);
    void UpdateChannel(SOggChannel& channel, bool loop);
    int32_t FillBuffer(SOggChannel& channel, ALuint buffer, bool loop);

    CThread thread_;
    bool quit_ = false;
    bool errorFlag_ = false;
    std::string errorText_;
    std::vector<int32_t> commandCopies_;
    std::vector<char> decodeBuffer_;
};

class COggAudio {
public:
    // Makes the units (not started) for a pool of `channel_count` sources.
    void Init(int32_t unit_count, int32_t channel_count, int32_t music_source_index,
              const std::vector<ALuint>& sources);
    // Ends every streaming thread and frees the units.
    void Shutdown();
    // The unit and channel that serve a source; starts the unit on first use.
    // False when the source is outside the pool or its unit cannot start.
    bool GetUnit(int32_t source_index, COggThread** unit, int32_t* channel);
    // False (with a message) for a streamed sound whose file was not found
    // or a source that no unit can serve.
    bool PlaySound(int32_t source_index, CAudioSound* sound, bool loop);
    void StopSound(int32_t source_index);
    void PauseSound(int32_t source_index);
    void ResumeSound(int32_t source_index);
    // Once a frame: prints what the units logged and resets every active Ogg
    // voice whose channel has stopped playing.
    void Tick(std::vector<CAudioVoice*>& voices, CAudioVoice* music);
    // Decodes a whole compressed image into one buffer; 0 on failure.
    ALuint DecompressOgg(CAudioSound* sound);
    double GetSoundLength(CAudioSound*) { return 0.0; }

    int32_t unitCount = 0;
    int32_t channelTotal = 0;
    int32_t musicSourceIndex = -1;
    SOggChannel* musicChannel = nullptr;
    COggThread* musicUnit = nullptr;
    std::vector<COggThread*> units;

private:
    std::vector<ALuint> sources_;
};

extern COggAudio Ogg_Player;

// The memory data source of compressed images (exposed for tests): reads,
// seeks and tells over the channel's sound's compressed data.
extern const ov_callbacks OGG_MEMORY_CALLBACKS;
