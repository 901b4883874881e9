// What the loader holds of the game data for the whole run (the container,
// the header, the texts, the texture pages, the debug data, the text of
// "options.ini"), and the chunk readers through which other modules read
// their chunks. Runner_Load.h finds, reads and loads the game data into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Runner/Runner_DebugData.h"
#include "Files/Runner/Runner_Form.h"
#include "Files/Runner/Runner_Header.h"
#include "Files/Runner/Runner_Pages.h"

// ---- Chunk readers of other modules -------------------------------------

// A module's reader of one chunk kind. It receives a reader bounded by the
// chunk's data and answers false after recording what is wrong in the
// reader's status. For the chunks that are counted offset lists (EXTN, SOND,
// AUDO, SPRT, BGND, PATH, SCPT, SHDR, FONT, TMLN, OBJT, ROOM) the loader has
// already checked the list: its count fits the chunk and every entry that is
// not 0 lies inside it. The texture-page entries (Form_PageEntries) are read
// before any chunk, so the records that name an entry can look it up. The
// SOND and AUDO readers choose between the two audio systems by
// Options.newAudio (OPTN comes first in the file).
using FormChunkLoad = bool (*)(const FormReader& chunk);
// Empties the tables the reader fills; called before the main pass and when
// a load fails.
using FormChunkClear = void (*)();

// Registers the reader of a tag (replacing an earlier one). A known tag
// without a reader is skipped with a line on Console_Debug.
void Form_RegisterChunkReader(uint32_t tag, FormChunkLoad load, FormChunkClear clear);
void Form_ClearChunkReaders();

// The reader registered for a tag (load and clear null when none), and
// every registered reader's tables emptied; for the loader.
struct FormChunkReaderEntry {
    FormChunkLoad load = nullptr;
    FormChunkClear clear = nullptr;
};
FormChunkReaderEntry Form_RegisteredReader(uint32_t tag);
void Form_ClearRegisteredTables();

// ---- What the loader holds ----------------------------------------------

const FormImage& Form_Container();
const std::string& Runner_GameFileName();

extern GameHeader Game_Header;

// The STRG texts, addressed by index.
int32_t Form_StringCount();
FormText Form_String(int32_t index);

// Whether the game data carried a CODE chunk.
bool Code_ChunkPresent();

// The texture-page entries (TPAG) and the pages (TXTR).
TPageTable& Form_PageEntries();
std::vector<TexturePage>& Form_TexturePages();

// The debug data, or null when there is none.
const DebugData* Form_DebugData();

// The text of "options.ini" when it was found, else null.
const char* Form_OptionsIniText();

// The record behind the accessors above, which the loader fills and
// empties.
struct FormLoaderState {
    std::vector<uint8_t> ownedBytes;  // the game file's bytes (not the built-in container)
    FormImage image;
    std::string gameFileName;
    bool iniFound = false;
    std::string iniText;
    bool hasDebugData = false;
    DebugData debugData;
    std::vector<FormText> strings;
    bool codePresent = false;
    TPageTable pageEntries;
    std::vector<TexturePage> texturePages;
};
FormLoaderState& Form_State();
