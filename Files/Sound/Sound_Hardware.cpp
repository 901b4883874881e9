/*
 * Keeps the table of voice slots, plays legacy sounds through OpenAL and passes music on to the
 * MP3 layer. A slot is taken first and its samples are loaded into a voice of one buffer and four
 * sources; later calls reach that voice through the slot. Volume requests only record a step and a
 * frame count, which Tick then works off one step per call. The slot table, the device pointer and
 * the music's fade are globals here, so they outlive a SoundHardware object. Playback, volume and
 * music calls do nothing until Init has run.
 */
#include "Files/Sound/Sound_Hardware.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/alut.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Wav.h"
#include "Files/Sound/Sound_MP3.h"
#include "Files/Support/Support_Stream.h"

namespace {

// Not owned here: SoundHardware_Set only stores the pointer, and Sound_Quit deletes the object.
SoundHardware* hardware = nullptr;
// A pointer from SoundSlot_Get points into this vector and goes stale when SoundSlot_Alloc grows
// it; an index stays good until SoundSlot_Clear.
std::vector<SoundSlot> slots;

// The music's fade: the volume reached so far, what each Tick adds to it, and the Ticks left.
float music_volume = 1.0f;
float music_step = 0.0f;
int32_t music_frames = 0;

// The sum in double precision, stored as a 32-bit float, within 0..1.
float StepVolume(float volume, float step) {
    float stored = static_cast<float>(static_cast<double>(volume) + static_cast<double>(step));
    return std::clamp(stored, 0.0f, 1.0f);
}

}  // namespace

// ---- Voice slots ---------------------------------------------------------------------

int32_t SoundSlot_Alloc(int32_t kind) {
    size_t index = 0;
    while (index < slots.size() && slots[index].inUse) index++;
    if (index == slots.size()) slots.emplace_back();
    // The reference is taken after the growth, because emplace_back may move the whole table.
    SoundSlot& slot = slots[index];
    slot.inUse = true;
    // With kind 3 folded into 1, a single test for kind 1 finds music everywhere else.
    slot.kind = kind == 3 ? 1 : kind;
    slot.voice = nullptr;
    return static_cast<int32_t>(index);
}

int32_t SoundSlot_CreateFromMemory(const uint8_t* bytes, uint32_t length, int32_t kind) {
    int32_t index = SoundSlot_Alloc(kind);
    // Music keeps a null voice and its bytes are ignored, since it plays from its file by name.
    if (slots[index].kind != 1 && hardware) slots[index].voice = hardware->Load(bytes, length, index);
    return index;
}

int32_t SoundSlot_CreateFromStream(CStream* stream, int32_t kind) {
    const uint8_t* bytes = stream ? stream->GetData() : nullptr;
    // A null stream or a size of zero or less becomes length 0, which Load answers with null: the
    // slot is taken all the same, but silent.
    uint32_t length = stream && stream->GetSize() > 0 ? static_cast<uint32_t>(stream->GetSize()) : 0;
    return SoundSlot_CreateFromMemory(bytes, length, kind);
}

SoundSlot* SoundSlot_Get(int32_t slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(slots.size())) return nullptr;
    return &slots[slot];
}

int32_t SoundSlot_Count() { return static_cast<int32_t>(slots.size()); }

void SoundSlot_Clear() {
    for (SoundSlot& slot : slots) {
        // FreeVoice also deletes the OpenAL buffer and sources; without a device object only the
        // structure's memory is released.
        if (hardware)
            hardware->FreeVoice(slot.voice);
        else
            delete slot.voice;
    }
    // Indices start again at 0 after this, so holders of old ones must drop them first, as
    // Sound_Prepare makes the sounds do.
    slots.clear();
}

// ---- The device ------------------------------------------------------------------------------

SoundHardware* SoundHardware_Get() { return hardware; }
void SoundHardware_Set(SoundHardware* device) { hardware = device; }
float SoundHardware_MusicVolume() { return music_volume; }
int32_t SoundHardware_MusicFadeFrames() { return music_frames; }

void SoundHardware_CheckErrors() {
    // Reading the error also clears it, and "no error" is zero, so nothing is printed in the usual
    // case.
    if (ALenum e = alGetError()) Console_Debug->Output("AL Error : %08x(%d)\n", e, e);
    if (ALenum e = alutGetError()) Console_Debug->Output("ALUT Error : %s\n", alutGetErrorString(e));
}

bool SoundHardware::OpenDevice() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    // The output limiter catches what the headroom leaves: a peak that
    // would pass full scale is turned down, not cut off.
    std::vector<ALCint> attributes;
    if (alcIsExtensionPresent(device_, "ALC_SOFT_output_limiter")) attributes = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
    // The list is made of name and value pairs closed by a zero; without the extension it is the
    // zero alone.
    attributes.push_back(0);
    context_ = alcCreateContext(device_, attributes.data());
    // A failure at either step undoes what was opened, context before device, and leaves both
    // pointers null.
    if (!context_ || !alcMakeContextCurrent(context_)) {
        if (context_) alcDestroyContext(context_);
        alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
        return false;
    }
    // Buffers from WAVE images are made by ALUT, on this context.
    if (alutInitWithoutContext(nullptr, nullptr) != AL_TRUE)
        Console_Debug->Output("ALUT Error : %s\n", alutGetErrorString(alutGetError()));
    // With the game's master gain at 1, one sound peaking at full scale comes out at 0.3, and
    // three peaking together at 0.9.
    alListenerf(AL_GAIN, SOUND_MIX_HEADROOM);
    return true;
}

void SoundHardware::Init() {
    if (disabled_ || initialised_) return;
    MP3_Init();
    initialised_ = true;
    // A second Init after Quit must not inherit the last run's music name or a half-finished fade,
    // so all of it is reset.
    musicName_.clear();
    music_volume = 1.0f;
    music_step = 0.0f;
    music_frames = 0;
    // With no sound device the library opens nothing; the game goes on
    // silently, as with -noaudio.
    deviceOpen_ = OpenDevice();
    // The object still counts as initialised without a device: Load then gives null voices, while
    // music commands go on to the MP3 layer.
    if (!deviceOpen_)
        Console_Notice("No sound device could be opened: the game plays without sound.\n");
    else
        SoundHardware_CheckErrors();
}

void SoundHardware::Quit() {
    if (!initialised_) return;
    // The order matters from here on: the audio system ends while the context is still current.
    Audio_Quit();
    // The voices and the music go before the context they live in.
    SoundSlot_Clear();
    MP3_Shutdown();
    if (deviceOpen_) {
        // ALUT ends while it still has a current context; the context is then released, since a
        // current one cannot be destroyed, and the device closes last.
        alutExit();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
        context_ = nullptr;
        device_ = nullptr;
    }
    deviceOpen_ = false;
    initialised_ = false;
}

SoundVoice* SoundHardware::Load(const uint8_t* bytes, uint32_t length, int32_t) {
    if (!Active() || !deviceOpen_ || !bytes || length == 0) return nullptr;
    // The WAVE image is walked within its own length: a file whose chunks
    // claim more than it holds is refused, never read past.
    std::string why;
    ALuint buffer = Wav_CreateBuffer(bytes, length, &why);
    if (buffer == 0) {
        Console_Debug->Output("Sound refused: %s\n", why.c_str());
        return nullptr;
    }
    SoundVoice* voice = new SoundVoice();
    voice->buffer = buffer;
    // The four sources share one buffer, so overlapping plays need no second copy of the samples.
    alGenSources(SOUND_VOICE_SOURCES, voice->sources);
    SoundHardware_CheckErrors();
    for (ALuint source : voice->sources) {
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        SoundHardware_CheckErrors();
    }
    return voice;
}

void SoundHardware::FreeVoice(SoundVoice* voice) {
    if (!voice) return;
    // OpenAL calls need a current context; without one only the structure is deleted.
    if (alcGetCurrentContext()) {
        for (ALuint source : voice->sources) {
            if (!alIsSource(source)) continue;
            alSourceStop(source);
            // A buffer still attached to a source cannot be deleted, so each source lets go of it
            // first.
            alSourcei(source, AL_BUFFER, 0);
            alDeleteSources(1, &source);
        }
        if (alIsBuffer(voice->buffer)) alDeleteBuffers(1, &voice->buffer);
    }
    delete voice;
}

void SoundHardware::Play(SoundVoice* voice, bool loop) {
    if (!Active() || !voice) return;
    ALuint source = voice->sources[voice->nextSource];
    // Plays go round the sources 0, 1, 2, 3 and back to 0.
    voice->nextSource = (voice->nextSource + 1) % SOUND_VOICE_SOURCES;
    // The gain is set at each play because Tick updates only sources that are playing; an idle one
    // may hold an old value.
    alSourcef(source, AL_GAIN, voice->volume * masterVolume);
    SoundHardware_CheckErrors();
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    SoundHardware_CheckErrors();
    alSourcePlay(source);
    SoundHardware_CheckErrors();
}

void SoundHardware::Stop(SoundVoice* voice) {
    if (!Active() || !voice) return;
    alSourceStopv(SOUND_VOICE_SOURCES, voice->sources);
    SoundHardware_CheckErrors();
}

bool SoundHardware::Playing(SoundVoice* voice) {
    if (!Active() || !voice) return false;
    for (ALuint source : voice->sources) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) return true;
    }
    return false;
}

void SoundHardware::SetVolume(SoundVoice* voice, double volume, int32_t milliseconds) {
    if (!Active() || !voice) return;
    int32_t frames = Audio_FadeFrames(milliseconds);
    // The step starts from the volume reached now, so a new request takes over a running fade
    // without a jump. From 1.0 to 0.4 in 30 frames it is -0.02. Even the shortest fade has one
    // frame, so the change arrives at the next Tick.
    voice->fadeStep = static_cast<float>((volume - voice->volume) / frames);
    voice->fadeFrames = frames;
}

void SoundHardware::SetMusicVolume(double volume, int32_t milliseconds) {
    if (!Active()) return;
    int32_t frames = Audio_FadeFrames(milliseconds);
    music_step = static_cast<float>((volume - music_volume) / frames);
    music_frames = frames;
}

void SoundHardware::SetMasterVolume(double volume) {
    // Only stored here; a source takes it up at its next play or fade step.
    if (Active()) masterVolume = static_cast<float>(volume);
}

void SoundHardware::PlayMP3(const char* file_name, bool loop) {
    if (!Active()) return;
    if (!musicName_.empty()) StopMusic();
    musicName_ = file_name ? file_name : "";
    MP3_Play(musicName_.c_str(), loop);
}

void SoundHardware::PlayMIDI(const char* file_name, bool loop) {
    if (!Active()) return;
    if (!musicName_.empty()) StopMusic();
    musicName_ = file_name ? file_name : "";
    // The MP3 file of the same name: the extension after the last dot
    // becomes "mp3" (for ".midi" as for ".mid").
    size_t dot = musicName_.rfind('.');
    size_t slash = musicName_.find_last_of("/\\");
    // A dot counts only after the last slash: "music/theme.midi" becomes "music/theme.mp3", while
    // "music/a.b/theme" has no extension and stays as it is.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        musicName_ = musicName_.substr(0, dot + 1) + "mp3";
    MP3_Play(musicName_.c_str(), loop);
}

void SoundHardware::StopMusic() {
    if (!Active()) return;
    musicName_.clear();
    MP3_Stop();
}

bool SoundHardware::PlayingMP3() { return Active() && MP3_IsPlaying(); }

void SoundHardware::PauseMP3() {
    if (Active()) MP3_Pause();
}

void SoundHardware::ResumeMP3() {
    if (Active()) MP3_Resume();
}

void SoundHardware::Tick() {
    if (!Active()) return;
    // Without a device there is no context whose errors could be read.
    if (deviceOpen_) Audio_CheckALError("SoundHardware::Tick");
    MP3_Tick();
    for (SoundSlot& slot : slots) {
        SoundVoice* voice = slot.voice;
        if (!slot.inUse || !voice || voice->fadeFrames <= 0) continue;
        // The volume moves on even while no source plays, so a later play starts at the faded
        // level.
        voice->volume = StepVolume(voice->volume, voice->fadeStep);
        voice->fadeFrames--;
        for (ALuint source : voice->sources) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state == AL_PLAYING) alSourcef(source, AL_GAIN, voice->volume * masterVolume);
        }
    }
    if (music_frames > 0) {
        music_frames--;
        music_volume = static_cast<float>(static_cast<double>(music_volume) + static_cast<double>(music_step));
        MP3_SetVolume(music_volume);
    }
}
