#include "Files/Runner/Runner_Load.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <map>

#include "Files/Base/Console_Class.h"
#include "Files/Base/IniFile.h"
#include "Files/Code/Code_Game.h"
#include "Files/Code/Code_GameFunctions.h"
#include "Files/Code/Code_Main.h"
#include "Files/IO/IO_VirtualKeys.h"
#include "Files/Option/Options_Main.h"
#include "Files/Run/Run_Settings.h"
#include "Linux/SystemM.h"

namespace {

// How the main pass treats each known tag.
enum class ChunkRole {
    Header,     // GEN8
    OldHeader,  // GEN7, GENL
    Options,    // OPTN
    Module,     // a counted list read by another module's registered reader
    ListOnly,   // DAFL: a counted list, nothing else
    Pages,      // TPAG
    Code,       // CODE: string operands checked
    Functions,  // FUNC
    Textures,   // TXTR
    Nothing,    // VARI, STRG (read by the pre-pass), HELP
};

const std::map<uint32_t, ChunkRole>& KnownChunks() {
    static const std::map<uint32_t, ChunkRole> known = {
        {Form_Tag("GEN8"), ChunkRole::Header},  {Form_Tag("GEN7"), ChunkRole::OldHeader},
        {Form_Tag("GENL"), ChunkRole::OldHeader}, {Form_Tag("OPTN"), ChunkRole::Options},
        {Form_Tag("EXTN"), ChunkRole::Module},  {Form_Tag("SOND"), ChunkRole::Module},
        {Form_Tag("AUDO"), ChunkRole::Module},  {Form_Tag("SPRT"), ChunkRole::Module},
        {Form_Tag("BGND"), ChunkRole::Module},  {Form_Tag("PATH"), ChunkRole::Module},
        {Form_Tag("SCPT"), ChunkRole::Module},  {Form_Tag("SHDR"), ChunkRole::Module},
        {Form_Tag("FONT"), ChunkRole::Module},  {Form_Tag("TMLN"), ChunkRole::Module},
        {Form_Tag("OBJT"), ChunkRole::Module},  {Form_Tag("ROOM"), ChunkRole::Module},
        {Form_Tag("DAFL"), ChunkRole::ListOnly}, {Form_Tag("TPAG"), ChunkRole::Pages},
        {Form_Tag("CODE"), ChunkRole::Code},    {Form_Tag("VARI"), ChunkRole::Nothing},
        {Form_Tag("FUNC"), ChunkRole::Functions}, {Form_Tag("STRG"), ChunkRole::Nothing},
        {Form_Tag("TXTR"), ChunkRole::Textures}, {Form_Tag("HELP"), ChunkRole::Nothing},
    };
    return known;
}

void (*builtin_registration)() = nullptr;
const uint8_t* embedded_data = nullptr;
uint32_t embedded_length = 0;

// The loader's own state beside what it holds for the run (Form_State).
struct LoaderState {
    std::vector<CodeEntry> code;
    std::string lastError;
};

LoaderState& State() {
    static LoaderState state;
    return state;
}

bool FileExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Reads a whole file; false when it cannot be read or is too large for a
// container (whose length word has 32 bits).
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>* bytes) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    bool ok = std::fseek(file, 0, SEEK_END) == 0;
    long length = ok ? std::ftell(file) : -1;
    ok = ok && length >= 0 && uint64_t(length) <= UINT32_MAX && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        bytes->resize(static_cast<size_t>(length));
        ok = bytes->empty() || std::fread(bytes->data(), 1, bytes->size(), file) == bytes->size();
    }
    std::fclose(file);
    if (!ok) bytes->clear();
    return ok;
}

void Fail(const FormStatus& status) {
    std::string message = status.Message();
    Console_Debug->Output("Game data error: %s\n", message.c_str());
    Form_Unload();
    State().lastError = message;
}

// "options.ini" beside the game file, and the debug-data file.
void ReadStartupFiles(const std::string& game_file) {
    FormLoaderState& s = Form_State();
    size_t slash = game_file.rfind('/');
    if (slash == std::string::npos) slash = game_file.rfind('\\');
    if (slash != std::string::npos) {
        std::string ini = game_file.substr(0, slash) + "/options.ini";
        Console_Debug->Output("Checking if INIFile %s Exists\n", ini.c_str());
        std::vector<uint8_t> text;
        if (FileExists(ini) && ReadWholeFile(ini, &text)) {
            s.iniFound = true;
            s.iniText.assign(text.begin(), text.end());
            Console_Debug->Output("%s file contents: %s\n", ini.c_str(), s.iniText.c_str());
            IniFile options;
            options.OpenFromString(s.iniText.c_str());
            IO_LoadVirtualButtons(options);
            Options_ReadIni(options);
        } else {
            Console_Debug->Output("!!!!No INI File %s\n", ini.c_str());
        }
    }
    std::string debug_file = DebugData_FileName(game_file);
    if (!debug_file.empty() && FileExists(debug_file)) {
        if (ReadWholeFile(debug_file, &s.debugData.bytes)) {
            FormStatus status;
            if (DebugData_Load(&s.debugData, status)) {
                s.hasDebugData = true;
            } else {
                Console_Debug->Output("Debug data %s refused: %s\n", debug_file.c_str(), status.Message().c_str());
                s.debugData = DebugData{};
            }
        }
    }
}

void AnnounceContainer() {
    const FormImage& image = Form_State().image;
    if (image.size < 4) return;
    if (std::memcmp(image.data, "FORM", 4) == 0 || std::memcmp(image.data, "MROF", 4) == 0) {
        Console_Debug->Output("IFF wad found\n");
    }
}

bool ReadFrame(std::vector<FormChunk>* chunks, FormStatus& status) {
    return Form_ReadFrame(Form_State().image, "game data", chunks, status);
}

// A chunk of the container built into the program gives back its memory:
// its pages are read again from the program's file if they are touched
// again, so nothing changes for its readers.
void ReleaseEmbeddedChunk(const FormChunk& chunk) {
    const FormImage& image = Form_State().image;
    if (embedded_data && image.data == embedded_data) System_ReleaseFilePages(image.data + chunk.offset, chunk.size);
}

}  // namespace

void Runner_SetEmbeddedContainer(const uint8_t* data, uint32_t length) {
    embedded_data = data;
    embedded_length = data ? length : 0;
}

void Runner_ReleaseEmbeddedMedia() {
    const FormImage& image = Form_State().image;
    if (!embedded_data || image.data != embedded_data) return;
    std::vector<FormChunk> chunks;
    FormStatus status;
    if (!ReadFrame(&chunks, status)) return;
    for (const FormChunk& chunk : chunks) {
        std::string tag = Form_TagName(chunk.tag);
        if (tag == "TXTR" || tag == "AUDO") ReleaseEmbeddedChunk(chunk);
    }
}

void Form_SetBuiltinRegistration(void (*register_builtins)()) { builtin_registration = register_builtins; }

bool RunnerLoadGame(const char* game_file) {
    Console_Debug->Output("RunnerLoadGame: %s\n", game_file ? game_file : "(null)");
    Form_Unload();
    FormLoaderState& s = Form_State();
    bool embedded = embedded_data && (!game_file || !game_file[0]);
    if (embedded) {
        s.gameFileName = System_ExecutablePath();
        WorkingDirectory_Init(s.gameFileName.c_str());
    } else if (game_file && game_file[0]) {
        // The working directory is the folder of the name as given.
        WorkingDirectory_Init(game_file);
        s.gameFileName = game_file;
        Console_Debug->Output("RunnerLoadGame() - %s\n", s.gameFileName.c_str());
    } else {
        State().lastError = "no game data: the program carries none and no -game file was named";
        Console_Debug->Output("Game data error: %s\n", State().lastError.c_str());
        return false;
    }
    ReadStartupFiles(s.gameFileName);
    Console_Debug->Output("Reading File %s\n", s.gameFileName.c_str());
    if (embedded) {
        s.image = FormImage{embedded_data, embedded_length};
    } else if (ReadWholeFile(s.gameFileName, &s.ownedBytes)) {
        s.image = FormImage{s.ownedBytes.data(), static_cast<uint32_t>(s.ownedBytes.size())};
        Console_Debug->Output("Loaded File %s\n", s.gameFileName.c_str());
    } else {
        Console_Debug->Output("FAILED to load File %s\n", s.gameFileName.c_str());
        std::string name = s.gameFileName;
        Form_Unload();
        State().lastError = "the game file " + name + " cannot be read";
        return false;
    }
    AnnounceContainer();
    return true;
}

bool RunnerLoadGame_FromMemory(const uint8_t* data, uint32_t size, const char* name) {
    Console_Debug->Output("RunnerLoadGame: %s\n", name ? name : "(null)");
    Form_Unload();
    FormLoaderState& s = Form_State();
    s.gameFileName = name ? name : "";
    s.ownedBytes.assign(data, data + size);
    s.image = FormImage{s.ownedBytes.data(), size};
    AnnounceContainer();
    return true;
}

bool Form_PreLoad() {
    FormLoaderState& s = Form_State();
    std::vector<CodeEntry>& code = State().code;
    FormStatus status;
    std::vector<FormChunk> chunks;
    if (!ReadFrame(&chunks, status)) {
        Fail(status);
        return false;
    }
    for (const FormChunk& chunk : chunks) {
        if (chunk.size == 0) continue;
        FormReader r = Form_ChunkReader(s.image, chunk, status);
        if (chunk.tag == Form_Tag("STRG")) {
            Console_Debug->Output("ID_STRG\n");
            (void)Strings_Load(r, &s.strings);  // the status reports a failure
        } else if (chunk.tag == Form_Tag("GEN7") || chunk.tag == Form_Tag("GEN8") || chunk.tag == Form_Tag("GENL")) {
            Console_Debug->Output("Get Header Information\n");
            if (GameHeader_Read(r, &Game_Header)) {
                Game_Header.generation = FORM_GENERATION_NEW;
                Console_Debug->Output("InitHNLFunctions\n");
                if (builtin_registration) builtin_registration();
            }
        } else if (chunk.tag == Form_Tag("CODE")) {
            Console_Debug->Output("Code_Load()\n");
            s.codePresent = true;
            (void)Code_Load(r, &code);  // the status reports a failure
        } else if (chunk.tag == Form_Tag("VARI")) {
            Console_Debug->Output("VARI_Load()\n");
            (void)VARI_Load(r, &code);  // the status reports a failure
        }
        if (!status.Ok()) break;
    }
    if (!status.Ok()) {
        Fail(status);
        return false;
    }
    // The code entries name the compiled functions in code-index order; the
    // game's registered functions are bound to them before any record that
    // runs code is read.
    // An entry that carries source text runs that text where the program
    // holds no function for it.
    std::vector<std::string> sources;
    std::vector<bool> present;
    for (const CodeEntry& entry : code) {
        sources.push_back(entry.source.Copy());
        present.push_back(entry.source.Present());
    }
    Code_SetSources(sources, present);
    if (GameFunctions_BindOnLoad()) {
        std::vector<std::string> names;
        for (const CodeEntry& entry : code) names.push_back(entry.name.Copy());
        GameFunctions_Bind(names, present);
    }
    return true;
}

bool LoadGameData() {
    Console_Debug->Output("LoadGameData()\n");
    return Form_LoadChunks();
}

bool Form_LoadChunks() {
    FormLoaderState& s = Form_State();
    std::vector<CodeEntry>& code = State().code;
    Console_Debug->Output("initialise everything!\n");
    Form_ClearRegisteredTables();
    GameOptions_Defaults();
    // The game's global variables are created by the variable module from
    // the compiled game's slot count.

    FormStatus status;
    std::vector<FormChunk> chunks;
    if (!ReadFrame(&chunks, status)) {
        Fail(status);
        return false;
    }
    // The page entries are read first: the sprite, background and font
    // records that come before TPAG in the file name them by offset, and
    // their readers look them up as they go.
    for (const FormChunk& chunk : chunks) {
        if (chunk.tag == Form_Tag("TPAG") && chunk.size != 0) {
            (void)TPageEntries_Load(Form_ChunkReader(s.image, chunk, status), &s.pageEntries);  // the status reports it
            break;
        }
    }
    if (!status.Ok()) {
        Fail(status);
        return false;
    }
    std::string unknown;  // the first unknown tag; the load fails after the walk
    for (const FormChunk& chunk : chunks) {
        std::string tag = Form_TagName(chunk.tag);
        Console_Debug->Output("Process Chunk: %s   %d\n", tag.c_str(), static_cast<int>(chunk.size));
        if (chunk.size == 0) continue;
        auto known = KnownChunks().find(chunk.tag);
        if (known == KnownChunks().end()) {
            Console_Debug->Output("unknown Chunk %s:%d\n", tag.c_str(), static_cast<int>(chunk.tag));
            if (unknown.empty()) unknown = "unknown Chunk " + tag + ":" + std::to_string(static_cast<int>(chunk.tag));
            continue;  // the other chunks are still read
        }
        FormReader r = Form_ChunkReader(s.image, chunk, status);
        switch (known->second) {
            case ChunkRole::OldHeader:
            case ChunkRole::Header:
                if (GameHeader_Read(r, &Game_Header)) {
                    Game_Header.generation =
                        known->second == ChunkRole::OldHeader ? FORM_GENERATION_OLD : FORM_GENERATION_NEW;
                }
                break;
            case ChunkRole::Options: GameOptions_Read(r, Game_Header.version, &Options); break;
            case ChunkRole::Module: {
                r.List(0, tag + " list");
                if (!status.Ok()) break;
                FormChunkReaderEntry reader = Form_RegisteredReader(chunk.tag);
                if (!reader.load) {
                    Console_Debug->Output("Chunk %s has no reader yet: skipped\n", tag.c_str());
                } else if (!reader.load(r) && status.Ok()) {
                    status.Failf("%s: the chunk's reader refused it", tag.c_str());
                }
                // The rooms' records are the largest part of the game data,
                // read once into the room table.
                if (chunk.tag == Form_Tag("ROOM")) ReleaseEmbeddedChunk(chunk);
                break;
            }
            case ChunkRole::ListOnly: r.List(0, tag + " list"); break;
            case ChunkRole::Pages: break;  // read before the walk
            case ChunkRole::Code:
                Code_CheckStrings(code, static_cast<uint32_t>(s.strings.size()), status);
                break;
            case ChunkRole::Functions: FUNC_Load(r, &code); break;
            case ChunkRole::Textures:
                if (TexturePages_Load(r, &s.texturePages)) TexturePages_Bind(&s.texturePages, &s.pageEntries, r);
                break;
            case ChunkRole::Nothing: break;
        }
        if (!status.Ok()) break;
    }
    if (status.Ok() && !unknown.empty()) status.Fail(unknown);
    if (!status.Ok()) {
        Fail(status);
        return false;
    }
    // The names of the compiled code; a name that nothing carries is reported
    // by the resolver and left unresolved (-1), as the game data intends.
    const CompiledGame* game = Code_GetCompiledGame();
    if (game && game->resolveNames) game->resolveNames();
    return true;
}

void Form_Unload() {
    Form_ClearRegisteredTables();
    GameOptions_Defaults();
    Options_Ini = StartupIniSettings{};
    Game_Header = GameHeader{};
    Form_State() = FormLoaderState{};
    State() = LoaderState{};
}

const std::string& Form_LoadError() { return State().lastError; }

const std::vector<CodeEntry>& Code_Entries() { return State().code; }
