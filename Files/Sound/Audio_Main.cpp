/*
 * Keeps a game's sounds and plays them through OpenAL. Audio_Load builds the sound table,
 * Audio_WAVs attaches the audio data to it and Audio_PrepareSounds makes that data playable, so
 * they have to run in that order. A play request takes a voice, which is tied to one OpenAL
 * source, sets the source up and starts it, either from a buffer or through Ogg_Player. The
 * instance id it returns selects that one play later, while a sound index selects the plays of
 * that sound. Audio_Tick then runs once per frame to move fades, gains, emitters and waiting music
 * along. All of this works on the shared tables below, and playback requests do nothing until
 * Audio_Init has created the sources.
 */
#include "Files/Sound/Audio_Main.h"

#include <AL/alc.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/IO/LoadSave.h"
#include "Files/Room/Room_Class.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Option/Options_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_Record.h"
#include "Files/Sound/Audio_Wav.h"
#include "Files/Sound/Sound_Hardware.h"

namespace {

// True from the start, but Audio_IsOn also asks for sources, so playback stays off until
// Audio_Init has made some.
bool audio_on = true;
// Indexed by the sound's position in the loaded list. A missing record leaves a null here so that
// later indices do not shift.
std::vector<CAudioSound*> sounds;
// The last source belongs to the music voice; the ones before it serve the voices list.
std::vector<ALuint> sources;
int32_t voice_source_count = 0;
// Grows on demand in Audio_AcquireVoice. The voice at position i owns sources[i], so an element
// must not be removed or reordered on its own.
std::vector<CAudioVoice*> voices;
CAudioVoice* music_voice = nullptr;
// Starts one above the first id because that one is given to the music voice.
int32_t next_instance_id = AUDIO_FIRST_INSTANCE_ID + 1;
// Music that could not start yet because the old music had not finished stopping. There is one
// place, so a later request replaces an earlier one; Audio_Tick starts it.
struct PendingMusic {
    int32_t sound = -1;
    bool loop = false;
    bool pending = false;
} pending_music;
// Emitter handles are indices into this list. It grows in blocks, so a slot can be null until it
// is first used.
std::vector<CAudioEmitter*> emitters;
CAudioListener* listener = nullptr;

// Splits one number range in two: below the first instance id a value is a sound index, from there
// on it names a single play.
bool IsId(int32_t value) { return value >= AUDIO_FIRST_INSTANCE_ID; }

float SoundGain(int32_t index) {
    CAudioSound* sound = Audio_GetSound(index);
    return sound ? sound->gain : 1.0f;
}

// Gains and fades are clamped to 0..1 at every step of a fade.
float StepGain(float gain, float step) {
    // The clamp catches a step that overshoots: a gain of 0.9 with a step of 0.25 gives 1.15,
    // which is stored as 1.0.
    double next = static_cast<double>(gain) + static_cast<double>(step);
    float stored = static_cast<float>(next);
    return std::clamp(stored, 0.0f, 1.0f);
}

// A sound and a voice fade alike: each has a gain, a step and a count of
// frames left. Zero milliseconds sets the gain at once and ends any fade.
template <typename Faded>
void StartFade(Faded& faded, double gain, int32_t milliseconds) {
    if (milliseconds == 0) {
        faded.gain = static_cast<float>(gain);
        faded.fadeFrames = 0;
        faded.fadeStep = 0.0f;
        return;
    }
    // The fade becomes an equal step per frame. Going from 1.0 to 0.0 in 1000 ms at a room speed
    // of 30 takes 1000 / 33 = 30 frames with a step of about -0.033. Audio_FadeFrames answers at
    // least 1, so the division is never by zero.
    int32_t frames = Audio_FadeFrames(milliseconds);
    faded.fadeStep = static_cast<float>((gain - faded.gain) / frames);
    faded.fadeFrames = frames;
}

// One frame of a fade; nothing when none is under way.
template <typename Faded>
void StepFade(Faded& faded) {
    if (faded.fadeFrames <= 0) return;
    faded.gain = StepGain(faded.gain, faded.fadeStep);
    faded.fadeFrames--;
}

void LeaveEmitter(CAudioVoice* voice) {
    // RemoveVoice also clears voice->emitter, so a second call for the same voice does nothing.
    if (voice->emitter) voice->emitter->RemoveVoice(voice);
}

ALint SourceState(CAudioVoice* voice) {
    // A voice without a valid source reads as stopped, which lets callers treat it as finished
    // without a check of their own.
    ALint state = AL_STOPPED;
    if (voice->sourceIndex >= 0 && voice->sourceIndex < static_cast<int32_t>(sources.size()))
        alGetSourcei(sources[voice->sourceIndex], AL_SOURCE_STATE, &state);
    return state;
}

// Does no range check: the voice must have a valid sourceIndex, and the sources must still exist.
ALuint SourceOf(CAudioVoice* voice) { return sources[voice->sourceIndex]; }

// Null can mean an index out of range or a slot that has not been used yet, so callers have to
// test the result.
CAudioEmitter* EmitterAt(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(emitters.size())) return nullptr;
    return emitters[index];
}

// The voices a sound index or an instance id selects (never the music voice).
template <typename Action>
void ForSelection(int32_t sound_or_id, Action action) {
    if (IsId(sound_or_id)) {
        if (CAudioVoice* voice = Audio_FindVoice(sound_or_id)) action(voice);
        return;
    }
    // The action runs while this list is being walked, so it must not add voices to it or remove
    // them.
    for (CAudioVoice* voice : voices)
        if (voice->active && voice->soundIndex == sound_or_id) action(voice);
}

void CreateSources(int32_t count) {
    // One source is held back for music, so ordinary voices can use count - 1 of them: a count of
    // 16 gives 15 voices and music on source 15.
    voice_source_count = count - 1;
    sources.assign(count, 0);
    // Clears an older error, so that the one read after alGenSources belongs to that call.
    alGetError();
    alGenSources(count, sources.data());
    ALenum error = alGetError();
    if (error != AL_NO_ERROR) Console_Debug->Output("Error creating audio sources %d\n", error);
    ALuint music = sources[count - 1];
    // Relative to the listener and at position zero, the music stays put however the listener
    // moves.
    alSourcei(music, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(music, AL_POSITION, 0, 0, 0);
    alSource3f(music, AL_VELOCITY, 0, 0, 0);
    alSourcef(music, AL_GAIN, 1.0f);
    music_voice = new CAudioVoice();
    music_voice->sourceIndex = count - 1;
    // This id is not handed out by BeginPlay, and Audio_FindVoice does not search the music voice,
    // so music cannot be selected by an id.
    music_voice->instanceId = AUDIO_FIRST_INSTANCE_ID;
    pending_music = PendingMusic{};
    // The player is told which source is the music's, and works on the same sources as the voices
    // here.
    Ogg_Player.Init(OGG_UNIT_COUNT, count, count - 1, sources);
    Audio_CheckALError("Audio_CreateSources");
}

// Cuts the links between emitters and voices in both directions. It has to run before
// DestroySources, since emitters hold plain pointers to voices that are deleted there.
void EmptyEmitterLists() {
    for (CAudioEmitter* emitter : emitters)
        if (emitter) emitter->voices.clear();
    for (CAudioVoice* voice : voices) voice->emitter = nullptr;
}

void DestroySources() {
    // Detaches the buffers first: OpenAL does not delete a buffer that a source still uses, and
    // the sounds' buffers may be deleted next.
    for (ALuint source : sources) alSourcei(source, AL_BUFFER, 0);
    if (!sources.empty()) alDeleteSources(static_cast<ALsizei>(sources.size()), sources.data());
    sources.clear();
    // The voices go together with the sources, because each one's sourceIndex means nothing
    // without them.
    for (CAudioVoice* voice : voices) delete voice;
    voices.clear();
    delete music_voice;
    music_voice = nullptr;
    voice_source_count = 0;
}

// Sets up a voice for a new play: the next id, the sound, no fade.
void BeginPlay(CAudioVoice* voice, int32_t sound, bool loop, float priority) {
    // A fresh id for each play means that an id kept from an earlier play no longer matches once
    // its voice has been reused.
    voice->instanceId = next_instance_id++;
    voice->soundIndex = sound;
    voice->priority = priority;
    voice->loop = loop;
    // The voice's own gain starts at full; the gains of the sound and the emitter are multiplied
    // in separately. The active flag is left alone here, as Audio_StartVoice sets it.
    voice->gain = 1.0f;
    voice->fadeStep = 0.0f;
    voice->fadeFrames = 0;
}

// Reading the error also clears it, so each call reports only on what happened since the last
// read.
bool ErrorPending() { return alGetError() != AL_NO_ERROR; }

}  // namespace

// ---- Emitter voice lists and the listener -----------------------------------

void CAudioEmitter::AddVoice(CAudioVoice* voice) {
    // Links the voice to the emitter and puts it in the first slot that is empty or holds an
    // inactive voice. The list grows only when there is no such slot.
    voice->emitter = this;
    for (CAudioVoice*& slot : voices) {
        if (!slot || !slot->active) {
            slot = voice;
            return;
        }
    }
    voices.push_back(voice);
}

void CAudioEmitter::RemoveVoice(CAudioVoice* voice) {
    // The slot is set to null, not erased. The list keeps its length, and AddVoice can fill the
    // gap later; code that walks the list must expect nulls.
    for (CAudioVoice*& slot : voices) {
        if (slot == voice) {
            voice->emitter = nullptr;
            slot = nullptr;
            return;
        }
    }
}

void CAudioListener::Update() {
    // Sends the stored listener values to OpenAL. The setters only change the fields, so a move is
    // heard from the next Audio_Tick.
    if (!alcGetCurrentContext()) return;
    // Clears older errors; each property is then checked on its own so that the log names the one
    // that failed.
    alGetError();
    alListener3f(AL_POSITION, x, y, z);
    if (ALenum e = alGetError()) Console_Debug->Output("Error setting listener position %d\n", e);
    alListener3f(AL_VELOCITY, vx, vy, vz);
    if (ALenum e = alGetError()) Console_Debug->Output("Error setting listener velocity %d\n", e);
    alListenerfv(AL_ORIENTATION, orientation);
    if (ALenum e = alGetError()) Console_Debug->Output("Error setting listener orientation %d\n", e);
}

// ---- Loading -------------------------------------------------------------------

bool Audio_Load(const FormReader& chunk) {
    Console_Debug->Output("Audio_Load()\n");
    // The old sounds go before the new chunk is read, so a failed load leaves the table empty and
    // not with its former contents.
    Audio_ClearSounds();
    FormList list = chunk.List(0, "SOND list");
    if (!chunk.Ok()) return false;
    // Sounds are collected here and moved into the shared table only when the whole chunk has been
    // read well.
    std::vector<CAudioSound*> loaded(list.count, nullptr);
    for (uint32_t i = 0; i < list.count; i++) {
        uint32_t offset = list.Offset(i);
        // An offset of zero marks an index without a sound. Its place stays null, which keeps the
        // later indices right.
        if (!offset) continue;
        // 36 bytes reach just past the last field read, the 32-bit value at offset 32.
        FormReader record = chunk.Record(offset, 36, "SOND record");
        int32_t kind = record.I32(4);
        FormText file = record.Text(12);
        float volume = record.F32(20);
        int32_t audio_index = record.I32(32);
        if (!record.Ok()) break;
        CAudioSound* sound = new CAudioSound();
        sound->hasFileName = file.Present();
        sound->fileName = file.Copy();
        sound->gain = volume;
        sound->audioIndex = audio_index;
        if (kind >= 0 && kind < 100) {
            // Kind 0 sets neither flag, and kinds 1 to 99 set both. For example, kind 0 is later
            // read as a WAVE image, while kind 1 is streamed. A kind that fits no branch keeps the
            // default flags.
            sound->streamed = sound->compressed = kind > 0;
        } else if (kind == AUDIO_KIND_STREAMED) {
            sound->streamed = sound->compressed = true;
        } else if (kind == AUDIO_KIND_COMPRESSED) {
            sound->compressed = true;
        } else if (kind == AUDIO_KIND_DECODED) {
            sound->decodedAtLoad = true;
        }
        loaded[i] = sound;
    }
    if (!chunk.Ok()) {
        // Frees the sounds made before the failure; deleting the null places is harmless.
        for (CAudioSound* sound : loaded) delete sound;
        return false;
    }
    sounds = std::move(loaded);
    return true;
}

// Each entry is a 32-bit length followed by that many bytes. An offset of 100 with a length of 8
// means the bytes at 104 to 111. The output is written only on success, so a caller's list is
// unchanged on failure.
bool Audio_ReadEntries(const FormReader& chunk, std::vector<AudioEntry>* entries) {
    FormList list = chunk.List(0, "AUDO list");
    if (!chunk.Ok()) return false;
    std::vector<AudioEntry> read(list.count);
    for (uint32_t i = 0; i < list.count; i++) {
        uint32_t offset = list.Offset(i);
        if (!offset) continue;
        FormReader head = chunk.Record(offset, 4, "AUDO entry");
        uint32_t length = head.U32(0);
        FormReader body = chunk.Record(offset + 4, length, "AUDO entry");
        // Only the pointer is kept, not a copy, so the memory behind it must last as long as the
        // sounds use their entries.
        const uint8_t* bytes = body.Bytes(0, length);
        if (!chunk.Ok()) return false;
        read[i] = {bytes, length};
    }
    *entries = std::move(read);
    return true;
}

bool Audio_WAVs(const FormReader& chunk) {
    Console_Debug->Output("Audio_WAVs()\n");
    // Every entry is checked before any sound takes one, so a bad chunk
    // leaves no sound half-assigned.
    std::vector<AudioEntry> entries;
    if (!Audio_ReadEntries(chunk, &entries)) return false;
    for (CAudioSound* sound : sounds) {
        // The sound table must already be loaded. A sound whose audio index lies outside the list
        // keeps its entry as it was, and Audio_PrepareSound passes over sounds with no entry.
        if (!sound || sound->audioIndex < 0 || sound->audioIndex >= static_cast<int32_t>(entries.size())) continue;
        sound->entry = entries[sound->audioIndex].bytes;
        sound->entrySize = entries[sound->audioIndex].length;
    }
    return true;
}

void Audio_ClearSounds() {
    if (!sources.empty()) {
        // Playing sounds go first: the streaming units read the sounds.
        Audio_StopAll();
        Audio_StopMusic();
        Ogg_Player.Shutdown();
        // With the sources stopped, their buffers can be detached; only then can the loop at the
        // end delete the sounds' buffers.
        for (ALuint source : sources) alSourcei(source, AL_BUFFER, 0);
        // Stopping an Ogg voice leaves its active flag set, so the flags are cleared here by hand.
        // Otherwise voices would go on pointing at sounds that are about to be deleted.
        for (CAudioVoice* voice : voices) Audio_ResetVoice(voice);
        if (music_voice) Audio_ResetVoice(music_voice);
        // The sources are kept and given back to the player, so the next set of sounds can play
        // without another Audio_Init.
        Ogg_Player.Init(OGG_UNIT_COUNT, static_cast<int32_t>(sources.size()),
                        static_cast<int32_t>(sources.size()) - 1, sources);
    }
    for (CAudioSound* sound : sounds) {
        if (!sound) continue;
        // OpenAL calls need a current context, and the name is checked to be a buffer before it is
        // deleted.
        if (sound->buffer && alcGetCurrentContext() && alIsBuffer(sound->buffer)) alDeleteBuffers(1, &sound->buffer);
        delete sound;
    }
    sounds.clear();
}

void Audio_PrepareSound(int32_t index) {
    CAudioSound* sound = Audio_GetSound(index);
    // Makes one sound ready in the way its flags ask for. Sounds without data are passed over.
    if (!sound || !sound->entry) return;
    // This test comes first because streamed sounds carry the compressed flag too. Clearing the
    // path makes the next start look it up again.
    if (sound->streamed) {
        sound->streamPath.clear();
    } else if (sound->decodedAtLoad) {
        sound->compressedData = sound->entry;
        sound->compressedSize = sound->entrySize;
        // Decoded once into a buffer, so later plays need no decoding. Without a context the sound
        // keeps its data but gets no new buffer.
        if (alcGetCurrentContext()) sound->buffer = Ogg_Player.DecompressOgg(sound);
    } else if (sound->compressed) {
        // The data stays compressed and is decoded while it plays; no buffer is made here.
        sound->compressedData = sound->entry;
        sound->compressedSize = sound->entrySize;
    } else {
        // A WAVE image: its chunks are checked against the entry whether or
        // not there is a device to play it on. A bad one leaves the sound
        // without a buffer: it cannot play.
        std::string why;
        WavImage image;
        bool ok = Wav_Read(sound->entry, sound->entrySize, &image, &why);
        if (ok && alcGetCurrentContext()) {
            sound->buffer = Wav_CreateBuffer(sound->entry, sound->entrySize, &why);
            ok = sound->buffer != 0;
        }
        if (!ok) {
            std::string name = sound->hasFileName ? sound->fileName : "number " + std::to_string(index);
            Console_Output->Output("Sound %s refused: %s\n", name.c_str(), why.c_str());
        }
    }
}

void Audio_PrepareSounds() {
    for (size_t i = 0; i < sounds.size(); i++) Audio_PrepareSound(static_cast<int32_t>(i));
}

void Audio_Init(bool no_audio) {
    if (no_audio || !alcGetCurrentContext()) {
        // With audio off, the playing functions return early, so the game can call them as usual
        // without a device.
        audio_on = false;
        return;
    }
    audio_on = true;
    // An existing listener object is reused and set back to its defaults below, so pointers given
    // out by Audio_Listener stay valid.
    if (!listener) listener = new CAudioListener();
    CreateSources(AUDIO_DEFAULT_CHANNELS);
    alDistanceModel(AL_INVERSE_DISTANCE);
    *listener = CAudioListener{};
    alListener3f(AL_POSITION, 0, 0, 0);
    alListenerfv(AL_ORIENTATION, listener->orientation);
    Audio_CheckALError("Audio_Init");
}

// Both parts count: the flag alone is true before Audio_Init and after Audio_Quit, when there are
// no sources.
bool Audio_IsOn() { return audio_on && !sources.empty(); }

// Takes everything down in order of use: plays first, then the player, the links to emitters, the
// sources, and last the sounds whose buffers those sources used. Afterwards the state is as at
// program start, so Audio_Init can be called again.
void Audio_Quit() {
    if (Audio_IsOn()) {
        Audio_StopAll();
        Audio_StopMusic();
    }
    Ogg_Player.Shutdown();
    EmptyEmitterLists();
    if (alcGetCurrentContext()) DestroySources();
    for (CAudioSound* sound : sounds) {
        if (!sound) continue;
        if (sound->buffer && alcGetCurrentContext() && alIsBuffer(sound->buffer)) alDeleteBuffers(1, &sound->buffer);
        delete sound;
    }
    sounds.clear();
    // These deletes matter when there was no context and DestroySources was skipped. After
    // DestroySources the list is empty and the music voice null, so they do nothing.
    for (CAudioVoice* voice : voices) delete voice;
    voices.clear();
    delete music_voice;
    music_voice = nullptr;
    sources.clear();
    for (CAudioEmitter* emitter : emitters) delete emitter;
    emitters.clear();
    delete listener;
    listener = nullptr;
    next_instance_id = AUDIO_FIRST_INSTANCE_ID + 1;
    audio_on = true;
}

// Finds a sound by its file name without what follows a dot: "jump" finds "jump.ogg" but not
// "jump2.ogg". Case matters, the first match wins, and -1 means none.
int32_t Audio_FindByName(const char* name) {
    if (!name) return -1;
    size_t length = std::strlen(name);
    for (size_t i = 0; i < sounds.size(); i++) {
        const CAudioSound* sound = sounds[i];
        // Names no longer than the one asked for are passed over, so that the character at
        // position length exists for the test of the dot.
        if (!sound || sound->fileName.size() <= length) continue;
        if (sound->fileName.compare(0, length, name) == 0 && sound->fileName[length] == '.')
            return static_cast<int32_t>(i);
    }
    return -1;
}

// ---- Voices ------------------------------------------------------------------------

CAudioVoice* Audio_AcquireVoice(float priority, int32_t sound_index) {
    CAudioSound* sound = Audio_GetSound(sound_index);
    bool ogg = sound && sound->IsOgg();
    for (CAudioVoice* voice : voices) {
        if (!voice->active) return voice;
        // A buffered sound ends on its own without changing the voice, so the source has to be
        // asked whether it is done.
        if (!voice->streamed) {
            ALint state = SourceState(voice);
            if (state == AL_STOPPED || state == AL_INITIAL) {
                voice->active = voice->stopping = false;
                LeaveEmitter(voice);
                return voice;
            }
        } else if (voice->stopping && ogg) {
            LeaveEmitter(voice);
            return voice;
        }
    }
    if (static_cast<int32_t>(voices.size()) < voice_source_count) {
        CAudioVoice* voice = new CAudioVoice();
        // The new voice gets the source at its own position in the list. The limit above keeps it
        // from reaching the music source.
        voice->sourceIndex = static_cast<int32_t>(voices.size());
        voices.push_back(voice);
        return voice;
    }
    CAudioVoice* candidate = nullptr;
    // Starting from the requested priority means that only a strictly lower one gives way. A
    // request of 5 against voices of 3, 1 and 4 takes the voice of 1; against voices that are all
    // 5 it takes none.
    float lowest = priority;
    for (CAudioVoice* voice : voices) {
        // Stopping an Ogg voice does not free its source at once, so a buffered sound cannot take
        // it.
        if (voice->streamed && !ogg) continue;
        if (voice->priority < lowest) {
            lowest = voice->priority;
            candidate = voice;
        }
    }
    if (!candidate) return nullptr;
    Audio_StopVoice(candidate);
    return candidate;
}

// Starts a voice whose source has already been set up. Buffered sounds are played by OpenAL
// directly, Ogg sounds by the player. False means nothing was started.
bool Audio_StartVoice(CAudioSound* sound, CAudioVoice* voice) {
    if (!sound->IsOgg()) {
        // A sound whose data was refused or never prepared has buffer 0 and ends here.
        if (sound->buffer < 1) return false;
        ALuint source = SourceOf(voice);
        alSourcei(source, AL_BUFFER, static_cast<ALint>(sound->buffer));
        if (ErrorPending()) Console_Debug->Output("Error setting sample buffer\n");
        alSourcei(source, AL_LOOPING, voice->loop ? AL_TRUE : AL_FALSE);
        alSourcePlay(source);
    } else {
        // The path is looked up at the first start and kept. When the file is not found it stays
        // empty, and the next start looks again.
        if (sound->streamed && sound->streamPath.empty()) {
            char path[1024];
            LoadSave_BundlePath(path, sizeof path, sound->fileName.c_str());
            if (path[0] && LoadSave_BundleFileExists(sound->fileName.c_str())) sound->streamPath = path;
        }
        if (!Ogg_Player.PlaySound(voice->sourceIndex, sound, voice->loop)) return false;
    }
    voice->stopping = false;
    // True for each Ogg sound, also one held in memory: on a voice the flag means that the player
    // drives it, not that it is read from a file.
    voice->streamed = sound->IsOgg();
    voice->active = true;
    if (AudioRecord_Enabled()) {
        AudioPlayRecord play;
        play.sound = voice->soundIndex;
        play.id = voice->instanceId;
        play.loop = voice->loop;
        // The values are read back from the source, so callers must set position and gain before
        // starting the voice for the record to show them.
        ALuint source = SourceOf(voice);
        ALint relative = AL_FALSE;
        alGetSource3f(source, AL_POSITION, &play.x, &play.y, &play.z);
        alGetSourcef(source, AL_GAIN, &play.gain);
        alGetSourcei(source, AL_SOURCE_RELATIVE, &relative);
        play.relative = relative == AL_TRUE;
        AudioRecord_Started(play);
    }
    return true;
}

void Audio_StopVoice(CAudioVoice* voice) {
    if (!voice || !voice->active) return;
    // The id is reported before the voice changes hands, while it still names the play that is
    // ending.
    AudioRecord_Stopped(voice->instanceId);
    voice->stopping = true;
    CAudioSound* sound = Audio_GetSound(voice->soundIndex);
    if (voice->streamed || (sound && sound->IsOgg())) {
        // The active flag stays set here with stopping beside it. Audio_AcquireVoice and
        // Audio_PlayMusic both allow for a voice in this state.
        Ogg_Player.StopSound(voice->sourceIndex);
        return;
    }
    alGetError();
    alSourceStop(SourceOf(voice));
    if (ALenum e = alGetError())
        Console_Debug->Output("Error stopping sound %d error code %d\n", voice->soundIndex, e);
    // A buffered sound stops at once, so its voice is free again and leaves its emitter straight
    // away.
    voice->active = voice->stopping = false;
    LeaveEmitter(voice);
}

// Changes only the bookkeeping and makes no OpenAL call, so the source must already have been
// stopped.
void Audio_ResetVoice(CAudioVoice* voice) {
    voice->active = voice->stopping = false;
    LeaveEmitter(voice);
}

bool Audio_VoiceIsPlaying(CAudioVoice* voice) {
    if (!voice || !voice->active) return false;
    // The player drives a streamed voice, so its active flag decides and not the source state.
    // That includes a voice that is still stopping.
    if (voice->streamed) return true;
    ALint state = SourceState(voice);
    // A paused sound counts as playing: it still holds its voice and can go on.
    return state == AL_PLAYING || state == AL_PAUSED;
}

bool Audio_VoiceIsPaused(CAudioVoice* voice) {
    return voice && voice->active && SourceState(voice) == AL_PAUSED;
}

CAudioVoice* Audio_FindVoice(int32_t id) {
    // Only active voices match, so the id of a finished play gives null once its voice has been
    // released.
    for (CAudioVoice* voice : voices)
        if (voice->active && voice->instanceId == id) return voice;
    return nullptr;
}

namespace {

void PauseVoice(CAudioVoice* voice) {
    if (!voice->active || !Audio_GetSound(voice->soundIndex)) return;
    if (voice->streamed) return Ogg_Player.PauseSound(voice->sourceIndex);
    // Pausing makes sense only for a source that is playing; one that has already ended must not
    // be touched.
    if (SourceState(voice) != AL_PLAYING) return;
    alGetError();
    alSourcePause(SourceOf(voice));
    if (ALenum e = alGetError()) Console_Debug->Output("Error pausing sound %d error code %d\n", voice->soundIndex, e);
}

void ResumeVoice(CAudioVoice* voice) {
    if (!voice->active || !Audio_GetSound(voice->soundIndex)) return;
    if (voice->streamed) return Ogg_Player.ResumeSound(voice->sourceIndex);
    // This check matters because alSourcePlay on a source that is already playing starts it again
    // from the beginning.
    if (SourceState(voice) != AL_PAUSED) return;
    alGetError();
    alSourcePlay(SourceOf(voice));
    if (ALenum e = alGetError()) Console_Debug->Output("Error resuming sound %d error code %d\n", voice->soundIndex, e);
}

}  // namespace

// ---- Playing ---------------------------------------------------------------------------

namespace {

// The sound of a play request; null, with the report, when there is none.
CAudioSound* SoundOrReport(int32_t sound_index) {
    CAudioSound* sound = Audio_GetSound(sound_index);
    if (!sound) Console_Debug->Output("Error: no sound exists for soundid %d\n", sound_index);
    return sound;
}

// Finds the sound and takes a voice set up for a new play of it. False when
// the play cannot go on; `answer` is then what the play answers: 0 for no
// sound, -1 for no free voice.
bool TakeVoiceFor(int32_t sound_index, double priority, bool loop, CAudioSound** sound, CAudioVoice** voice,
                  int32_t* answer) {
    *sound = SoundOrReport(sound_index);
    *answer = *sound ? -1 : 0;
    if (!*sound) return false;
    *voice = Audio_AcquireVoice(static_cast<float>(priority), sound_index);
    if (!*voice) return false;
    // This must come after the voice is acquired: taking over a busy voice stops it, and that
    // needs its old sound index and id.
    BeginPlay(*voice, sound_index, loop, static_cast<float>(priority));
    return true;
}

}  // namespace

int32_t Audio_PlaySimpleSound(int32_t sound_index, double priority, bool loop) {
    if (!Audio_IsOn()) return -1;
    CAudioSound* sound = nullptr;
    CAudioVoice* voice = nullptr;
    int32_t answer = 0;
    if (!TakeVoiceFor(sound_index, priority, loop, &sound, &voice, &answer)) return answer;
    ALuint source = SourceOf(voice);
    // Besides reporting, this clears older errors, so the later check tells about this play.
    if (ErrorPending()) Console_Debug->Output("Error before playing sample\n");
    alSourcef(source, AL_MAX_DISTANCE, 100000.0f);
    alSourcef(source, AL_GAIN, sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    // Relative to the listener at position zero, the sound is heard the same wherever the listener
    // is.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSource3f(source, AL_VELOCITY, 0, 0, 0);
    (void)Audio_StartVoice(sound, voice);  // a voice that does not start stays inactive: its id plays nothing
    if (ErrorPending()) Console_Debug->Output("Error playing simple sound\n");
    return voice->instanceId;
}

// Plays at a fixed point. No emitter is linked, so the position stays as given here while
// Audio_Tick only renews the gain.
int32_t Audio_PlaySoundAt(int32_t sound_index, double x, double y, double z, double reference, double maximum,
                          double factor, bool loop, double priority) {
    if (!Audio_IsOn()) return -1;
    CAudioSound* sound = nullptr;
    CAudioVoice* voice = nullptr;
    int32_t answer = 0;
    if (!TakeVoiceFor(sound_index, priority, loop, &sound, &voice, &answer)) return answer;
    ALuint source = SourceOf(voice);
    if (ErrorPending()) Console_Debug->Output("Error prior to playing sample\n");
    // Set each time because the source may last have played a simple sound, which is relative to
    // the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(source, AL_GAIN, sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    if (ErrorPending()) Console_Debug->Output("Error setting sample buffer\n");
    alSourcef(source, AL_MAX_DISTANCE, static_cast<float>(maximum));
    if (ErrorPending()) Console_Debug->Output("Error playing sample\n");
    alSourcef(source, AL_REFERENCE_DISTANCE, static_cast<float>(reference));
    alSourcef(source, AL_ROLLOFF_FACTOR, static_cast<float>(factor));
    alSource3f(source, AL_POSITION, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    alSource3f(source, AL_VELOCITY, 0, 0, 0);
    if (ErrorPending()) Console_Debug->Output("Error updating sample position\n");
    (void)Audio_StartVoice(sound, voice);  // a voice that does not start stays inactive: its id plays nothing
    return voice->instanceId;
}

int32_t Audio_PlaySound(int32_t emitter_index, int32_t sound_index, bool loop, double priority) {
    if (!Audio_IsOn()) return -1;
    if (ErrorPending()) Console_Debug->Output("Error prior to playing sample 2\n");
    CAudioEmitter* emitter = EmitterAt(emitter_index);
    if (!emitter || !emitter->inUse) {
        Console_Debug->Output("Audio_PlaySound Attempting to play sound on inactive emitter %d\n", emitter_index);
        return -1;
    }
    CAudioSound* sound = nullptr;
    CAudioVoice* voice = nullptr;
    int32_t answer = 0;
    if (!TakeVoiceFor(sound_index, priority, loop, &sound, &voice, &answer)) return answer;
    // Linked before the start, so Audio_Tick moves the voice with its emitter. If the start fails,
    // the next tick finds it not playing and empties the slot.
    emitter->AddVoice(voice);
    ALuint source = SourceOf(voice);
    if (ErrorPending()) Console_Debug->Output("Error prior to playing sample\n");
    alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
    alSourcef(source, AL_MAX_DISTANCE, emitter->falloffMaximum);
    // Gains and pitches multiply: an emitter gain of 0.5 and a sound gain of 0.8 give 0.4.
    alSourcef(source, AL_GAIN, emitter->gain * sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch * emitter->pitch);
    alSourcef(source, AL_REFERENCE_DISTANCE, emitter->falloffReference);
    alSourcef(source, AL_ROLLOFF_FACTOR, emitter->falloffFactor);
    alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
    alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
    (void)Audio_StartVoice(sound, voice);  // a voice that does not start stays inactive: its id plays nothing
    if (ErrorPending()) Console_Debug->Output("Error playing sample\n");
    return voice->instanceId;
}

void Audio_PlayMusic(int32_t sound_index, bool loop) {
    if (!Audio_IsOn()) return;
    CAudioSound* sound = SoundOrReport(sound_index);
    if (!sound) return;
    Audio_StopVoice(music_voice);
    // The old music was streamed and has not let go of the source yet. A buffered sound has to
    // wait for it, while an Ogg sound goes through the player and can start now.
    if (music_voice->active && !sound->IsOgg()) {
        pending_music = PendingMusic{sound_index, loop, true};
        return;
    }
    // The music voice does not go through BeginPlay, so it keeps its id, and a gain set with
    // Audio_MusicGain carries over to the next piece.
    music_voice->loop = loop;
    music_voice->soundIndex = sound_index;
    music_voice->priority = 0.0f;
    ALuint source = SourceOf(music_voice);
    alSourcef(source, AL_GAIN, music_voice->gain * sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    (void)Audio_StartVoice(sound, music_voice);  // music that does not start stays inactive
}

void Audio_StopMusic() {
    // Waiting music must be dropped too, or Audio_Tick would start it as soon as the old music
    // ends.
    pending_music.pending = false;
    if (Audio_IsOn()) Audio_StopVoice(music_voice);
}

// While this system is off, or the game's options leave the sounds to the
// legacy system, the legacy device's MP3 music is paused and resumed too.
void Audio_PauseMusic() {
    if (Audio_IsOn()) PauseVoice(music_voice);
    SoundHardware* hardware = SoundHardware_Get();
    if (hardware && (!Audio_IsOn() || !Options.newAudio)) hardware->PauseMP3();
}

void Audio_ResumeMusic() {
    if (Audio_IsOn()) ResumeVoice(music_voice);
    SoundHardware* hardware = SoundHardware_Get();
    if (hardware && (!Audio_IsOn() || !Options.newAudio)) hardware->ResumeMP3();
}

bool Audio_MusicIsPlaying() { return Audio_IsOn() && Audio_VoiceIsPlaying(music_voice); }

void Audio_MusicGain(double gain, int32_t milliseconds) {
    if (Audio_IsOn()) Audio_FadeVoice(music_voice, gain, milliseconds);
}

void Audio_StopSound(int32_t sound_or_id) {
    if (!Audio_IsOn()) return;
    ForSelection(sound_or_id, Audio_StopVoice);
}

void Audio_PauseSound(int32_t sound_or_id) {
    if (!Audio_IsOn()) return;
    ForSelection(sound_or_id, PauseVoice);
}

void Audio_ResumeSound(int32_t sound_or_id) {
    if (!Audio_IsOn()) return;
    ForSelection(sound_or_id, ResumeVoice);
}

void Audio_StopAll() {
    if (!Audio_IsOn()) return;
    // Music is not in this list; callers that want silence call Audio_StopMusic as well.
    for (CAudioVoice* voice : voices) Audio_StopVoice(voice);
}

void Audio_PauseAll() {
    if (!Audio_IsOn()) return;
    for (CAudioVoice* voice : voices) PauseVoice(voice);
}

void Audio_ResumeAll() {
    if (!Audio_IsOn()) return;
    for (CAudioVoice* voice : voices) ResumeVoice(voice);
}

namespace {

// Whether the voice of an id, or any voice of a sound (the music's among
// them), is in the state `in_state` tells.
bool AnyVoice(int32_t sound_or_id, bool (*in_state)(CAudioVoice*)) {
    if (!Audio_IsOn()) return false;
    // The id may match nothing, so in_state has to accept null and answer false.
    if (IsId(sound_or_id)) return in_state(Audio_FindVoice(sound_or_id));
    for (CAudioVoice* voice : voices)
        if (voice->soundIndex == sound_or_id && in_state(voice)) return true;
    return music_voice->soundIndex == sound_or_id && in_state(music_voice);
}

}  // namespace

bool Audio_IsPlaying(int32_t sound_or_id) { return AnyVoice(sound_or_id, Audio_VoiceIsPlaying); }

bool Audio_IsPaused(int32_t sound_or_id) { return AnyVoice(sound_or_id, Audio_VoiceIsPaused); }

bool Audio_Exists(int32_t sound_or_id) {
    // An id exists while its play lasts. An index exists as long as the sound is loaded, even with
    // audio off.
    if (IsId(sound_or_id)) return Audio_IsOn() && Audio_VoiceIsPlaying(Audio_FindVoice(sound_or_id));
    return Audio_GetSound(sound_or_id) != nullptr;
}

int32_t Audio_GetType(int32_t sound_index) {
    CAudioSound* sound = Audio_GetSound(sound_index);
    if (!sound) return -1;
    return sound->streamed ? 1 : 0;
}

// ---- Gains, pitch and length --------------------------------------------------------------

int32_t Audio_FadeFrames(int32_t milliseconds) {
    // Without a room, or with a room speed of zero or less, 30 frames a second are assumed.
    int32_t speed = Run_Room && Run_Room->speed > 0 ? Run_Room->speed : 30;
    // At a speed of 60 a frame counts as 1000 / 60 = 16 ms, so a fade of 500 ms takes 31 frames.
    // Both lower bounds of 1 matter: the first for speeds above 1000, the second for fades shorter
    // than a frame.
    int32_t frame_ms = std::max(1, 1000 / speed);
    return std::max(1, milliseconds / frame_ms);
}

void Audio_FadeVoice(CAudioVoice* voice, double gain, int32_t milliseconds) {
    if (voice) StartFade(*voice, gain, milliseconds);
}

void Audio_SoundGain(int32_t sound_or_id, double gain, int32_t milliseconds) {
    if (!Audio_IsOn()) return;
    if (IsId(sound_or_id)) {
        CAudioVoice* voice = Audio_FindVoice(sound_or_id);
        // An id fades that one play. An index fades the sound itself, and Audio_Tick carries this
        // to its playing voices.
        if (voice && voice->active) Audio_FadeVoice(voice, gain, milliseconds);
        return;
    }
    if (CAudioSound* sound = Audio_GetSound(sound_or_id)) StartFade(*sound, gain, milliseconds);
}

void Audio_SoundPitch(int32_t sound_or_id, double pitch) {
    if (!Audio_IsOn()) return;
    if (IsId(sound_or_id)) {
        CAudioVoice* voice = Audio_FindVoice(sound_or_id);
        if (!voice || !voice->active) return;
        // An id changes the play at once. An index only stores the value, which is read when a
        // play of the sound is next set up.
        voice->pitch = static_cast<float>(pitch);
        alSourcef(SourceOf(voice), AL_PITCH, voice->pitch);
        return;
    }
    if (CAudioSound* sound = Audio_GetSound(sound_or_id)) sound->pitch = static_cast<float>(pitch);
}

double Audio_SoundLength(int32_t sound_or_id) {
    if (!Audio_IsOn()) return -1.0;
    int32_t index = sound_or_id;
    if (IsId(sound_or_id)) {
        CAudioVoice* voice = Audio_FindVoice(sound_or_id);
        if (!voice) return -1.0;
        index = voice->soundIndex;
    }
    CAudioSound* sound = Audio_GetSound(index);
    if (!sound) return -1.0;
    // A negative length means not yet known; the answer in seconds is kept after the first time.
    if (sound->length >= 0) return sound->length;
    if (sound->IsOgg()) {
        sound->length = static_cast<float>(Ogg_Player.GetSoundLength(sound));
        return sound->length;
    }
    ALint size = 0, bits = 0, channels = 0, frequency = 0;
    alGetError();
    alGetBufferi(sound->buffer, AL_SIZE, &size);
    alGetBufferi(sound->buffer, AL_BITS, &bits);
    alGetBufferi(sound->buffer, AL_CHANNELS, &channels);
    alGetBufferi(sound->buffer, AL_FREQUENCY, &frequency);
    if (alGetError() != AL_NO_ERROR) return -1.0;
    // A buffer that reports no channels, bits or frequency has no length to
    // give (the divisions would be by zero).
    if (channels <= 0 || bits < 8 || frequency <= 0) return -1.0;
    // Bytes are divided by channels and by bytes per sample: 176400 bytes with 2 channels of 16
    // bits are 44100 frames, which is 1.0 second at 44100 Hz.
    uint32_t frames = static_cast<uint32_t>(size) / static_cast<uint32_t>(channels) / (static_cast<uint32_t>(bits) / 8);
    sound->length = static_cast<float>(static_cast<double>(frames) / frequency);
    return sound->length;
}

void Audio_SetChannelCount(int32_t count) {
    // Two is the least that works: one source for sounds and one for music.
    if (count < 2) count = 2;
    if (!Audio_IsOn() || count == static_cast<int32_t>(sources.size())) return;
    Console_Debug->Output("Audio setting channel count to %d\n", count);
    Audio_StopAll();
    Audio_StopMusic();
    // The player lets go of the sources before they are deleted, and the emitters let go of the
    // voices. The sounds and their buffers stay, but the plays under way end.
    Ogg_Player.Shutdown();
    EmptyEmitterLists();
    DestroySources();
    CreateSources(count);
}

// ---- The frame update ------------------------------------------------------------------------------

void Audio_Tick() {
    if (!Audio_IsOn()) return;
    if (listener) listener->Update();
    Audio_CheckALError("Audio_Tick Start");
    // Runs before the check for waiting music, so that if the old music becomes inactive here, the
    // new one starts in the same frame.
    Ogg_Player.Tick(voices, music_voice);
    if (pending_music.pending && !music_voice->active) {
        Audio_PlayMusic(pending_music.sound, pending_music.loop);
        pending_music.pending = false;
    }
    // Sounds step once per frame and before the voices, so the gains computed below already use
    // this frame's values.
    for (CAudioSound* sound : sounds)
        if (sound) StepFade(*sound);
    auto update_voice = [](CAudioVoice* voice) {
        // The fade moves on even while the voice is inactive, so a music fade continues between
        // two pieces.
        StepFade(*voice);
        if (voice->active && voice->sourceIndex >= 0) {
            // The three gains multiply: voice 0.5, sound 0.8 and emitter 0.5 give 0.2. The
            // source's gain is rewritten each frame, so other code only needs to change the stored
            // gains.
            float gain = voice->gain * SoundGain(voice->soundIndex);
            if (voice->emitter) gain *= voice->emitter->gain;
            alSourcef(SourceOf(voice), AL_GAIN, gain);
        }
    };
    for (CAudioVoice* voice : voices) update_voice(voice);
    update_voice(music_voice);
    for (CAudioEmitter* emitter : emitters) {
        if (!emitter || !emitter->inUse) continue;
        for (CAudioVoice*& slot : emitter->voices) {
            if (!slot) continue;
            CAudioVoice* voice = slot;
            // Voices still playing follow their emitter; finished ones are released here, which
            // frees the voice for Audio_AcquireVoice and the slot for AddVoice.
            if (Audio_VoiceIsPlaying(voice)) {
                alGetError();
                alSource3f(SourceOf(voice), AL_POSITION, emitter->x, emitter->y, emitter->z);
                alSource3f(SourceOf(voice), AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
                if (alGetError() != AL_NO_ERROR) Console_Debug->Output("Error updating emitter\n");
            } else {
                voice->active = voice->stopping = false;
                voice->emitter = nullptr;
                slot = nullptr;
            }
        }
    }
    Audio_CheckALError("Audio_Tick End");
}

// Reports one error and clears it. The label tells where the check was made and may be null.
void Audio_CheckALError(const char* label) {
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return;
    if (label)
        Console_Debug->Output("OpenAL error: %d (%s)\n", error, label);
    else
        Console_Debug->Output("OpenAL error: %d\n", error);
}

// ---- Emitters and listener ---------------------------------------------------------------------------

int32_t Audio_EmitterCreate() {
    if (!Audio_IsOn()) return -1;
    // The first free slot is used, and its object is created only now if the slot was still null.
    for (size_t i = 0; i < emitters.size(); i++) {
        if (!emitters[i]) emitters[i] = new CAudioEmitter();
        if (!emitters[i]->inUse) {
            emitters[i]->inUse = true;
            return static_cast<int32_t>(i);
        }
    }
    size_t first = emitters.size();
    // Grows by eight slots at a time: the first call makes slots 0 to 7 and answers 0, and the
    // next ones fill 1 to 7.
    emitters.resize(first + 8, nullptr);
    emitters[first] = new CAudioEmitter();
    emitters[first]->inUse = true;
    return static_cast<int32_t>(first);
}

void Audio_EmitterFree(int32_t index) {
    CAudioEmitter* emitter = EmitterAt(index);
    if (!Audio_IsOn() || !emitter) return;
    // Works on a copy because stopping a voice empties its slot in the emitter's own list.
    std::vector<CAudioVoice*> playing = emitter->voices;
    for (CAudioVoice* voice : playing)
        if (voice && voice->active && voice->sourceIndex >= 0) Audio_StopSound(voice->instanceId);
    // The object stays in its slot for Audio_EmitterCreate to hand out again, so other handles
    // keep their numbers.
    emitter->inUse = false;
}

bool Audio_EmitterExists(int32_t index) {
    CAudioEmitter* emitter = EmitterAt(index);
    return emitter && emitter->inUse;
}

void Audio_EmitterPosition(int32_t index, double x, double y, double z) {
    CAudioEmitter* emitter = EmitterAt(index);
    if (!Audio_IsOn() || !emitter) return;
    // Only stored: Audio_Tick passes position and velocity on to the playing voices.
    emitter->x = static_cast<float>(x), emitter->y = static_cast<float>(y), emitter->z = static_cast<float>(z);
}

void Audio_EmitterVelocity(int32_t index, double x, double y, double z) {
    CAudioEmitter* emitter = EmitterAt(index);
    if (!Audio_IsOn() || !emitter) return;
    emitter->vx = static_cast<float>(x), emitter->vy = static_cast<float>(y), emitter->vz = static_cast<float>(z);
}

void Audio_EmitterFalloff(int32_t index, double reference, double maximum, double factor) {
    CAudioEmitter* emitter = EmitterAt(index);
    if (!Audio_IsOn() || !emitter) return;
    emitter->falloffReference = static_cast<float>(reference);
    emitter->falloffMaximum = static_cast<float>(maximum);
    emitter->falloffFactor = static_cast<float>(factor);
    // Falloff is not renewed by Audio_Tick, so voices already playing get the new values here.
    for (CAudioVoice* voice : emitter->voices) {
        if (!Audio_VoiceIsPlaying(voice)) continue;
        alGetError();
        alSourcef(SourceOf(voice), AL_MAX_DISTANCE, emitter->falloffMaximum);
        alSourcef(SourceOf(voice), AL_REFERENCE_DISTANCE, emitter->falloffReference);
        alSourcef(SourceOf(voice), AL_ROLLOFF_FACTOR, emitter->falloffFactor);
        if (alGetError() != AL_NO_ERROR) Console_Debug->Output("Error updating emitter\n");
    }
}

void Audio_EmitterGain(int32_t index, double gain) {
    CAudioEmitter* emitter = EmitterAt(index);
    // A negative gain is ignored and the old one stays. A new one is heard from the next
    // Audio_Tick.
    if (!Audio_IsOn() || !emitter || gain < 0) return;
    emitter->gain = static_cast<float>(gain);
}

void Audio_EmitterPitch(int32_t index, double pitch) {
    CAudioEmitter* emitter = EmitterAt(index);
    if (!Audio_IsOn() || !emitter || pitch < 0) return;
    emitter->pitch = static_cast<float>(pitch);
    for (CAudioVoice* voice : emitter->voices) {
        if (!voice || !voice->active || voice->sourceIndex < 0) continue;
        CAudioSound* sound = Audio_GetSound(voice->soundIndex);
        // Pitch is not renewed each frame either, so it is set at once as sound pitch times
        // emitter pitch: 1.5 and 2.0 give 3.0. This replaces a pitch set on the single play.
        alSourcef(SourceOf(voice), AL_PITCH, (sound ? sound->pitch : 1.0f) * emitter->pitch);
    }
}

void Audio_ListenerPosition(double x, double y, double z) {
    // There is no listener while audio has not been set up, and the call is then ignored.
    if (!listener) return;
    listener->x = static_cast<float>(x), listener->y = static_cast<float>(y), listener->z = static_cast<float>(z);
}

void Audio_ListenerVelocity(double x, double y, double z) {
    if (!listener) return;
    listener->vx = static_cast<float>(x), listener->vy = static_cast<float>(y), listener->vz = static_cast<float>(z);
}

void Audio_ListenerOrientation(double fx, double fy, double fz, double ux, double uy, double uz) {
    if (!listener) return;
    // The order is the one AL_ORIENTATION expects: first the direction looked in, then the up
    // direction.
    const double values[6] = {fx, fy, fz, ux, uy, uz};
    for (int i = 0; i < 6; i++) listener->orientation[i] = static_cast<float>(values[i]);
}

void Audio_MasterGain(double gain) {
    if (!Audio_IsOn()) return;
    // The listener carries the mix's headroom under the game's gain.
    alListenerf(AL_GAIN, (gain < 0 ? 0.0f : static_cast<float>(gain)) * SOUND_MIX_HEADROOM);
}

void Audio_SetFalloffModel(int32_t model) {
    // The model number is the index into this table, so the order of the entries is part of the
    // interface. Number 0 turns attenuation by distance off, and the choice holds for the whole
    // context.
    static const ALenum MODELS[] = {AL_NONE,
                                    AL_INVERSE_DISTANCE,
                                    AL_INVERSE_DISTANCE_CLAMPED,
                                    AL_LINEAR_DISTANCE,
                                    AL_LINEAR_DISTANCE_CLAMPED,
                                    AL_EXPONENT_DISTANCE,
                                    AL_EXPONENT_DISTANCE_CLAMPED};
    if (model < 0 || model > 6) {
        Console_Debug->Output("Attempting to set audio falloff to unknown model\n");
        return;
    }
    if (alcGetCurrentContext()) alDistanceModel(MODELS[model]);
}

// ---- Read access ------------------------------------------------------------------------------------------

CAudioSound* Audio_GetSound(int32_t index) {
    // Null can mean an index out of range or a missing record inside the range, so a valid index
    // alone does not promise a sound.
    if (index < 0 || index >= static_cast<int32_t>(sounds.size())) return nullptr;
    return sounds[index];
}
int32_t Audio_SoundCount() { return static_cast<int32_t>(sounds.size()); }
const std::vector<CAudioVoice*>& Audio_Voices() { return voices; }
CAudioVoice* Audio_MusicVoice() { return music_voice; }
ALuint Audio_Source(int32_t index) {
    // 0 stands for no source, since OpenAL does not give that name to a real one.
    return index >= 0 && index < static_cast<int32_t>(sources.size()) ? sources[index] : 0;
}
// Counts the music source too, so one fewer ordinary sound can play at a time.
int32_t Audio_ChannelCount() { return static_cast<int32_t>(sources.size()); }
// Counts slots, including those that are free or still null; Audio_EmitterExists tells whether one
// is in use.
int32_t Audio_EmitterSlots() { return static_cast<int32_t>(emitters.size()); }
CAudioListener* Audio_Listener() { return listener; }
