// Game save and load: the whole running game as one stream of bytes (the
// header with the game's run state, the global variables, every live room
// with its backgrounds, views, tiles and instances, and the virtual keys),
// written at once into a file of the save area or a buffer, and read back at
// the start of the next step.
//
// The stream begins with 851. Loading reads the whole stream into staging
// records and checks every count and size against the bytes there and
// against the game (more live rooms than the game has rooms, a current room
// that is not among them, an instance of an object the game does not have,
// or more variables in an instance than the game's slots, are refused);
// only then does it replace the running game. A refused load changes
// nothing and says why on Console_Debug (GameLoad_LastError keeps the
// reason).
#pragma once

#include <cstdint>
#include <string>

class IBuffer;

constexpr int32_t GAME_SAVE_VERSION = 851;

// Writes the stream to a file of the save area (replacing it whole); false
// when the name is refused or the file cannot be written.
[[nodiscard]] bool GameSave_ToFile(const char* name);
// Writes the stream at the buffer's position; false for no such buffer.
[[nodiscard]] bool GameSave_ToBuffer(int32_t buffer_index);
void GameSave_Write(IBuffer* buffer);

// Queues the file (save area first, then the bundle) for loading at the
// start of the next step; false, with a warning, when it is not found or a
// file load is already waiting.
[[nodiscard]] bool GameLoad_QueueFile(const char* name);
// Queues the buffer (read from its position); a later call in the same step
// replaces it. Refused while a file load waits.
[[nodiscard]] bool GameLoad_QueueBuffer(int32_t buffer_index);
// The step's second stage: loads the queued stream, if any. True when a
// stream was loaded.
bool GameLoad_RunQueued();
// Reads a stream from the buffer's position and, when all of it is sound,
// replaces the running game with it. On refusal the buffer's position is put
// back and nothing else changes.
bool GameLoad_FromBuffer(IBuffer* buffer);
// Why the last load was refused ("" after a load that succeeded).
const std::string& GameLoad_LastError();
// Forgets a queued load and deletes the buffer made for a file (tests).
void GameLoad_Reset();
