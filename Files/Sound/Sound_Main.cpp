/*
 * Holds the legacy sound table and routes play, stop and volume requests to the device, music by
 * file name and other sounds by slot. The SOND reader builds the table and the AUDO reader then
 * hands the sounds their samples, unless the option sends both chunks to the newer audio system.
 * The prepare steps make the device on the first run, empty the slots, and then let each sound
 * prepare itself. Both systems are started, ticked and cleared together, whatever the option says.
 */
#include "Files/Sound/Sound_Main.h"

#include <AL/alc.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Files/Base/Console_Class.h"
#include "Files/Base/String_Main.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Option/Options_Main.h"
#include "Files/Run/Run_Settings.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Container.h"
#include "Files/Runner/Runner_Prepare.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Hardware.h"

namespace {

// The sound table and the name table, indexed together by the sound index.
std::vector<CSound*> sounds;
// Always as long as the sound table. The sounds are owned by their table and are null for gaps and
// deleted entries; a name without a value belongs to a gap, a deleted entry or a nameless sound.
std::vector<std::optional<std::string>> names;

// The name of the music sound last started through Sound_Play.
std::string music_sound_name;

// Case counts, so "THEME.MP3" does not end with ".mp3". The length test keeps the comparison from
// starting before the text.
bool EndsWith(const char* text, const char* suffix) {
    size_t n = std::strlen(text), m = std::strlen(suffix);
    return n >= m && std::strcmp(text + n - m, suffix) == 0;
}

// The device when it plays: made, and not turned off by -noaudio.
SoundHardware* Device() {
    // An object whose OpenAL device failed to open is still answered; its voices are null, and
    // playing those does nothing.
    SoundHardware* hardware = SoundHardware_Get();
    return hardware && !hardware->Disabled() ? hardware : nullptr;
}

SoundSlot* SlotInUse(int32_t slot) {
    SoundSlot* s = SoundSlot_Get(slot);
    return s && s->inUse ? s : nullptr;
}

bool PrepareAudio() {
    Sound_PrepareSounds();
    Audio_PrepareSounds();
    return true;
}

}  // namespace

// ---- Device life ---------------------------------------------------------------

bool Sound_Prepare() {
    // A later preparation keeps the device that is already open and renews only the slots.
    if (!SoundHardware_Get()) {
        SoundHardware* hardware = new SoundHardware(Startup_Settings.noAudio);
        SoundHardware_Set(hardware);
        hardware->Init();
    }
    // Sounds forget the slots of an earlier preparation before the table is
    // emptied, so no sound plays through another's slot.
    for (CSound* sound : sounds)
        if (sound) sound->ReleaseVoice();
    SoundSlot_Clear();
    // Comes after the device is made, because the audio system plays on the same context and must
    // be told when there is none.
    Audio_Init(Startup_Settings.noAudio || !Sound_DeviceOpen());
    return true;
}

void Sound_Tick() {
    if (SoundHardware* hardware = SoundHardware_Get()) hardware->Tick();
    Audio_Tick();
}

bool Sound_Quit() {
    SoundHardware* hardware = SoundHardware_Get();
    // The device ends the audio system when it was started; otherwise
    // (-noaudio) the system still gives back its sounds here.
    if (hardware && hardware->Initialised()) hardware->Quit();
    else Audio_Quit();
    // Quit frees the voices through the global pointer, so the object can go only after it.
    // Deleting null does nothing.
    delete hardware;
    SoundHardware_Set(nullptr);
    for (CSound* sound : sounds)
        if (sound) sound->ReleaseVoice();
    music_sound_name.clear();
    return true;
}

bool Sound_DeviceOpen() {
    SoundHardware* hardware = SoundHardware_Get();
    return hardware && hardware->DeviceOpen();
}

void Sound_Startup() {}

// ---- Chunk readers -------------------------------------------------------------

bool Sound_LoadChunk(const FormReader& chunk) {
    // Sound_LoadAudioChunk tests the same option, so records and samples end up in the same
    // system.
    if (Options.newAudio) return Audio_Load(chunk);
    return Sound_Init(chunk);
}

bool Sound_LoadAudioChunk(const FormReader& chunk) {
    if (Options.newAudio) return Audio_WAVs(chunk);
    return Wave_Init(chunk);
}

void Sound_ClearChunk() {
    Audio_ClearSounds();
    Sound_Clear();
}

void Sound_RegisterModule() {
    Form_RegisterChunkReader(Form_Tag("SOND"), Sound_LoadChunk, Sound_ClearChunk);
    // No clearing function is needed here: the one registered for SOND empties both systems.
    Form_RegisterChunkReader(Form_Tag("AUDO"), Sound_LoadAudioChunk, nullptr);
    Prepare_SetStep(PrepareStep::Sounds, Sound_Prepare);
    Prepare_SetStep(PrepareStep::Audio, PrepareAudio);
    Constant_SetResourceFinder(CONSTANT_RESOURCE_AUDIO, Audio_FindByName);
}

// ---- The table -----------------------------------------------------------------

void Sound_Clear() {
    for (CSound* sound : sounds) delete sound;
    sounds.clear();
    names.clear();
    music_sound_name.clear();
}

void Sound_FreeAll() { Sound_Clear(); }

bool Sound_Init(const FormReader& chunk) {
    Console_Debug->Output("Sound_Init()\n");
    Sound_Clear();
    FormList list = chunk.List(0, "SOND list");
    if (!chunk.Ok()) return false;
    // Every record is read before the table takes any, so a bad chunk
    // leaves the table empty.
    std::vector<CSound*> loaded(list.count, nullptr);
    std::vector<std::optional<std::string>> loaded_names(list.count);
    bool ok = true;
    for (uint32_t i = 0; i < list.count && ok; i++) {
        uint32_t offset = list.Offset(i);
        // A zero offset is a gap that keeps its index: with offsets for records 0 and 2 only, the
        // count is still 3 and sound 1 does not exist.
        if (!offset) continue;
        FormReader record = chunk.Record(offset, 36, "SOND record");
        FormText name = record.Text(0);
        CSound* sound = new CSound();
        // Stored before it is loaded, so the clean-up below also frees a sound whose loading
        // failed.
        loaded[i] = sound;
        ok = sound->LoadFromChunk(record) && record.Ok();
        if (name.Present()) loaded_names[i] = name.Copy();
    }
    if (!ok || !chunk.Ok()) {
        for (CSound* sound : loaded) delete sound;
        return false;
    }
    sounds = std::move(loaded);
    names = std::move(loaded_names);
    return true;
}

// Walks the sounds already in the table, so the SOND chunk has to be read first.
bool Wave_Init(const FormReader& chunk) {
    Console_Debug->Output("Wave_Init()\n");
    std::vector<AudioEntry> entries;
    if (!Audio_ReadEntries(chunk, &entries)) return false;
    for (CSound* sound : sounds) {
        // An index outside the entries leaves the sound without embedded samples; with 5 entries,
        // 0 to 4 are taken.
        if (!sound || sound->audioIndex < 0 || sound->audioIndex >= static_cast<int32_t>(entries.size())) continue;
        sound->SetEmbedded(entries[sound->audioIndex].bytes, entries[sound->audioIndex].length);
    }
    return true;
}

bool Sound_PrepareSounds() {
    for (CSound* sound : sounds)
        if (sound) sound->Prepare();
    return true;
}

int32_t Sound_Count() { return static_cast<int32_t>(sounds.size()); }

bool Sound_Exists(int32_t sound) { return Sound_Get(sound) != nullptr; }

// Answers null both outside the table and for a gap or deleted entry, so one null test covers
// every miss.
CSound* Sound_Get(int32_t sound) {
    if (sound < 0 || sound >= static_cast<int32_t>(sounds.size()) || sound >= static_cast<int32_t>(names.size()))
        return nullptr;
    return sounds[sound];
}

char* Sound_GetName(int32_t sound) {
    // The two misses differ: an index without a sound gives the text "<undefined>", a sound
    // without a name gives null.
    if (!Sound_Get(sound)) return String_Duplicate("<undefined>");
    return names[sound] ? String_Duplicate(names[sound]->c_str()) : nullptr;
}

int32_t Sound_Find(const char* name) {
    if (!name) return -1;
    // When several sounds share a name, the lowest index wins.
    for (size_t i = 0; i < sounds.size(); i++)
        if (sounds[i] && names[i] && *names[i] == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t Sound_Add(const char* file, int32_t kind, bool preload) {
    CSound* sound = new CSound();
    // New sounds go at the end and never fill a gap: after sound 1 of 0 to 2 is deleted, the next
    // one is 3. The file name serves as the sound's name.
    sounds.push_back(sound);
    names.emplace_back(file ? std::optional<std::string>(file) : std::nullopt);
    int32_t index = static_cast<int32_t>(sounds.size()) - 1;
    return sound->LoadFromFile(file, kind, preload) ? index : -1;
}

bool Sound_Replace(int32_t sound, const char* file, int32_t kind, bool preload) {
    // Only the range is tested, so a deleted entry can be filled again. The name is left as it
    // was, and Sound_Find goes on using it.
    if (sound < 0 || sound >= static_cast<int32_t>(names.size())) return false;
    delete sounds[sound];
    sounds[sound] = new CSound();
    return sounds[sound]->LoadFromFile(file, kind, preload);
}

bool Sound_Delete(int32_t sound) {
    if (!Sound_Get(sound)) return false;
    delete sounds[sound];
    // The entry is emptied, not erased, so the indices of the sounds after it do not shift.
    sounds[sound] = nullptr;
    names[sound].reset();
    return true;
}

// ---- Playing -------------------------------------------------------------------

void Sound_Play(const char* file_name, int32_t slot, bool loop) {
    SoundHardware* hardware = Device();
    if (!hardware) return;
    if (!file_name) file_name = "";
    // The ending alone decides: music goes to the device by name and its slot is not looked at,
    // while any other name plays the slot's voice.
    if (EndsWith(file_name, ".mp3")) {
        music_sound_name = file_name;
        hardware->PlayMP3(file_name, loop);
    } else if (EndsWith(file_name, ".mid") || EndsWith(file_name, ".midi")) {
        // The name is kept as the caller gave it. The device stores "theme.mp3" for "theme.mid",
        // which Sound_Stop and Sound_IsPlaying would not match.
        music_sound_name = file_name;
        hardware->PlayMIDI(file_name, loop);
    } else if (SoundSlot* s = SlotInUse(slot)) {
        hardware->Play(s->voice, loop);
    }
}

void Sound_Stop(const char* file_name, int32_t slot) {
    SoundHardware* hardware = Device();
    if (!hardware) return;
    // Only the music started last matches by name. Other music falls through to its slot, whose
    // null voice the device ignores.
    if (file_name && !music_sound_name.empty() && music_sound_name == file_name) {
        hardware->StopMusic();
        music_sound_name.clear();
    } else if (SoundSlot* s = SlotInUse(slot)) {
        hardware->Stop(s->voice);
    }
}

bool Sound_IsPlaying(const char* file_name, int32_t slot) {
    SoundHardware* hardware = Device();
    if (!hardware) return false;
    // Asks about the music as a whole, as only one music name is held at a time.
    if (file_name && !music_sound_name.empty() && music_sound_name == file_name) return hardware->PlayingMP3();
    if (SoundSlot* s = SlotInUse(slot)) return hardware->Playing(s->voice);
    return false;
}

void Sound_StopAll() {
    SoundHardware* hardware = Device();
    if (!hardware) return;
    for (int32_t i = 0; i < SoundSlot_Count(); i++)
        if (SoundSlot* s = SlotInUse(i)) hardware->Stop(s->voice);
    // Music has no voice in the slots, so the loop cannot reach it and it is stopped on its own.
    hardware->StopMusic();
}

void Sound_SetVolume(int32_t slot, double volume, int32_t milliseconds) {
    SoundHardware* hardware = Device();
    SoundSlot* s = SlotInUse(slot);
    if (!hardware || !s) return;
    // Music shares a single volume, so a change made through one music slot also holds for music
    // played later; other sounds each fade their own voice.
    if (s->kind == 1) hardware->SetMusicVolume(volume, milliseconds);
    else hardware->SetVolume(s->voice, volume, milliseconds);
}

void Sound_SetGlobalVolume(double volume) {
    // Without a usable device the value is dropped, not kept for later.
    if (SoundHardware* hardware = Device()) hardware->SetMasterVolume(volume);
}
