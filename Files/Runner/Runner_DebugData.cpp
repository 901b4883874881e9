/*
 * Derives the debug-data file's name from the game file's, and sorts that file's chunks into
 * tables of texts, record offsets and script sources. The texts point into the bytes held in
 * DebugData, so those bytes must stay in place while the tables are used.
 */
#include "Files/Runner/Runner_DebugData.h"

#include "Files/Base/Console_Class.h"

std::string DebugData_FileName(const std::string& game_file) {
    // "dir.x/game.win" gives "dir.x/game.zbdebug"; "dir.x/game" gives "", its dot at 3 standing
    // before the slash at 5.
    size_t slash = game_file.find_last_of("/\\");
    size_t dot = game_file.rfind('.');
    // A '.' of a folder name is not the file's extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return game_file.substr(0, dot) + ".zbdebug";
}

bool DebugData_Load(DebugData* data, FormStatus& status) {
    FormImage image = data->Image();
    std::vector<FormChunk> chunks;
    if (!Form_ReadFrame(image, "debug data", &chunks, status)) return false;
    for (const FormChunk& chunk : chunks) {
        if (chunk.size == 0) continue;
        Console_Debug->Output("Process Chunk: %s   %d\n", Form_TagName(chunk.tag).c_str(),
                              static_cast<int>(chunk.size));
        FormReader r = Form_ChunkReader(image, chunk, status);
        if (chunk.tag == Form_Tag("STRG")) {
            (void)Strings_Load(r, &data->strings);  // the status reports a failure
        } else if (chunk.tag == Form_Tag("DBGI")) {
            FormList list = r.List(0, "DBGI list");
            data->infoRecords.resize(list.count);
            for (uint32_t i = 0; i < list.count; i++) data->infoRecords[i] = list.Offset(i);
        } else if (chunk.tag == Form_Tag("SCPT")) {
            FormList list = r.List(0, "SCPT list");
            data->scriptSources.assign(list.count, FormText{});
            for (uint32_t i = 0; i < list.count && r.Ok(); i++) {
                uint32_t offset = list.Offset(i);
                // The slot stays an absent text, so script i remains at index i.
                if (offset == 0) continue;
                data->scriptSources[i] = r.Record(offset, 4, "SCPT record " + std::to_string(i)).Text(0);
            }
        }
        // Tables filled before the failure stay in `data`; the caller has to discard them.
        if (!status.Ok()) return false;
    }
    return true;
}
