// The debug-data file: a second container beside the game file (its name
// with the extension ".zbdebug") holding the debugging aids of interpreted
// code: STRG (texts), DBGI (debug-information records, kept for the code
// objects) and SCPT (script-source records whose first word is the offset of
// the script's source text). Other chunks are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Files/Runner/Runner_Form.h"

struct DebugData {
    std::vector<uint8_t> bytes;          // the whole file, kept for the run
    std::vector<FormText> strings;       // STRG
    std::vector<uint32_t> infoRecords;   // DBGI: container offsets of the records (0: none)
    std::vector<FormText> scriptSources; // SCPT: each script's source text

    FormImage Image() const { return FormImage{bytes.data(), static_cast<uint32_t>(bytes.size())}; }
};

// The debug-data file's name for a game file: everything from the last '.'
// of the file's own name replaced by ".zbdebug"; empty when the name has no
// '.'.
std::string DebugData_FileName(const std::string& game_file);

// Reads the chunks of a debug-data file already held in `data->bytes`.
bool DebugData_Load(DebugData* data, FormStatus& status);
