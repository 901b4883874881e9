#pragma once
// The store client's life in the runner: start-up when the game data names
// an application (the id file beside the program, the client library, the
// glue objects), the callbacks once per step, and shutdown. A start that
// fails leaves the link off for the whole run and is never tried again;
// every store built-in then gives its "not available" answer.
#include <cstdint>

class StoreService;

// Starts the link once (called by the family's registration). The game's
// application id comes from the game header; 0 means no store at all.
void Steam_Init();
// The callbacks and the deferred store of statistics, once per step.
void Steam_Update();
// Ends the link; nothing when it never started.
void Steam_Shutdown();
bool Steam_IsInitialised();
// The client library's warning hook: the text goes to the console as it is.
void Steam_WarningHook(int32_t severity, const char* text);
// Why the last start failed, or null.
const char* Steam_FailureText();

// Loads the client library as a service (false, with the failure text
// set, when it cannot be loaded or lacks exports); unloading frees it.
bool SteamLoader_Load();
void SteamLoader_Unload();

// The loaded service (also while the start makes the glue objects), or
// null while the link is off.
StoreService* Steam_Service();

// Test aids: the application id to start with instead of the game
// header's (cleared by Steam_ResetForTests), the directory the id file is
// written to (null: the program's own), and forgetting a failed start.
void Steam_SetAppIdForTests(int32_t app_id);
void Steam_SetAppIdDirectory(const char* directory);
void Steam_ResetForTests();
