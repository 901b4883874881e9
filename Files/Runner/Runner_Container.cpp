/*
 * Keeps the loaded game data in one record, handed out through small accessors, beside a table of
 * chunk readers keyed by tag. Other modules register their load and clear functions there, and the
 * loader looks them up by tag.
 */
#include "Files/Runner/Runner_Container.h"

#include <map>

GameHeader Game_Header;

namespace {

std::map<uint32_t, FormChunkReaderEntry>& Readers() {
    // Created at the first call, so registering works even during static initialisation.
    static std::map<uint32_t, FormChunkReaderEntry> readers;
    return readers;
}

}  // namespace

void Form_RegisterChunkReader(uint32_t tag, FormChunkLoad load, FormChunkClear clear) {
    Readers()[tag] = FormChunkReaderEntry{load, clear};
}

void Form_ClearChunkReaders() { Readers().clear(); }

FormChunkReaderEntry Form_RegisteredReader(uint32_t tag) {
    auto found = Readers().find(tag);
    return found == Readers().end() ? FormChunkReaderEntry{} : found->second;
}

void Form_ClearRegisteredTables() {
    // Empties the modules' tables but keeps the registrations, so another load can use them. A
    // reader may have no clear function.
    for (auto& [tag, reader] : Readers()) {
        if (reader.clear) reader.clear();
    }
}

FormLoaderState& Form_State() {
    static FormLoaderState state;
    return state;
}

const FormImage& Form_Container() { return Form_State().image; }
const std::string& Runner_GameFileName() { return Form_State().gameFileName; }

int32_t Form_StringCount() { return static_cast<int32_t>(Form_State().strings.size()); }

FormText Form_String(int32_t index) {
    const std::vector<FormText>& strings = Form_State().strings;
    // An index out of range, such as -1, gives an empty FormText instead of reading outside the
    // list.
    return index >= 0 && index < static_cast<int32_t>(strings.size()) ? strings[index] : FormText{};
}

bool Code_ChunkPresent() { return Form_State().codePresent; }

TPageTable& Form_PageEntries() { return Form_State().pageEntries; }
std::vector<TexturePage>& Form_TexturePages() { return Form_State().texturePages; }

const DebugData* Form_DebugData() { return Form_State().hasDebugData ? &Form_State().debugData : nullptr; }

// A file that was found but is empty gives an empty text, not null. The pointer lasts only until
// the stored text changes.
const char* Form_OptionsIniText() { return Form_State().iniFound ? Form_State().iniText.c_str() : nullptr; }
