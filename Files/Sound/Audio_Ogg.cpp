/*
 * Decodes Ogg Vorbis sounds into OpenAL buffers, either whole in one call or piece by piece on
 * streaming threads while they play. A play request passes from the player to the unit and channel
 * that serve the source, and waits there as a command word until the unit's next pass. That pass
 * copies the commands under the mutex, then opens, refills or closes channels without holding it.
 * The end of a sound travels back through the channel's playing flag, which the per-frame tick
 * reads to reset the voice. The player must be initialised with its source list before any play,
 * and its shutdown joins the threads before their channels are freed.
 */
#include "Files/Sound/Audio_Ogg.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

#include "Files/Base/Console_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Linux/SystemM.h"

COggAudio Ogg_Player;

namespace {

// ---- The memory data source --------------------------------------------------

size_t MemoryRead(void* buffer, size_t size, size_t count, void* source) {
    // The data source is the channel itself, so the decoder reads whatever sound the channel names
    // at that moment. Null sounds, missing data and a position at the end all read as 0 bytes,
    // which the decoder takes as end of file.
    SOggChannel* channel = static_cast<SOggChannel*>(source);
    const CAudioSound* sound = channel->sound;
    if (!sound || !sound->compressedData || channel->readPosition >= sound->compressedSize) return 0;
    uint64_t left = sound->compressedSize - channel->readPosition;
    uint64_t wanted = static_cast<uint64_t>(size) * count;
    // The request is cut to what is left: with a 100-byte image at position 90, a request for 64
    // bytes copies 10, and the next one returns 0. The byte count serves as the item count because
    // the Vorbis library reads items of size 1.
    uint64_t bytes = wanted < left ? wanted : left;
    std::memcpy(buffer, sound->compressedData + channel->readPosition, bytes);
    channel->readPosition += bytes;
    return bytes;
}

// A seek before the start fails and leaves the position as it was; one past
// the end stops at the end and fails.
int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    SOggChannel* channel = static_cast<SOggChannel*>(source);
    int64_t size = channel->sound ? channel->sound->compressedSize : 0;
    int64_t position;
    switch (whence) {
        case SEEK_SET: position = offset; break;
        // With a 100-byte image at position 90, an offset of 20 gives 110, so the position becomes
        // 100 and the call returns -1; an offset of -95 gives -5 and the position stays 90.
        case SEEK_CUR: position = static_cast<int64_t>(channel->readPosition) + offset; break;
        case SEEK_END: position = size + offset; break;
        default: return -1;
    }
    if (position < 0) return -1;
    if (position > size) {
        channel->readPosition = static_cast<uint64_t>(size);
        return -1;
    }
    channel->readPosition = static_cast<uint64_t>(position);
    return 0;
}

// The image belongs to the sound, not to the decoder, so ov_clear has nothing to release here. It
// also means a channel can be closed after its sound pointer has already moved on to the next
// sound.
int MemoryClose(void*) { return 0; }

long MemoryTell(void* source) { return static_cast<long>(static_cast<SOggChannel*>(source)->readPosition); }

int64_t NowMicroseconds() { return System_ClockMicros(); }

}  // namespace

// With both seek and tell present the library treats the image as seekable, which the total length
// in DecompressOgg and the rewind in FillBuffer depend on.
const ov_callbacks OGG_MEMORY_CALLBACKS = {MemoryRead, MemorySeek, MemoryClose, MemoryTell};

// ---- A streaming unit: main-thread side ------------------------------------------

void COggThread::PlaySound(int32_t channel, CAudioSound* sound, bool loop) {
    Mutex_Lock(&mutex);
    SOggChannel& c = channels[channel];
    c.command = loop ? OGG_COMMAND_PLAY_LOOP : OGG_COMMAND_PLAY;
    c.requested = sound;
    // Set here rather than by the thread: otherwise COggAudio::Tick could see a false flag before
    // the next pass and reset a voice that is only waiting to start.
    c.playing = true;
    Mutex_Unlock(&mutex);
}

void COggThread::StopSound(int32_t channel) {
    Mutex_Lock(&mutex);
    channels[channel].command = OGG_COMMAND_STOP;
    channels[channel].playing = false;
    Mutex_Unlock(&mutex);
}

bool COggThread::Start(int32_t unit_index, int32_t unit_count, int32_t channel_count,
                       const std::vector<ALuint>& sources) {
    // The list keeps its size until Free, so references and the player's musicChannel pointer into
    // it stay valid while the unit runs. It is filled before the thread starts, as are the decode
    // buffer and command copies.
    channels.assign(channel_count, SOggChannel{});
    quit_ = false;
    errorFlag_ = false;
    errorText_.clear();
    unitIndex = unit_index;
    decodeBuffer_.assign(OGG_DECODE_BUFFER_SIZE, 0);
    for (int32_t k = 0; k < channel_count; k++) {
        SOggChannel& channel = channels[k];
        // With 4 units and 10 sources, unit 1 serves 1, 5 and 9, while unit 2 serves 2 and 6 and
        // its third channel would be source 10, which does not exist. That channel keeps
        // sourceIndex -1 and is skipped by Run.
        int32_t source = unit_index + k * unit_count;
        if (source >= static_cast<int32_t>(sources.size())) continue;  // never used
        channel.source = sources[source];
        Audio_CheckALError("SOggChannel before alGenBuffers");
        alGenBuffers(2, channel.buffers);
        Audio_CheckALError("SOggChannel alGenBuffers");
        channel.buffersMade = true;
        channel.sourceIndex = source;
    }
    commandCopies_.assign(channel_count, 0);
    Mutex_Create(&mutex, "OggMutex");
    if (!Thread_Start(&thread_, ThreadProc, this)) {
        Console_Debug->Output("Error %d creating ogg thread\n", thread_.lastError);
        // Releases the buffers and mutex just made and leaves started false, so the next GetUnit
        // for one of these sources tries again from the beginning.
        Free();
        return false;
    }
    started = true;
    return true;
}

void COggThread::Stop() {
    if (!started) return;
    Mutex_Lock(&mutex);
    quit_ = true;
    Mutex_Unlock(&mutex);
    // The join must come before Free, because the thread uses the channels, buffers and mutex
    // until it returns. On its way out it closes the open channels, which takes their buffers off
    // the sources; OpenAL does not delete a buffer that is still queued.
    Thread_Join(&thread_);
    Free();
}

void COggThread::Free() {
    for (SOggChannel& channel : channels)
        if (channel.buffersMade) alDeleteBuffers(2, channel.buffers);
    channels.clear();
    decodeBuffer_.clear();
    commandCopies_.clear();
    Mutex_Destroy(&mutex);
    started = false;
}

void COggThread::FlushErrors() {
    Mutex_Lock(&mutex);
    if (errorFlag_) {
        Console_Debug->Output("(%d): ", unitIndex);
        // Printed through "%s" because the text may hold file names, whose percent signs must not
        // be read as a format.
        Console_Debug->Output("%s", errorText_.c_str());
        errorText_.clear();
        errorFlag_ = false;
    }
    Mutex_Unlock(&mutex);
}

std::string COggThread::PendingErrors() {
    Mutex_Lock(&mutex);
    std::string text = errorText_;
    Mutex_Unlock(&mutex);
    return text;
}

// Takes the unit's mutex itself, so the thread calls it only outside its locked sections. The
// message is formatted before locking to keep the main thread's wait short.
void COggThread::LogError(const char* format, ...) {
    char message[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);
    Mutex_Lock(&mutex);
    errorFlag_ = true;
    // With 2,000 characters already waiting, 47 more fit, so a 100-character message is cut to its
    // first 47; once the text is full, further messages add nothing until FlushErrors empties it.
    size_t room = OGG_ERROR_TEXT_LIMIT > errorText_.size() ? OGG_ERROR_TEXT_LIMIT - errorText_.size() : 0;
    errorText_.append(message, std::min(room, std::strlen(message)));
    Mutex_Unlock(&mutex);
}

// ---- A streaming unit: its thread ----------------------------------------------------

uint32_t COggThread::ThreadProc(CThread* thread) {
    static_cast<COggThread*>(thread->argument)->Run();
    return 0;
}

void COggThread::Run() {
    for (;;) {
        int64_t began = NowMicroseconds();
        Mutex_Lock(&mutex);
        // Commands are taken and cleared in one locked step, so a command given during the pass is
        // kept for the next one. Decoding then runs unlocked and does not hold up the main thread.
        bool quit = quit_;
        for (size_t i = 0; i < channels.size(); i++) {
            commandCopies_[i] = channels[i].command;
            // The sound changes only together with a command, so a channel without one goes on
            // reading the sound it was opened with.
            if (channels[i].command != OGG_COMMAND_NONE) channels[i].sound = channels[i].requested;
            channels[i].command = OGG_COMMAND_NONE;
        }
        Mutex_Unlock(&mutex);
        if (quit) {
            for (SOggChannel& channel : channels) {
                if (channel.state != OGG_CLOSED) CloseChannel(channel);
                Mutex_Lock(&mutex);
                channel.playing = false;
                Mutex_Unlock(&mutex);
            }
            return;
        }
        for (size_t i = 0; i < channels.size(); i++) {
            SOggChannel& channel = channels[i];
            int32_t c = commandCopies_[i];
            if (channel.sourceIndex < 0) continue;
            if (c == OGG_COMMAND_NONE && channel.state == OGG_CLOSED) continue;
            // Bit 0 means play and bit 1 loop: 1 plays once, 3 plays looped, and 8 has neither bit
            // and only closes the channel.
            bool play = (c & 1) != 0;
            if ((play || c == OGG_COMMAND_STOP) && channel.state != OGG_CLOSED) CloseChannel(channel);
            if (play) StartChannel(channel, (c & 2) != 0);
            // A channel started just above is also updated in the same pass. A draining one gets
            // loop false, so it is not rewound.
            if (channel.state != OGG_CLOSED) UpdateChannel(channel, channel.state == OGG_PLAYING_LOOP);
        }
        passCount.fetch_add(1, std::memory_order_relaxed);
        // A pass that took 5.7 ms counts as 5 and is followed by a sleep of 11 ms; one of 16 ms or
        // more is followed by the next at once.
        int64_t elapsed_ms = static_cast<int64_t>((NowMicroseconds() - began) * 0.001);
        if (OGG_PASS_MILLISECONDS - elapsed_ms > 0) Thread_Sleep(static_cast<uint32_t>(OGG_PASS_MILLISECONDS - elapsed_ms));
    }
}

void COggThread::CloseChannel(SOggChannel& channel) {
    // Stopping comes first because it marks every queued buffer as processed, and only processed
    // buffers can be unqueued.
    alSourceStop(channel.source);
    ALint queued = 0;
    alGetSourcei(channel.source, AL_BUFFERS_QUEUED, &queued);
    for (ALint i = 0; i < queued; i++) {
        ALuint buffer;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
    }
    // Also closes the file of a streamed sound, which the decoder took over when it was opened.
    // The info pointer refers into this decoder, so it is dropped with it.
    ov_clear(&channel.file);
    channel.info = nullptr;
    channel.state = OGG_CLOSED;
}

// A sound that cannot be opened ends its voice: its playing flag is
// cleared, so the main thread frees the voice at the next frame instead of
// keeping it playing forever.
void COggThread::EndPlaying(SOggChannel& channel) {
    Mutex_Lock(&mutex);
    channel.playing = false;
    Mutex_Unlock(&mutex);
}

void COggThread::StartChannel(SOggChannel& channel, bool loop) {
    CAudioSound* sound = channel.sound;
    if (!sound) return EndPlaying(channel);
    if (sound->streamed) {
        FILE* file = std::fopen(sound->streamPath.c_str(), "rb");
        if (!file) {
            LogError("Could not open Ogg file %s\n", sound->streamPath.c_str());
            return EndPlaying(channel);
        }
        int error = ov_open(file, &channel.file, nullptr, 0);
        if (error < 0) {
            // A failed ov_open leaves the file with the caller. The state is still OGG_CLOSED at
            // this point, so CloseChannel will not run for this channel.
            std::fclose(file);
            LogError("ov_open error %d\n", error);
            return EndPlaying(channel);
        }
    } else {
        // The position may be left over from an earlier play of the same channel.
        channel.readPosition = 0;
        int error = ov_open_callbacks(&channel, &channel.file, nullptr, 0, OGG_MEMORY_CALLBACKS);
        if (error < 0) {
            LogError("ov_open_callbacks error %d\n", error);
            return EndPlaying(channel);
        }
    }
    channel.state = loop ? OGG_PLAYING_LOOP : OGG_PLAYING_ONCE;
    channel.info = ov_info(&channel.file, -1);
    // Drops any earlier error, so that the checks below report only their own calls.
    alGetError();
    // Detaches whatever buffer the source last held, since a source with a single static buffer
    // does not accept queued ones.
    alSourcei(channel.source, AL_BUFFER, 0);
    if (ALenum e = alGetError()) LogError("AL Error %x detaching buffer", e);
    // Looping is done by FillBuffer, which rewinds the stream. A looping source would never report
    // its buffers as processed, and they would not be refilled.
    alSourcei(channel.source, AL_LOOPING, AL_FALSE);
    if (ALenum e = alGetError()) LogError("AL Error %x set looping to false", e);
    if (FillBuffer(channel, channel.buffers[0], loop) > 0) {
        // A sound short enough for the first buffer leaves the second empty, and then only one is
        // queued. The state is not changed here: UpdateChannel finds the end when it tries to
        // refill.
        int32_t queued = FillBuffer(channel, channel.buffers[1], loop) > 0 ? 2 : 1;
        alSourceQueueBuffers(channel.source, queued, channel.buffers);
        alSourcePlay(channel.source);
    } else {
        CloseChannel(channel);
        EndPlaying(channel);
    }
}

void COggThread::UpdateChannel(SOggChannel& channel, bool loop) {
    ALint processed = 0;
    alGetSourcei(channel.source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; i++) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(channel.source, 1, &buffer);
        if (FillBuffer(channel, buffer, loop) > 0)
            alSourceQueueBuffers(channel.source, 1, &buffer);
        else
            channel.state = OGG_DRAINING;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(channel.source, AL_SOURCE_STATE, &state);
    // Playing and paused sources both leave here, so a paused sound keeps its queue and is neither
    // closed nor restarted.
    if (state != AL_STOPPED) return;
    if (channel.state == OGG_DRAINING) {
        // Closed before the flag is cleared: once playing is false the main thread may free the
        // voice, and by then the source is stopped and empty.
        CloseChannel(channel);
        Mutex_Lock(&mutex);
        channel.playing = false;
        Mutex_Unlock(&mutex);
    } else {
        alSourcePlay(channel.source);  // ran dry before it was refilled
    }
}

// Returns the bytes put into the buffer, where 0 means the caller must not queue it. A full fill
// of 16-bit stereo is 8,192 sample frames, about 0.19 s at 44,100 Hz, so two buffers cover roughly
// 0.37 s. All channels of the unit share the one decode buffer, which works because one thread
// fills them in turn and alBufferData copies the samples.
int32_t COggThread::FillBuffer(SOggChannel& channel, ALuint buffer, bool loop) {
    fillCount.fetch_add(1, std::memory_order_relaxed);
    int32_t filled = 0;
    bool rewound = false;  // no sample has come since the stream was rewound
    // ov_read usually gives less than asked for, hence the loop. A looped stream of 10,000 bytes
    // is laid down three times and then 2,768 bytes of a fourth, so the repeat has no gap, and the
    // next fill goes on from there.
    while (filled < OGG_DECODE_BUFFER_SIZE) {
        int bitstream = 0;
        // 16-bit signed samples in the machine's byte order.
        long got = ov_read(&channel.file, decodeBuffer_.data() + filled, OGG_DECODE_BUFFER_SIZE - filled, &bitstream);
        if (got > 0) {
            filled += static_cast<int32_t>(got);
            rewound = false;
        } else if (got < 0) {
            LogError("ov_read error: %ld\n", got);
            return 0;
        } else {
            // A stream that ends again right after its rewind holds no
            // samples to loop: the fill ends as at the end of a stream
            // played once, rather than rewinding for ever.
            if (!loop || rewound) break;
            int error = ov_raw_seek(&channel.file, 0);
            if (error != 0) {
                LogError("ov_raw_seek error %d\n", error);
                break;
            }
            rewound = true;
        }
    }
    if (filled > 0 && channel.info) {
        ALenum format = channel.info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        alBufferData(buffer, format, decodeBuffer_.data(), filled, static_cast<ALsizei>(channel.info->rate));
    }
    return filled;
}

// ---- The player ------------------------------------------------------------------------------------

void COggAudio::Init(int32_t unit_count, int32_t channel_count, int32_t music_source_index,
                     const std::vector<ALuint>& sources) {
    Shutdown();
    unitCount = unit_count;
    // Rounds up to a multiple of the unit count, so that each unit gets the same number of
    // channels: 130 sources on 4 units give 132, or 33 each.
    channelTotal = (channel_count + unit_count - 1) / unit_count * unit_count;
    musicSourceIndex = music_source_index;
    musicChannel = nullptr;
    musicUnit = nullptr;
    sources_ = sources;
    for (int32_t i = 0; i < unit_count; i++) units.push_back(new COggThread());
    // A run that ends through exit() (a fatal error's report) must stop the
    // decoding threads before the game data they read is torn down.
    static bool exitHookRegistered = false;
    if (!exitHookRegistered) {
        // Init may run again, but the hook is registered once; Shutdown does nothing when there
        // are no units left.
        exitHookRegistered = true;
        std::atexit([] { Ogg_Player.Shutdown(); });
    }
}

void COggAudio::Shutdown() {
    for (COggThread* unit : units) {
        unit->Stop();
        delete unit;
    }
    units.clear();
    unitCount = 0;
    musicChannel = nullptr;
    musicUnit = nullptr;
}

bool COggAudio::GetUnit(int32_t source_index, COggThread** unit_out, int32_t* channel_out) {
    if (unitCount <= 0 || source_index < 0 || source_index >= static_cast<int32_t>(sources_.size())) return false;
    // The inverse of the numbering in COggThread::Start: with 4 units, source 9 is unit 1, channel
    // 2, and 1 + 2 × 4 is 9 again.
    COggThread* unit = units[source_index % unitCount];
    int32_t channel = source_index / unitCount;
    if (!unit->started && !unit->Start(source_index % unitCount, unitCount, channelTotal / unitCount, sources_))
        return false;
    // Noted here because the unit's channels exist only after it has started; Tick skips the music
    // check until then.
    if (source_index == musicSourceIndex) {
        musicChannel = &unit->channels[channel];
        musicUnit = unit;
    }
    *unit_out = unit;
    *channel_out = channel;
    return true;
}

bool COggAudio::PlaySound(int32_t source_index, CAudioSound* sound, bool loop) {
    if (sound->streamed && sound->streamPath.empty()) {
        Console_Debug->Output("COggAudio::PlaySound- could not find audio file for sound %s\n",
                              sound->fileName.c_str());
        return false;
    }
    COggThread* unit;
    int32_t channel;
    if (!GetUnit(source_index, &unit, &channel)) return false;
    unit->PlaySound(channel, sound, loop);
    return true;
}

void COggAudio::StopSound(int32_t source_index) {
    COggThread* unit;
    int32_t channel;
    if (GetUnit(source_index, &unit, &channel)) unit->StopSound(channel);
}

// Acts on the source directly, without a command to the unit, and leaves a source that is not
// playing as it is.
void COggAudio::PauseSound(int32_t source_index) {
    if (source_index < 0 || source_index >= static_cast<int32_t>(sources_.size())) return;
    ALint state = 0;
    alGetSourcei(sources_[source_index], AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourcePause(sources_[source_index]);
}

void COggAudio::ResumeSound(int32_t source_index) {
    if (source_index < 0 || source_index >= static_cast<int32_t>(sources_.size())) return;
    ALint state = 0;
    alGetSourcei(sources_[source_index], AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(sources_[source_index]);
}

void COggAudio::Tick(std::vector<CAudioVoice*>& voices, CAudioVoice* music) {
    for (COggThread* unit : units) {
        if (!unit->started) continue;
        unit->FlushErrors();
        Mutex_Lock(&unit->mutex);
        for (const SOggChannel& channel : unit->channels) {
            // Source indices grow with the channel number and unused channels come last, so the
            // first one out of range ends the unit's list.
            if (channel.sourceIndex < 0 || channel.sourceIndex >= static_cast<int32_t>(voices.size())) break;
            CAudioVoice* voice = voices[channel.sourceIndex];
            if (voice->active && voice->streamed && !channel.playing) Audio_ResetVoice(voice);
        }
        Mutex_Unlock(&unit->mutex);
    }
    // The music voice is passed apart from the list, so its channel is reached through the
    // pointers GetUnit noted.
    if (music && music->active && music->streamed && musicChannel && musicUnit) {
        Mutex_Lock(&musicUnit->mutex);
        bool playing = musicChannel->playing;
        Mutex_Unlock(&musicUnit->mutex);
        if (!playing) Audio_ResetVoice(music);
    }
}

ALuint COggAudio::DecompressOgg(CAudioSound* sound) {
    if (!sound->compressedData || sound->compressedSize == 0) return 0;
    Console_Debug->Output("Decoding ogg %s ...\n", sound->fileName.c_str());
    // A local channel serves only as the data source for the memory callbacks. No unit, thread or
    // OpenAL source takes part, and the decoding is done before the call returns.
    SOggChannel reader;
    reader.sound = sound;
    reader.readPosition = 0;
    int error = ov_open_callbacks(&reader, &reader.file, nullptr, 0, OGG_MEMORY_CALLBACKS);
    if (error < 0) {
        Console_Debug->Output("Error %d opening ogg stream for %s\n", error, sound->fileName.c_str());
        return 0;
    }
    vorbis_info* info = ov_info(&reader.file, -1);
    int channels = info ? info->channels : 1;
    ALenum format = channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    int64_t total = ov_pcm_total(&reader.file, -1);
    // Two bytes per sample in mono, four in stereo: 44,100 stereo samples need 176,400 bytes.
    int64_t expected = total > 0 ? total * (channels == 1 ? 2 : 4) : 0;
    // A stream that claims more samples than its image could hold (or none)
    // is refused rather than given an allocation of that size.
    const int64_t limit = static_cast<int64_t>(sound->compressedSize) * 1024 + (1 << 20);
    if (!info || expected <= 0 || expected > limit || expected > 0x7fffffff) {
        Console_Debug->Output("ERROR: failed to allocate buffer of %d bytes for sound %s\n",
                              static_cast<int32_t>(expected > 0x7fffffff ? 0x7fffffff : expected),
                              sound->fileName.c_str());
        ov_clear(&reader.file);
        return 0;
    }
    std::vector<char> block(static_cast<size_t>(expected));
    int64_t decoded = 0;
    while (decoded < expected) {
        int bitstream = 0;
        int64_t want = expected - decoded;
        long got = ov_read(&reader.file, block.data() + decoded, static_cast<int>(want > 65536 ? 65536 : want),
                           &bitstream);
        // An early end or an error keeps what was decoded so far; the buffer is then made from
        // that shorter length after a message.
        if (got <= 0) {
            if (got < 0) Console_Debug->Output("ov_read error: %ld\n", got);
            break;
        }
        decoded += got;
    }
    if (decoded != expected)
        Console_Debug->Output("Ogg unexpected decompressed size: %d (expected: %d)\n", static_cast<int32_t>(decoded),
                              static_cast<int32_t>(expected));
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, block.data(), static_cast<ALsizei>(decoded), static_cast<ALsizei>(info->rate));
    Audio_CheckALError("DecompressOgg: alBufferData");
    // Comes after alBufferData because info, which supplies the rate, points into the decoder.
    ov_clear(&reader.file);
    return buffer;
}
