// Where the runner's files live, and how the names that scripts give are
// turned into places on this machine.
//
// Three places: the bundle (the program's own directory, only ever read),
// the save area (a folder named after the game in the per-user data folder,
// where everything is written) and the current directory (the legacy
// one-file built-ins). A name is mapped into one of them:
// - backslashes become slashes;
// - a relative name is taken inside the place; "." and empty parts are
//   dropped and ".." steps back, but never above the place: such a name is
//   refused;
// - a full path is taken when it already lies inside the place, or inside
//   the current or the working directory (then the rest is taken inside the
//   place), or when the player picked exactly that path in a file dialog;
//   any other full path (a drive-letter path included) is refused;
// - when a part of the name does not exist as written, an entry of the same
//   name in another letter case is used (files made on systems whose names
//   ignore case keep working).
// A refused name maps to the empty text, which no open accepts.
//
// Implemented for this platform in Linux/LoadSaveM.cpp.
#pragma once

#include <cstdint>
#include <string>

class IniFile;

// Path buffers of the designed callers.
constexpr int32_t LOADSAVE_PATH_CAPACITY = 1024;       // file, directory and image built-ins
constexpr int32_t LOADSAVE_LONG_PATH_CAPACITY = 2048;  // whole-file helpers

// The bundle directory with a trailing '/': the program's directory, unless
// set otherwise (a test, or a tool running another game's files). Null sets
// it back.
const std::string& LoadSave_BundleDirectory();
void LoadSave_SetBundleDirectory(const char* directory);
// The save area "<user data folder>/<game name>/", or the empty text when
// there is no user data folder. The game name is the display name of the
// loaded game; separators in it become '_'.
std::string LoadSave_SaveDirectory();
// The folder of the game file, with its trailing '/'; the empty text until
// the loader sets it.
const char* LoadSave_WorkingDirectory();
void LoadSave_SetWorkingDirectory(const char* directory);
// Paths the player picked in an open-file (bundle reads) or save-file (save
// writes) dialog; compared without regard to case. Never removed.
void LoadSave_AddOpenedPath(const char* path);
void LoadSave_AddSavedPath(const char* path);

// The mappings. The buffer forms write the path, or the empty text when the
// name is refused or the path does not fit the capacity.
void LoadSave_BundlePath(char* buffer, int32_t capacity, const char* name);
void LoadSave_SavePath(char* buffer, int32_t capacity, const char* name);
std::string LoadSave_MapToBundle(const char* name);
std::string LoadSave_MapToSave(const char* name);
std::string LoadSave_MapToCurrent(const char* name);
// Where readers look: the save-area path when the file can be read there,
// else the bundle path when it can be read there, else the empty text.
std::string LoadSave_FindForReading(const char* name);

// The mapped path names a regular file that can be opened for reading.
bool LoadSave_BundleFileExists(const char* name);
bool LoadSave_SaveFileExists(const char* name);
bool LoadSave_CanRead(const char* path);

// Whole files as new tracked blocks (freed with Memory_Free), or null when
// the file cannot be read (the size is then left alone). An empty file gives
// a block of one zero byte and the size 0. The size pointer may be null.
uint8_t* LoadSave_ReadBundleFile(const char* name, int32_t* size);
uint8_t* LoadSave_ReadSaveFile(const char* name, int32_t* size);
uint8_t* LoadSave_ReadWholeFile(const char* path, int32_t* size);

// Maps the name into the save area, creates the missing directories and
// replaces the file with the bytes. The bytes go to a new file beside it
// first, which is then renamed over the old one, so the file is always
// either the old or the new one whole. False when anything failed (the old
// file then stays as it was), with errno telling why: that of the step that
// failed, EINVAL for a name that gives no place in the save area,
// ENAMETOOLONG for a path too long to use.
bool LoadSave_WriteSaveFile(const char* name, const void* data, int32_t size);
// The same replacement at a path the caller has already mapped.
bool LoadSave_ReplaceFile(const char* path, const void* data, int32_t size);

// There is no system file dialog on this platform: both answer as if the
// player cancelled (the -game switch names another game file).
bool LoadSave_OpenFileDialog(void* owner, const char* filter, char* buffer, int32_t capacity);
char* LoadSave_AskGameFile();
// Start-up hooks of the loader; nothing to do on this platform.
void LoadSave_GameDataFound(const void* block, int32_t size);
void LoadSave_Startup(IniFile* options = nullptr);
