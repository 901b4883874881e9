// Directories, file-name dissection and the program's temporary directory.
// The paths given here are places on this machine that a caller has already
// decided on (mapped names, see Files/IO/LoadSave.h); nothing here maps or
// checks script-given names. Implemented for this platform in
// Linux/Support_FileM.cpp.
#pragma once

// Creates the directory and every missing directory above it. True when it
// exists afterwards; false for a null or empty path.
bool File_CreateDirectory(const char* path);
// Creates every missing directory above the file (the part before its last
// '/'); false when the path has no '/' or a directory cannot be made.
bool File_CreateParentDirectory(const char* path);

// An existing regular file (not a directory, a device, a pipe or a socket).
bool File_Exists(const char* path);
bool File_DirectoryExists(const char* path);

// New tracked texts; the caller frees them.
// The text before the last backslash, or when there is none the last slash,
// without it; the empty text when there is neither or it is the first byte.
char* File_GetPath(const char* path);
// The text after the last backslash, else after the last slash, else all.
char* File_GetName(const char* path);
// A drive letter and its colon at the start ("C:"), else the empty text.
char* File_GetDrive(const char* path);
// The extension of the name part, with its dot, else the empty text.
char* File_GetExtension(const char* path);
// The process's current directory (no trailing '/', except for "/").
char* File_GetCurrentDirectory();

// The temporary directory: made at start-up with mkdtemp (mode 0700) under
// $TMPDIR, else /tmp, and removed with everything in it at shutdown. A
// directory that could not be made leaves no temporary directory at all, so
// that shutdown never removes a directory the program did not make.
bool File_InitTempDirectory();
bool File_CreateTempDirectory(const char* base);
// A tracked copy without a trailing '/', or null before set-up.
char* File_GetTempDirectory();
void File_RemoveTempDirectory();
// Deletes a directory tree. Symbolic links are removed as links (what they
// point at is never touched); directories without write permission are made
// writable first. True when the tree is gone.
[[nodiscard]] bool File_DeleteDirectory(const char* path);
