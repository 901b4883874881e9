// The platform operations behind the file-system and process built-ins:
// searching a directory with a wildcard mask, file attributes, and starting
// other programs. Implemented for this platform in Linux/Function_FileM.cpp.
//
// Programs are started directly with an argument vector (posix_spawn), never
// through a shell: no text a program is given can make anything else run.
// A started program inherits the standard streams and no other open file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Attribute bits as scripts see them.
constexpr int32_t FILE_ATTR_READONLY = 1;
constexpr int32_t FILE_ATTR_HIDDEN = 2;
constexpr int32_t FILE_ATTR_SYSTEM = 4;
constexpr int32_t FILE_ATTR_DIRECTORY = 16;
constexpr int32_t FILE_ATTR_ARCHIVE = 32;

// The names of the directory entries that a mask (a path whose last part may
// hold the wildcards '*' and '?', matched without regard to letter case;
// "*.*" matches every name) finds, sorted byte by byte, without "." and "..",
// each with its attribute bits: directory 16; a regular file 32 (archive),
// plus 1 when its owner may not write it; hidden 2 for a name beginning with
// a dot. Nothing for an empty mask or a directory that cannot be read.
struct FoundFile {
    std::string name;
    int32_t attributes;
};
std::vector<FoundFile> File_SearchDirectory(const std::string& mask);
// The attribute bits of the first entry that a path or mask matches; 0 when
// nothing matches.
int32_t File_GetAttributes(const char* path);

// Splits a command line into its entries: an entry starts at a character of
// code 33 or more and ends at one below 33 outside double quotes, which are
// not copied ("" gives an empty entry).
std::vector<std::string> File_SplitCommandLine(const char* line);

// Starts the program (a path, or a name looked up in PATH) with the entries
// of the argument text as its arguments, in the directory (null: the current
// one); with `wait`, keeps the program's window messages pumped until it has
// ended. False when it could not be started.
bool File_ExecuteProgram(const char* program, const char* arguments, const char* directory, bool wait);
// Hands a file or URL to the desktop's opener (xdg-open) in the directory;
// the parameters are not passed on (the opener takes none). False when the
// opener could not be started, or the target is empty or begins with '-'
// (which the opener would take as a switch).
bool File_ExecuteShell(const char* target, const char* parameters, const char* directory);
// Collects programs started without waiting that have ended since.
void File_ReapPrograms();
