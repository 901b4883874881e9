// Finding, reading and loading the game data.
//
// RunnerLoadGame finds the container (built into the program, or the file
// that -game names), reads "options.ini" and the debug-data file beside it;
// Form_PreLoad reads the texts, the header and the bytecode chunks before the
// window exists; LoadGameData (Form_LoadChunks) reads every chunk in file
// order, each by the reader registered for its tag. A container that fails
// either pass is refused with a message naming what is wrong, and nothing of
// it stays loaded: the loader's own state, the options and every table that
// a registered reader filled are emptied again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Code.h"
#include "Files/Runner/Runner_Container.h"

// The container built into the program (null: none). Used when no -game
// file is named. The bytes must stay for the whole run.
void Runner_SetEmbeddedContainer(const uint8_t* data, uint32_t length);
// Once the game is prepared, the page images and the sounds of a game loaded
// from the container built into the program need not stay in memory: they
// were checked at load and are read when a page is first drawn or a sound
// played. Their pages are left to the program's file, which gives them back
// when they are next read. Nothing happens for a game loaded from a file.
void Runner_ReleaseEmbeddedMedia();

// Registers every built-in function; the pre-pass calls it once it has read
// the header ("InitHNLFunctions\n"), so the registration sees the header's
// flags. Installed by start-up.
void Form_SetBuiltinRegistration(void (*register_builtins)());

// ---- Loading --------------------------------------------------------------

// The main pass ends by resolving the names that the compiled game's code
// uses (Code_GetCompiledGame()->resolveNames): its built-in functions,
// variables and resources, against the tables the chunks have filled.

// Finds the game file and reads it with "options.ini" and the debug data.
// `game_file` is the name given with -game (null or empty: the container
// built into the program). False when no container could be read.
[[nodiscard]] bool RunnerLoadGame(const char* game_file);

// Takes a container that the caller holds (tests, tools): the bytes are
// copied. The game file's name is only used for messages.
bool RunnerLoadGame_FromMemory(const uint8_t* data, uint32_t size, const char* name);

// The pre-pass over the container in memory.
bool Form_PreLoad();

// "LoadGameData()\n", then the main pass over the container in memory.
bool LoadGameData();
bool Form_LoadChunks();

// Forgets everything loaded: the container, the loader's state, the options
// and every registered reader's tables.
void Form_Unload();

// The message of the last failed load ("" when none failed).
const std::string& Form_LoadError();

// The CODE entries (the loader's own; Code_ChunkPresent says whether the
// game data carried a CODE chunk).
const std::vector<CodeEntry>& Code_Entries();
