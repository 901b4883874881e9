#include "Files/Sound/Sound_Main.h"

#include <AL/alc.h>
#include <AL/alut.h>

#include "Files/Base/Console_Class.h"
#include "Files/Code/Code_Constant.h"
#include "Files/Option/Options_Main.h"
#include "Files/Run/Run_Startup.h"
#include "Files/Runner/Runner_Load.h"
#include "Files/Runner/Runner_Prepare.h"

namespace {

bool device_open = false;
double master_volume = 1.0;

void CheckErrors() {
    if (ALenum e = alGetError()) Console_Debug->Output("AL Error : %08x(%d)\n", e, e);
    if (ALenum e = alutGetError()) Console_Debug->Output("ALUT Error : %s\n", alutGetErrorString(e));
}

bool PrepareAudio() {
    Audio_PrepareSounds();
    return true;
}

}  // namespace

bool Sound_Prepare() {
    if (!Startup_Settings.noAudio && !device_open) {
        // With no sound device the library opens nothing; the game goes on
        // silently, as with -noaudio.
        device_open = alutInit(nullptr, nullptr) == AL_TRUE;
        if (!device_open) Console_Debug->Output("ALUT Error : %s\n", alutGetErrorString(alutGetError()));
        else CheckErrors();
    }
    Audio_Init(Startup_Settings.noAudio || !device_open);
    return true;
}

void Sound_Tick() { Audio_Tick(); }

bool Sound_Quit() {
    Audio_Quit();
    if (device_open) {
        alutExit();
        device_open = false;
    }
    return true;
}

bool Sound_DeviceOpen() { return device_open; }

bool Sound_LoadChunk(const FormReader& chunk) {
    if (Options.newAudio) return Audio_Load(chunk);
    Console_Debug->Output("Sound_Init()\n");
    return true;
}

bool Sound_LoadAudioChunk(const FormReader& chunk) {
    if (Options.newAudio) return Audio_WAVs(chunk);
    Console_Debug->Output("Wave_Init()\n");
    return true;
}

void Sound_ClearChunk() { Audio_ClearSounds(); }

void Sound_RegisterModule() {
    Form_RegisterChunkReader(Form_Tag("SOND"), Sound_LoadChunk, Sound_ClearChunk);
    Form_RegisterChunkReader(Form_Tag("AUDO"), Sound_LoadAudioChunk, nullptr);
    Prepare_SetStep(PrepareStep::Sounds, Sound_Prepare);
    Prepare_SetStep(PrepareStep::Audio, PrepareAudio);
    Constant_SetResourceFinder(CONSTANT_RESOURCE_AUDIO, Audio_FindByName);
}

bool Sound_Exists(int32_t) { return false; }
CSound* Sound_Get(int32_t) { return nullptr; }
bool Sound_Replace(int32_t, const char*, int32_t, bool) { return false; }
void Sound_Play(const char*, int32_t, bool) {}
void Sound_Stop(const char*, int32_t) {}
bool Sound_IsPlaying(const char*, int32_t) { return false; }
void Sound_StopAll() {}
void Sound_SetVolume(int32_t, double, int32_t) {}
void Sound_SetGlobalVolume(double volume) { master_volume = volume; }
