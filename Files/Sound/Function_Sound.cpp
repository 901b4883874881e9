/*
 * Connects the script functions for sounds, discs and audio to the modules that do the work. A
 * call arrives at a small wrapper, which converts the script arguments, calls the operation and,
 * where the function has an answer, stores it in the result. The table near the end binds script
 * names to wrappers and argument counts, and registration hands it over as a whole. The legacy
 * functions mostly check here whether they are switched off, while many of the newer audio ones
 * leave that to the operation they call.
 */
#include "Files/Sound/Function_Sound.h"

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Function/Function_Table.h"
#include "Files/Option/Options_Main.h"
#include "Files/Run/Run_Settings.h"
#include "Files/Sound/Sound_Main.h"

namespace {

// The table holds the wrappers through one function type, so they must all share exactly this
// parameter list.
#define SOUND_ARGS ScriptValue *result, CObjectInstance *self, CObjectInstance *other, int argc, ScriptValue *args
// Silences warnings about parameters a wrapper does not need. It has no effect on them, so they
// can still be used afterwards.
#define UNUSED_ARGS (void)result, (void)self, (void)other, (void)argc, (void)args

// ---- Legacy sound functions ------------------------------------------------

bool LegacyOff() { return Options.newAudio || Startup_Settings.noAudio; }

// The legacy sound of the first argument, or null after "Sound does not exist.".
CSound* LegacySound(const ScriptValue* args) {
    CSound* sound = Sound_Get(Arg_Round(args, 0));
    if (!sound) Error_ShowReport("Sound does not exist.", false);
    return sound;
}

// Starts the sound from both its file name and its slot, since music has no samples in the slot
// and is found by name. GetVoice makes the slot at the first play and may answer -1, which is
// passed on unchanged.
void PlayLegacy(const ScriptValue* args, bool loop) {
    if (LegacyOff()) return;
    CSound* sound = LegacySound(args);
    if (!sound) return;
    int32_t slot = sound->GetVoice();
    Sound_Play(sound->fileName, slot, loop);
    // Applies the stored volume again at every start, so a level set by sound_volume lasts from
    // play to play and a level reached by a fade does not.
    Sound_SetVolume(slot, sound->volume, 1);
}

void F_SoundPlay(SOUND_ARGS) { UNUSED_ARGS; PlayLegacy(args, false); }
void F_SoundLoop(SOUND_ARGS) { UNUSED_ARGS; PlayLegacy(args, true); }

void F_SoundStop(SOUND_ARGS) {
    UNUSED_ARGS;
    if (LegacyOff()) return;
    // GetVoice makes a missing slot, so even stopping a sound that has never played can create
    // one.
    if (CSound* sound = LegacySound(args)) Sound_Stop(sound->fileName, sound->GetVoice());
}

void F_SoundStopAll(SOUND_ARGS) {
    UNUSED_ARGS;
    if (!LegacyOff()) Sound_StopAll();
}

void F_SoundIsPlaying(SOUND_ARGS) {
    UNUSED_ARGS;
    // Nothing is written to the result on this path, so the script sees whatever value the result
    // held before the call.
    if (LegacyOff()) return;
    // Looks the sound up directly instead of through LegacySound, so an unknown index quietly
    // answers 0 and shows no message.
    CSound* sound = Sound_Get(Arg_Round(args, 0));
    Result_Real(result, sound && Sound_IsPlaying(sound->fileName, sound->GetVoice()) ? 1 : 0);
}

void F_SoundVolume(SOUND_ARGS) {
    UNUSED_ARGS;
    if (LegacyOff()) return;
    CSound* sound = LegacySound(args);
    if (!sound) return;
    // Stored before GetVoice is called, because a slot made there takes its first volume from this
    // field. The value is also kept when the sound gets no slot at all.
    sound->volume = Arg_Real(args, 1);
    Sound_SetVolume(sound->GetVoice(), sound->volume, 1);
}

void F_SoundFade(SOUND_ARGS) {
    UNUSED_ARGS;
    if (LegacyOff()) return;
    // The target level is not stored in the sound, so the next play returns to the volume held
    // there. The last argument goes where the other callers pass a fixed 1.
    if (CSound* sound = LegacySound(args)) Sound_SetVolume(sound->GetVoice(), Arg_Real(args, 1), Arg_Round(args, 2));
}

// The functions that only make the sound's slot.
void F_SoundMakeSlot(SOUND_ARGS) {
    UNUSED_ARGS;
    if (LegacyOff()) return;
    // The pan and effect values in the remaining arguments are never read. What is left is the
    // side effect of making the slot, and the message for an unknown sound.
    if (CSound* sound = LegacySound(args)) sound->GetVoice();
}

// The 3-D functions test neither the option nor -noaudio.
void F_Sound3D(SOUND_ARGS) {
    // Serves velocity, distance and cone. The position function is bound to F_SoundMakeSlot in the
    // table, so that one does nothing while legacy sound is off.
    UNUSED_ARGS;
    if (CSound* sound = LegacySound(args)) sound->GetVoice();
}

// Lets scripts call functions that have no effect here. The arguments are ignored and the result
// is left untouched.
void F_SoundNothing(SOUND_ARGS) { UNUSED_ARGS; }

void F_SoundGlobalVolume(SOUND_ARGS) {
    UNUSED_ARGS;
    // Acts on no single sound, so there is no lookup and no message about a missing one.
    if (!LegacyOff()) Sound_SetGlobalVolume(Arg_Real(args, 0));
}

// ---- CD and media commands -----------------------------------------------------

void F_CdInit(SOUND_ARGS) { UNUSED_ARGS; CD_Init(); }
// Truth values go back to the script as the numbers 1 and 0, here and in the other yes-or-no
// queries.
void F_CdPresent(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, CD_Present() ? 1 : 0); }
void F_CdNumber(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, CD_Number()); }
void F_CdPlaying(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, CD_Playing() ? 1 : 0); }
void F_CdPaused(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, CD_Paused() ? 1 : 0); }
void F_CdTrack(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, CD_Track()); }
void F_CdLength(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, CD_Length()); }
// A track outside the disc is not checked here; CD_TrackLength answers 0 for it.
void F_CdTrackLength(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, CD_TrackLength(Arg_Round(args, 0))); }
void F_CdPosition(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, CD_Position()); }
void F_CdTrackPosition(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, CD_TrackPosition()); }
// The order and range of the two tracks are left to CD_Play, which ignores a last track below the
// first.
void F_CdPlay(SOUND_ARGS) { UNUSED_ARGS; CD_Play(Arg_Round(args, 0), Arg_Round(args, 1)); }
void F_CdStop(SOUND_ARGS) { UNUSED_ARGS; CD_Stop(); }
void F_CdPause(SOUND_ARGS) { UNUSED_ARGS; CD_Pause(); }
void F_CdResume(SOUND_ARGS) { UNUSED_ARGS; CD_Resume(); }
void F_CdSetPosition(SOUND_ARGS) { UNUSED_ARGS; CD_SetPosition(Arg_Round(args, 0)); }
void F_CdSetTrackPosition(SOUND_ARGS) { UNUSED_ARGS; CD_SetTrackPosition(Arg_Round(args, 0)); }
void F_CdOpenDoor(SOUND_ARGS) { UNUSED_ARGS; CD_OpenDoor(); }
void F_CdCloseDoor(SOUND_ARGS) { UNUSED_ARGS; CD_CloseDoor(); }

void F_MciCommand(SOUND_ARGS) {
    UNUSED_ARGS;
    std::string answer = MCI_Command(Arg_Text(args, 0));
    // The reply buffer in MCI_Command already limits the text to 255 characters. This keeps the
    // limit for scripts even if that buffer grows.
    if (answer.size() > 255) answer.resize(255);
    Result_Text(result, answer.c_str());
}

// ---- Audio functions ---------------------------------------------------------------

// The plays and emitter creation answer -1 while the system is off (their
// operations do so themselves); the queries 0.
void F_AudioSystem(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, Audio_IsOn() ? 1 : 0); }
// Passed on whether or not the system is on, unlike the falloff model and the listener settings
// below, which are skipped while it is off.
void F_AudioChannelNum(SOUND_ARGS) { UNUSED_ARGS; Audio_SetChannelCount(Arg_Round(args, 0)); }
void F_AudioFalloffSetModel(SOUND_ARGS) { UNUSED_ARGS; if (Audio_IsOn()) Audio_SetFalloffModel(Arg_Round(args, 0)); }
void F_AudioMasterGain(SOUND_ARGS) { UNUSED_ARGS; Audio_MasterGain(Arg_Real(args, 0)); }
void F_AudioListenerPosition(SOUND_ARGS) {
    UNUSED_ARGS;
    // The test sits in the wrapper, so while the system is off the arguments are not even
    // converted and the setting is lost rather than kept for later.
    if (Audio_IsOn()) Audio_ListenerPosition(Arg_Real(args, 0), Arg_Real(args, 1), Arg_Real(args, 2));
}
void F_AudioListenerVelocity(SOUND_ARGS) {
    UNUSED_ARGS;
    if (Audio_IsOn()) Audio_ListenerVelocity(Arg_Real(args, 0), Arg_Real(args, 1), Arg_Real(args, 2));
}
void F_AudioListenerOrientation(SOUND_ARGS) {
    UNUSED_ARGS;
    if (Audio_IsOn())
        Audio_ListenerOrientation(Arg_Real(args, 0), Arg_Real(args, 1), Arg_Real(args, 2), Arg_Real(args, 3),
                                  Arg_Real(args, 4), Arg_Real(args, 5));
}
void F_AudioEmitterCreate(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, Audio_EmitterCreate()); }
void F_AudioEmitterFree(SOUND_ARGS) { UNUSED_ARGS; Audio_EmitterFree(Arg_Round(args, 0)); }
void F_AudioEmitterExists(SOUND_ARGS) {
    UNUSED_ARGS;
    // The test for the system comes first, so the emitters are not consulted while it is off and
    // the answer is 0.
    Result_Real(result, Audio_IsOn() && Audio_EmitterExists(Arg_Round(args, 0)) ? 1 : 0);
}
void F_AudioEmitterPosition(SOUND_ARGS) {
    UNUSED_ARGS;
    // The first argument picks the emitter and is rounded to a whole number; the coordinates keep
    // their fractions. The other emitter setters follow the same pattern.
    Audio_EmitterPosition(Arg_Round(args, 0), Arg_Real(args, 1), Arg_Real(args, 2), Arg_Real(args, 3));
}
void F_AudioEmitterVelocity(SOUND_ARGS) {
    UNUSED_ARGS;
    Audio_EmitterVelocity(Arg_Round(args, 0), Arg_Real(args, 1), Arg_Real(args, 2), Arg_Real(args, 3));
}
void F_AudioEmitterFalloff(SOUND_ARGS) {
    UNUSED_ARGS;
    Audio_EmitterFalloff(Arg_Round(args, 0), Arg_Real(args, 1), Arg_Real(args, 2), Arg_Real(args, 3));
}
void F_AudioEmitterGain(SOUND_ARGS) { UNUSED_ARGS; Audio_EmitterGain(Arg_Round(args, 0), Arg_Real(args, 1)); }
void F_AudioEmitterPitch(SOUND_ARGS) { UNUSED_ARGS; Audio_EmitterPitch(Arg_Round(args, 0), Arg_Real(args, 1)); }

void F_AudioPlaySound(SOUND_ARGS) {
    UNUSED_ARGS;
    // Set before the checks, so that a call with a wrong count or type answers -1 after its
    // message.
    Result_Real(result, -1);
    // Must come before the loop, which reads three arguments. Returning the call is allowed
    // because both functions return void.
    if (argc != 3) return Error_ShowReport("Illegal argument count", false);
    // Stops at the first argument that is not a real number, so one call shows at most one message
    // and none of the values is converted before all three have passed.
    for (int i = 0; i < 3; i++)
        if (!Value_IsReal(&args[i])) return Error_ShowReport("Illegal argument type", false);
    // The loop flag is true for anything that rounds to a positive number: 2 loops, 0 and -1 do
    // not. The other play functions read their flags in the same way.
    Result_Real(result, Audio_PlaySimpleSound(Arg_Round(args, 0), Arg_Real(args, 1), Arg_Round(args, 2) > 0));
}
void F_AudioPlaySoundOn(SOUND_ARGS) {
    UNUSED_ARGS;
    // There is no check of count or types here, unlike in F_AudioPlaySound, so this relies on the
    // argument count in the table.
    Result_Real(result, Audio_PlaySound(Arg_Round(args, 0), Arg_Round(args, 1), Arg_Round(args, 2) > 0,
                                        Arg_Real(args, 3)));
}
void F_AudioPlaySoundAt(SOUND_ARGS) {
    UNUSED_ARGS;
    // The flag is the eighth argument, between real numbers, so the indexes must stay in step with
    // the parameters of Audio_PlaySoundAt.
    Result_Real(result, Audio_PlaySoundAt(Arg_Round(args, 0), Arg_Real(args, 1), Arg_Real(args, 2),
                                          Arg_Real(args, 3), Arg_Real(args, 4), Arg_Real(args, 5),
                                          Arg_Real(args, 6), Arg_Round(args, 7) > 0, Arg_Real(args, 8)));
}
void F_AudioStopSound(SOUND_ARGS) { UNUSED_ARGS; Audio_StopSound(Arg_Round(args, 0)); }
void F_AudioPauseSound(SOUND_ARGS) { UNUSED_ARGS; Audio_PauseSound(Arg_Round(args, 0)); }
void F_AudioResumeSound(SOUND_ARGS) { UNUSED_ARGS; Audio_ResumeSound(Arg_Round(args, 0)); }
void F_AudioPauseAll(SOUND_ARGS) { UNUSED_ARGS; Audio_PauseAll(); }
void F_AudioResumeAll(SOUND_ARGS) { UNUSED_ARGS; Audio_ResumeAll(); }
void F_AudioStopAll(SOUND_ARGS) { UNUSED_ARGS; Audio_StopAll(); }
void F_AudioIsPlaying(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, Audio_IsPlaying(Arg_Round(args, 0)) ? 1 : 0); }
void F_AudioIsPaused(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, Audio_IsPaused(Arg_Round(args, 0)) ? 1 : 0); }
void F_AudioExists(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, Audio_Exists(Arg_Round(args, 0)) ? 1 : 0); }
void F_AudioGetType(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, Audio_GetType(Arg_Round(args, 0))); }
void F_AudioSoundGain(SOUND_ARGS) {
    UNUSED_ARGS;
    // The level keeps its fraction while the last argument is rounded, the same shape as in
    // sound_fade and in the music gain below.
    Audio_SoundGain(Arg_Round(args, 0), Arg_Real(args, 1), Arg_Round(args, 2));
}
void F_AudioSoundPitch(SOUND_ARGS) { UNUSED_ARGS; Audio_SoundPitch(Arg_Round(args, 0), Arg_Real(args, 1)); }
void F_AudioSoundLength(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, Audio_SoundLength(Arg_Round(args, 0))); }
// Stores no result, since music is not addressed by an instance: the music functions that follow
// take no id.
void F_AudioPlayMusic(SOUND_ARGS) { UNUSED_ARGS; Audio_PlayMusic(Arg_Round(args, 0), Arg_Round(args, 1) > 0); }
void F_AudioStopMusic(SOUND_ARGS) { UNUSED_ARGS; Audio_StopMusic(); }
void F_AudioPauseMusic(SOUND_ARGS) { UNUSED_ARGS; Audio_PauseMusic(); }
void F_AudioResumeMusic(SOUND_ARGS) { UNUSED_ARGS; Audio_ResumeMusic(); }
void F_AudioMusicIsPlaying(SOUND_ARGS) { UNUSED_ARGS; Result_Real(result, Audio_MusicIsPlaying() ? 1 : 0); }
void F_AudioMusicGain(SOUND_ARGS) { UNUSED_ARGS; Audio_MusicGain(Arg_Real(args, 0), Arg_Round(args, 1)); }

// Each row gives the script name, the wrapper and the argument count. Almost no wrapper checks
// argc, so the count must cover the highest index its wrapper reads: audio_play_sound_at reads
// args[8] and needs 9. Functions that share a wrapper may still differ in count, as the effect
// functions do. A new function needs both a wrapper and a row here, or scripts cannot reach it by
// name.
const BuiltinRegistration SOUND_BUILTINS[] = {
    {"sound_play", F_SoundPlay, 1},
    {"sound_loop", F_SoundLoop, 1},
    {"sound_stop", F_SoundStop, 1},
    {"sound_stop_all", F_SoundStopAll, 0},
    {"sound_isplaying", F_SoundIsPlaying, 1},
    {"sound_volume", F_SoundVolume, 2},
    {"sound_fade", F_SoundFade, 3},
    {"sound_pan", F_SoundMakeSlot, 2},
    {"sound_background_tempo", F_SoundNothing, 1},
    {"sound_global_volume", F_SoundGlobalVolume, 1},
    {"sound_set_search_directory", F_SoundNothing, 1},
    {"sound_effect_set", F_SoundMakeSlot, 2},
    {"sound_effect_chorus", F_SoundMakeSlot, 8},
    {"sound_effect_compressor", F_SoundMakeSlot, 7},
    {"sound_effect_echo", F_SoundMakeSlot, 6},
    {"sound_effect_flanger", F_SoundMakeSlot, 8},
    {"sound_effect_gargle", F_SoundMakeSlot, 3},
    {"sound_effect_equalizer", F_SoundMakeSlot, 4},
    {"sound_effect_reverb", F_SoundMakeSlot, 5},
    {"sound_3d_set_sound_position", F_SoundMakeSlot, 4},
    {"sound_3d_set_sound_velocity", F_Sound3D, 4},
    {"sound_3d_set_sound_distance", F_Sound3D, 3},
    {"sound_3d_set_sound_cone", F_Sound3D, 7},
    {"cd_init", F_CdInit, 0},
    {"cd_present", F_CdPresent, 0},
    {"cd_number", F_CdNumber, 0},
    {"cd_playing", F_CdPlaying, 0},
    {"cd_paused", F_CdPaused, 0},
    {"cd_track", F_CdTrack, 0},
    {"cd_length", F_CdLength, 0},
    {"cd_track_length", F_CdTrackLength, 1},
    {"cd_position", F_CdPosition, 0},
    {"cd_track_position", F_CdTrackPosition, 0},
    {"cd_play", F_CdPlay, 2},
    {"cd_stop", F_CdStop, 0},
    {"cd_pause", F_CdPause, 0},
    {"cd_resume", F_CdResume, 0},
    {"cd_set_position", F_CdSetPosition, 1},
    {"cd_set_track_position", F_CdSetTrackPosition, 1},
    {"cd_open_door", F_CdOpenDoor, 0},
    {"cd_close_door", F_CdCloseDoor, 0},
    {"MCI_command", F_MciCommand, 1},
    {"audio_system", F_AudioSystem, 0},
    {"audio_channel_num", F_AudioChannelNum, 1},
    {"audio_falloff_set_model", F_AudioFalloffSetModel, 1},
    {"audio_master_gain", F_AudioMasterGain, 1},
    {"audio_listener_position", F_AudioListenerPosition, 3},
    {"audio_listener_velocity", F_AudioListenerVelocity, 3},
    {"audio_listener_orientation", F_AudioListenerOrientation, 6},
    {"audio_emitter_create", F_AudioEmitterCreate, 0},
    {"audio_emitter_free", F_AudioEmitterFree, 1},
    {"audio_emitter_exists", F_AudioEmitterExists, 1},
    {"audio_emitter_position", F_AudioEmitterPosition, 4},
    {"audio_emitter_velocity", F_AudioEmitterVelocity, 4},
    {"audio_emitter_falloff", F_AudioEmitterFalloff, 4},
    {"audio_emitter_gain", F_AudioEmitterGain, 2},
    {"audio_emitter_pitch", F_AudioEmitterPitch, 2},
    {"audio_play_sound", F_AudioPlaySound, 3},
    {"audio_play_sound_on", F_AudioPlaySoundOn, 4},
    {"audio_play_sound_at", F_AudioPlaySoundAt, 9},
    {"audio_stop_sound", F_AudioStopSound, 1},
    {"audio_pause_sound", F_AudioPauseSound, 1},
    {"audio_resume_sound", F_AudioResumeSound, 1},
    {"audio_pause_all", F_AudioPauseAll, 0},
    {"audio_resume_all", F_AudioResumeAll, 0},
    {"audio_stop_all", F_AudioStopAll, 0},
    {"audio_is_playing", F_AudioIsPlaying, 1},
    {"audio_is_paused", F_AudioIsPaused, 1},
    {"audio_exists", F_AudioExists, 1},
    {"audio_get_type", F_AudioGetType, 1},
    {"audio_sound_gain", F_AudioSoundGain, 3},
    {"audio_sound_pitch", F_AudioSoundPitch, 2},
    {"audio_sound_length", F_AudioSoundLength, 1},
    {"audio_play_music", F_AudioPlayMusic, 2},
    {"audio_stop_music", F_AudioStopMusic, 0},
    {"audio_pause_music", F_AudioPauseMusic, 0},
    {"audio_resume_music", F_AudioResumeMusic, 0},
    {"audio_music_is_playing", F_AudioMusicIsPlaying, 0},
    {"audio_music_gain", F_AudioMusicGain, 2},
};

}  // namespace

void Sound_RegisterBuiltins() {
    // The count is worked out from the array, so added rows are registered without another change.
    // The table has static lifetime, so pointers to its rows stay valid after this call.
    Builtin_RegisterAll(SOUND_BUILTINS, static_cast<int>(sizeof SOUND_BUILTINS / sizeof SOUND_BUILTINS[0]));
}
