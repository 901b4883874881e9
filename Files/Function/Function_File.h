// The file built-ins: binary files (file_bin_*), text files (file_text_*),
// the legacy single file (file_open_read, file_read_string, ...) and the INI
// files (ini_*), the file-system, process and registry built-ins, HTTP
// requests and JSON.
//
// Binary and text files are numbered slots 1 to 31 of two tables. Files read
// come from the save area when they are there, else from the bundle; files
// written go into the save area (see Files/IO/LoadSave.h). The legacy
// built-ins work in the current directory. Files written as text get CR LF
// line ends.
#pragma once

#include <cstdint>

// Empties both slot tables, then registers the file built-ins in their
// designed order, followed by the high-score built-ins
// (Highscore_RegisterBuiltins).
void File_RegisterBuiltins();
// Shutdown: closes every binary file and frees the names. Text files are
// left to the process exit, which flushes and closes their streams.
void File_CloseAll();
// Closes and empties both tables (start-up, tests).
void File_ResetTables();

// The registrations of each group, in order (File_RegisterBuiltins calls
// them).
void File_RegisterOpenFileBuiltins();
void File_RegisterIniBuiltins();
// file_exists ... environment_get_variable (Function_FileSystem.cpp), which
// ends with the registry built-ins (Function_Registry.cpp).
void File_RegisterFileSystemBuiltins();
void File_RegisterRegistryBuiltins();
// Forgets the registry values held in memory; the next registry built-in
// reads them from the save area again (tests, a change of game).
void Registry_Clear();
// http_post_string and http_get (Function_Http.cpp), and the completion of
// their requests: the map of the event (Files/IO/LoadSave_Http.h) and 62.
void File_RegisterHttpBuiltins();
class HTTP_REQ_CONTEXT;
int32_t Http_Complete(HTTP_REQ_CONTEXT* request, void* argument, int32_t* map_index);
// json_encode and json_decode (Function_Json.cpp).
void File_RegisterJsonBuiltins();
