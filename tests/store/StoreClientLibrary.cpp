// A stand-in client library for the loader's tests: with STORE_ALL_EXPORTS
// it exports every entry point the loader resolves (and its start fails);
// without, only the three plain ones.
extern "C" {
bool SteamAPI_Init() { return false; }
void SteamAPI_RunCallbacks() {}
void SteamAPI_Shutdown() {}
#ifdef STORE_ALL_EXPORTS
void* SteamClient() { return nullptr; }
void* SteamFriends() { return nullptr; }
void* SteamRemoteStorage() { return nullptr; }
void* SteamScreenshots() { return nullptr; }
void* SteamUser() { return nullptr; }
void* SteamUserStats() { return nullptr; }
void* SteamUtils() { return nullptr; }
void SteamAPI_RegisterCallback(void*, int) {}
void SteamAPI_UnregisterCallback(void*) {}
void SteamAPI_RegisterCallResult(void*, unsigned long long) {}
void SteamAPI_UnregisterCallResult(void*, unsigned long long) {}
#endif
}
