// The SCPT chunk: a counted list of script records, each the offset of the
// script's name and either its code index (when the game's code is compiled
// or carries bytecode) or the offset of its source text.
#include <string>
#include <vector>

#include "Files/Code/Code_Main.h"
#include "Files/Runner/Runner_Container.h"
#include "Files/Script/Script_Main.h"

bool Script_LoadChunk(const FormReader& chunk) {
    FormList list = chunk.List(0, "SCPT list");
    if (!chunk.Ok()) return false;
    bool by_index = Code_HasCompiledFunctions() || Code_ChunkPresent();
    std::vector<ScriptRecord> records(list.count, ScriptRecord{nullptr, -1, nullptr});
    for (uint32_t i = 0; i < list.count; i++) {
        uint32_t offset = list.Offset(i);
        if (offset == 0) continue;
        FormReader record = chunk.Record(offset, 8, "SCPT record " + std::to_string(i));
        FormText name = record.Text(0);
        if (!chunk.Ok()) return false;
        if (!name.Present()) return chunk.Fail("script %u has no name", i);
        records[i].name = name.chars;
        if (by_index) {
            records[i].codeIndex = record.I32(4);
        } else {
            FormText text = record.Text(4);
            records[i].text = text.Present() ? text.chars : "";
        }
        if (!chunk.Ok()) return false;
    }
    Script_Load(records.data(), static_cast<int32_t>(records.size()));
    return true;
}

void Script_InstallChunkReader() { Form_RegisterChunkReader(Form_Tag("SCPT"), Script_LoadChunk, Script_Clear); }
