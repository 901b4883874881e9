// Where the picture modules (textures, sprites, backgrounds, screen saving)
// read and write the files that scripts name. Stand-in until the
// file-locations module exists: it keeps two directories, the save area
// (written) and the bundle (read only), and confines every script name to
// them: an empty name, an absolute path or a name with a ".." part is
// refused. The start-up points both areas at their places.
#pragma once

#include <cstdint>
#include <string>

// Directories of the two areas ("" = the working directory). A trailing '/'
// is added when missing.
void Texture_SetSaveArea(const char* directory);
void Texture_SetBundleArea(const char* directory);
const std::string& Texture_GetSaveArea();

// The path of a script name inside the save area or the bundle; false (and
// an empty path) when the name may not be used.
bool Texture_SavePath(const char* name, std::string* path);
bool Texture_BundlePath(const char* name, std::string* path);

// Whether the name is a readable regular file in that area.
bool Texture_SaveFileExists(const char* name);
bool Texture_BundleFileExists(const char* name);

// The whole file as a new tracked block (the caller frees it with
// Memory_Free) and its size; null when it cannot be read or is empty.
uint8_t* Texture_ReadSaveFile(const char* name, uint32_t* size);
uint8_t* Texture_ReadBundleFile(const char* name, uint32_t* size);

// Creates the missing directories above a file's path.
bool Texture_CreateParentDirectory(const std::string& path);
