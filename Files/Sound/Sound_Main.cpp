#include "Files/Sound/Sound_Main.h"

void Sound_Tick() {}

int32_t Audio_GetType(int32_t) { return -1; }
int32_t Audio_PlaySimpleSound(int32_t, int32_t, bool) { return -1; }
void Audio_PlayMusic(int32_t, bool) {}
void Audio_StopSound(int32_t) {}
void Audio_StopMusic() {}
bool Audio_IsPlaying(int32_t) { return false; }

bool Sound_Exists(int32_t) { return false; }
CSound* Sound_Get(int32_t) { return nullptr; }
bool Sound_Replace(int32_t, const char*, int32_t, bool) { return false; }
void Sound_Play(const char*, int32_t, bool) {}
void Sound_Stop(const char*, int32_t) {}
bool Sound_IsPlaying(const char*, int32_t) { return false; }

void CD_Play(int32_t, int32_t) {}
void CD_Stop() {}
void CD_Pause() {}
void CD_Resume() {}
bool CD_Present() { return false; }
bool CD_Playing() { return false; }
