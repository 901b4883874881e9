// The open-file built-ins: binary files, text files and the legacy file.
#include "Files/Function/Function_File.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Highscore.h"
#include "Files/Function/Function_Table.h"
#include "Files/IO/LoadSave.h"
#include "Files/IO/LoadSaveFOpen.h"
#include "Files/Support/Support_File.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int FILE_SLOT_COUNT = 32;
constexpr int LINE_LIMIT = 1024;

enum BinaryMode { BINARY_READ = 0, BINARY_WRITE = 1, BINARY_READ_WRITE = 2 };
enum TextMode { TEXT_FREE = 0, TEXT_READ = 1, TEXT_WRITE = 2 };

struct FileSlot {
    char* name;         // the mapped path; for file_text_open_from_string the text itself
    int32_t mode;
    MemFile* reader;    // files open for reading
    std::FILE* stream;  // files open for writing
    char* given;        // the name as the script gave it (binary files)
    bool writing;       // the last operation on a read-write stream was a write
    bool atEnd;         // legacy file: a read ran into the end
};

FileSlot binary_files[FILE_SLOT_COUNT];
bool binary_in_use[FILE_SLOT_COUNT];
FileSlot text_files[FILE_SLOT_COUNT];  // entry 0 is the legacy file
FileSlot& legacy_file = text_files[0];

void Report(const char* message) { Error_ShowReport(message, false); }

void ReleaseHandle(FileSlot& slot) {
    LoadSave_FClose(slot.reader);
    slot.reader = nullptr;
    if (slot.stream) std::fclose(slot.stream);
    slot.stream = nullptr;
}

void ReleaseSlot(FileSlot& slot) {
    ReleaseHandle(slot);
    Memory_Free(slot.name);
    Memory_Free(slot.given);
    slot = FileSlot{};
}

void SetName(FileSlot& slot, const std::string& path) {
    Memory_Free(slot.name);
    slot.name = String_Duplicate(path.c_str());
}

// A mapped path as the built-ins' 1,024-byte path buffers take it.
std::string Fitting(std::string path) {
    return path.size() < static_cast<size_t>(LOADSAVE_PATH_CAPACITY) ? path : std::string();
}

// Appending to, or rewriting part of, a file that so far exists only in the
// bundle starts from a copy of the bundle's bytes in the save area; the
// bundle itself is never written.
// False, said on the console, when the copy cannot be made whole (the
// bundle file cannot be read, the save area cannot take it): the open then
// fails rather than go on without the bundle's bytes, and no part of a copy
// is left.
bool CopyBundleFileIntoSave(const char* name, const std::string& save_path) {
    if (save_path.empty() || LoadSave_CanRead(save_path.c_str()) || !LoadSave_BundleFileExists(name)) return true;
    int32_t size = 0;
    uint8_t* bytes = LoadSave_ReadBundleFile(name, &size);
    File_CreateParentDirectory(save_path.c_str());
    bool copied = bytes && LoadSave_ReplaceFile(save_path.c_str(), bytes, size);
    Memory_Free(bytes);
    if (!copied) Console_Debug->Output("Cannot copy %s from the bundle into the save area\n", name);
    return copied;
}

// C streams need a seek between a read and a write on the same stream.
void TurnStream(FileSlot& slot, bool write) {
    if (slot.stream && slot.writing != write) std::fseek(slot.stream, 0, SEEK_CUR);
    slot.writing = write;
}

void WriteText(FileSlot& slot, const char* text) {
    if (slot.stream && text) LoadSave_WriteText(slot.stream, text, std::strlen(text));
}

// ---- Binary files ----------------------------------------------------------

FileSlot* OpenBinary(int32_t number) {
    return number >= 1 && number < FILE_SLOT_COUNT && binary_in_use[number] ? &binary_files[number] : nullptr;
}

FileSlot* OpenBinaryOrReport(int argc, ScriptValue* args, const char* message) {
    FileSlot* slot = argc >= 1 ? OpenBinary(Arg_Round(args, 0)) : nullptr;
    if (!slot) Report(message);
    return slot;
}

void F_FileBinOpen(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc < 2) return;
    int number = 1;
    while (number < FILE_SLOT_COUNT && binary_in_use[number]) number++;
    if (number == FILE_SLOT_COUNT) {
        Report("Cannot open another file (maximum exceeded).");
        return;
    }
    FileSlot& slot = binary_files[number];
    ReleaseSlot(slot);
    const char* given = Arg_Text(args, 0);
    int32_t mode = Arg_Round(args, 1);
    std::string path;
    if (mode == BINARY_READ) {
        path = Fitting(LoadSave_FindForReading(given));
        if (path.empty()) path = Fitting(LoadSave_MapToSave(given));
    } else {
        path = Fitting(LoadSave_MapToSave(given));
        if (mode != BINARY_WRITE && !CopyBundleFileIntoSave(given, path)) path.clear();
    }
    SetName(slot, path);
    slot.given = String_Duplicate(given);
    if (mode == BINARY_READ) {
        slot.reader = LoadSave_FOpen(path.c_str(), "rb");
    } else if (mode == BINARY_WRITE) {
        File_CreateParentDirectory(path.c_str());
        slot.stream = path.empty() ? nullptr : std::fopen(path.c_str(), "wb");
    } else {
        bool exists = LoadSave_CanRead(path.c_str());
        File_CreateParentDirectory(path.c_str());
        slot.stream = path.empty() ? nullptr : std::fopen(path.c_str(), exists ? "r+b" : "w+b");
    }
    if (!slot.reader && !slot.stream) {
        Console_Debug->Output("Error opening binary file %s\n", given);
        return;
    }
    slot.mode = mode == BINARY_READ ? BINARY_READ : (mode == BINARY_WRITE ? BINARY_WRITE : BINARY_READ_WRITE);
    binary_in_use[number] = true;
    Result_Real(result, number);
}

void F_FileBinRewrite(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = OpenBinaryOrReport(argc, args, "Trying to rewrite unopened file.");
    if (!slot) return;
    ReleaseHandle(*slot);
    if (slot->mode == BINARY_READ) {
        // A file opened for reading may lie in the bundle: the new, empty
        // file is made in the save area.
        SetName(*slot, Fitting(LoadSave_MapToSave(slot->given)));
        File_CreateParentDirectory(slot->name);
    }
    slot->stream = slot->name[0] ? std::fopen(slot->name, "wb+") : nullptr;
    slot->writing = false;
    slot->mode = BINARY_WRITE;
}

void F_FileBinClose(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = OpenBinaryOrReport(argc, args, "Trying to close unopened file.");
    if (!slot) return;
    ReleaseSlot(*slot);
    binary_in_use[slot - binary_files] = false;
}

void F_FileBinPosition(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = OpenBinaryOrReport(argc, args, "File is not opened.");
    if (!slot) return;
    if (slot->reader) Result_Real(result, LoadSave_FTell(slot->reader));
    else if (slot->stream) Result_Real(result, static_cast<double>(std::ftell(slot->stream)));
}

void F_FileBinSize(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = OpenBinaryOrReport(argc, args, "File is not opened.");
    if (!slot) return;
    if (slot->reader) {
        Result_Real(result, slot->reader->size);
    } else if (slot->stream) {
        long position = std::ftell(slot->stream);
        std::fseek(slot->stream, 0, SEEK_END);
        Result_Real(result, static_cast<double>(std::ftell(slot->stream)));
        std::fseek(slot->stream, position, SEEK_SET);
    }
}

void F_FileBinSeek(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = argc >= 2 ? OpenBinaryOrReport(argc, args, "File is not opened.") : nullptr;
    if (!slot) return;
    int32_t position = Arg_Round(args, 1);
    if (slot->reader) {
        LoadSave_FSeek(slot->reader, position, 0);
    } else if (slot->stream) {
        std::fseek(slot->stream, position, SEEK_SET);
        slot->writing = false;
    }
}

void F_FileBinReadByte(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = OpenBinaryOrReport(argc, args, "File is not opened.");
    if (!slot) return;
    int byte = -1;
    if (slot->mode == BINARY_READ && slot->reader) {
        byte = LoadSave_FGetc(slot->reader);
    } else if (slot->mode == BINARY_READ_WRITE && slot->stream) {
        TurnStream(*slot, false);
        byte = std::fgetc(slot->stream);
    }
    if (byte < 0) {
        Report("Error reading byte.");
        Result_Real(result, 0);
        return;
    }
    Result_Real(result, byte);
}

void F_FileBinWriteByte(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = argc >= 2 ? OpenBinaryOrReport(argc, args, "File is not opened.") : nullptr;
    if (!slot || slot->mode == BINARY_READ || !slot->stream) return;
    TurnStream(*slot, true);
    std::fputc(static_cast<uint8_t>(Arg_Round(args, 1)), slot->stream);
}

// ---- Text files ------------------------------------------------------------

// The lowest free text slot, or 0 after the maximum-exceeded report.
int TakeTextSlot() {
    for (int number = 1; number < FILE_SLOT_COUNT; number++) {
        if (text_files[number].mode != TEXT_FREE) continue;
        FileSlot& slot = text_files[number];
        ReleaseHandle(slot);
        Memory_Free(slot.name);
        slot.name = nullptr;
        return number;
    }
    Report("Cannot open another file (maximum exceeded).");
    return 0;
}

FileSlot* TextSlot(int argc, ScriptValue* args, int32_t mode, const char* message) {
    int32_t number = argc >= 1 ? Arg_Round(args, 0) : -1;
    if (number >= 1 && number < FILE_SLOT_COUNT && text_files[number].mode == mode) return &text_files[number];
    Report(message);
    return nullptr;
}

FileSlot* TextReader(int argc, ScriptValue* args) {
    return TextSlot(argc, args, TEXT_READ, "File is not opened for reading.");
}

FileSlot* TextWriter(int argc, ScriptValue* args) {
    return TextSlot(argc, args, TEXT_WRITE, "File not opened for writing.");
}

void F_FileTextOpenFromString(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc < 1) return;
    int number = TakeTextSlot();
    if (number == 0) return;
    if (!Arg_IsString(args, 0)) {
        Console_Debug->Output("ERROR!!! :: wrong type for filename\n");
        return;
    }
    FileSlot& slot = text_files[number];
    const char* text = Arg_Text(args, 0);
    SetName(slot, text);
    // The text is what the slot reads.
    slot.reader = LoadSave_FOpenMemory(text, static_cast<int32_t>(std::strlen(text)));
    slot.mode = TEXT_READ;
    Result_Real(result, number);
}

void F_FileTextOpenRead(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (argc < 1) return;
    int number = TakeTextSlot();
    if (number == 0) return;
    if (!Arg_IsString(args, 0)) {
        Console_Debug->Output("ERROR!!! :: wrong type for filename\n");
        return;
    }
    const char* given = Arg_Text(args, 0);
    std::string path = Fitting(LoadSave_FindForReading(given));
    if (path.empty()) {
        Console_Debug->Output("ERROR!!! :: Failed to open file: %s\n", given);
        return;
    }
    FileSlot& slot = text_files[number];
    SetName(slot, path);
    slot.reader = LoadSave_FOpen(path.c_str(), "rt");
    if (!slot.reader) {
        Console_Debug->Output("ERROR!!! :: Failed to open file: %s\n", path.c_str());
        return;
    }
    slot.mode = TEXT_READ;
    Result_Real(result, number);
}

void OpenTextForWriting(ScriptValue* result, int argc, ScriptValue* args, bool append) {
    Result_Real(result, -1);
    if (argc < 1) return;
    int number = TakeTextSlot();
    if (number == 0) return;
    const char* given = Arg_Text(args, 0);
    std::string path = Fitting(LoadSave_MapToSave(given));
    File_CreateParentDirectory(path.c_str());
    if (append && !CopyBundleFileIntoSave(given, path)) path.clear();
    else if (!append) Console_Debug->Output("Output file is %s\n", path.c_str());
    FileSlot& slot = text_files[number];
    SetName(slot, path);
    slot.stream = path.empty() ? nullptr : std::fopen(path.c_str(), append ? "a+" : "w");
    if (!slot.stream) return;
    slot.mode = TEXT_WRITE;
    Result_Real(result, number);
}

void F_FileTextOpenWrite(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    OpenTextForWriting(result, argc, args, false);
}

void F_FileTextOpenAppend(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    OpenTextForWriting(result, argc, args, true);
}

void F_FileTextClose(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    int32_t number = argc >= 1 ? Arg_Round(args, 0) : -1;
    if (number < 1 || number >= FILE_SLOT_COUNT) {
        Report("Trying to close unexisting text file.");
        return;
    }
    ReleaseSlot(text_files[number]);
}

void F_FileTextEof(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (FileSlot* slot = TextReader(argc, args)) Result_Real(result, !slot->reader || LoadSave_FEof(slot->reader));
}

void F_FileTextEoln(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (FileSlot* slot = TextReader(argc, args)) Result_Real(result, !slot->reader || LoadSave_FEoln(slot->reader));
}

// The bytes up to the line end, which stays unread.
std::string ReadUpToLineEnd(MemFile* reader) {
    std::string text;
    while (reader) {
        int byte = LoadSave_FGetc(reader);
        if (byte < 0 || byte == '\r' || byte == '\n') {
            LoadSave_FSeek(reader, -1, 1);
            break;
        }
        text += static_cast<char>(byte);
        if (LoadSave_FEof(reader)) break;
    }
    return text;
}

// Up to and with the next LF, at most `limit` bytes. `at_end` (may be null)
// is set when a read ran into the end.
std::string ReadLine(MemFile* reader, int limit, bool* at_end) {
    std::string text;
    while (reader && static_cast<int>(text.size()) < limit) {
        int byte = LoadSave_FGetc(reader);
        if (byte < 0) {
            LoadSave_FSeek(reader, -1, 1);
            if (at_end) *at_end = true;
            break;
        }
        text += static_cast<char>(byte);
        if (byte == '\n') break;
    }
    return text;
}

void F_FileTextReadString(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (FileSlot* slot = TextReader(argc, args)) Result_Text(result, ReadUpToLineEnd(slot->reader).c_str());
}

void F_FileTextReadReal(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = TextReader(argc, args);
    if (!slot || !slot->reader) return;
    double value = 0;
    LoadSave_FReadReal(slot->reader, &value);
    Result_Real(result, value);
}

void F_FileTextReadln(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (FileSlot* slot = TextReader(argc, args))
        Result_Text(result, ReadLine(slot->reader, LINE_LIMIT, nullptr).c_str());
}

void F_FileTextWriteString(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = TextWriter(argc, args);
    if (slot && argc >= 2 && Arg_IsString(args, 1)) WriteText(*slot, args[1].text);
}

void F_FileTextWriteReal(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = TextWriter(argc, args);
    if (!slot || argc < 2) return;
    char number[64];
    std::snprintf(number, sizeof(number), "%g ", Arg_Real(args, 1));
    WriteText(*slot, number);
}

void F_FileTextWriteln(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    if (FileSlot* slot = TextWriter(argc, args)) WriteText(*slot, "\n");
}

// ---- The legacy file -------------------------------------------------------

void OpenLegacyForWriting(int argc, ScriptValue* args, const char* mode) {
    ReleaseSlot(legacy_file);
    if (argc < 1) return;
    std::string path = Fitting(LoadSave_MapToCurrent(Arg_Text(args, 0)));
    SetName(legacy_file, path);
    legacy_file.stream = path.empty() ? nullptr : std::fopen(path.c_str(), mode);
    legacy_file.mode = TEXT_WRITE;
}

FileSlot* LegacyReader(const char* message) {
    if (legacy_file.mode == TEXT_READ) return &legacy_file;
    Report(message);
    return nullptr;
}

FileSlot* LegacyWriter() {
    if (legacy_file.mode == TEXT_WRITE) return &legacy_file;
    Report("File not opened for writing.");
    return nullptr;
}

void F_FileOpenRead(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    ReleaseSlot(legacy_file);
    if (argc < 1) return;
    std::string path = Fitting(LoadSave_MapToCurrent(Arg_Text(args, 0)));
    if (!File_Exists(path.c_str())) return;
    SetName(legacy_file, path);
    legacy_file.reader = LoadSave_FOpenText(path.c_str());
    legacy_file.mode = TEXT_READ;
}

void F_FileOpenWrite(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    OpenLegacyForWriting(argc, args, "w+");
}

void F_FileOpenAppend(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    OpenLegacyForWriting(argc, args, "a+");
}

void F_FileClose(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) { ReleaseSlot(legacy_file); }

void F_FileEof(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    if (FileSlot* slot = LegacyReader("File is not opened for reading.")) Result_Real(result, !slot->reader || slot->atEnd);
}

void F_FileReadString(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    FileSlot* slot = LegacyReader("File not opened for reading.");
    if (!slot) return;
    std::string text;
    while (slot->reader && static_cast<int>(text.size()) < LINE_LIMIT) {
        int byte = LoadSave_FGetc(slot->reader);
        if (byte < 0) {
            LoadSave_FSeek(slot->reader, -1, 1);
            slot->atEnd = true;
            break;
        }
        if (byte == '\r' || byte == '\n') break;
        text += static_cast<char>(byte);
    }
    Result_Text(result, text.c_str());
}

void F_FileReadReal(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    FileSlot* slot = LegacyReader("File not opened for reading.");
    if (!slot || !slot->reader) return;
    double value = 0;
    bool reached_end = false;
    LoadSave_FReadReal(slot->reader, &value, &reached_end);
    if (reached_end) slot->atEnd = true;
    Result_Real(result, value);
}

void F_FileReadln(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    FileSlot* slot = LegacyReader("File not opened for reading.");
    if (slot) Result_Text(result, ReadLine(slot->reader, LINE_LIMIT, &slot->atEnd).c_str());
}

void F_FileWriteString(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = LegacyWriter();
    if (slot && argc >= 1 && Arg_IsString(args, 0)) WriteText(*slot, args[0].text);
}

void F_FileWriteReal(ScriptValue*, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    FileSlot* slot = LegacyWriter();
    if (!slot || argc < 1) return;
    char number[400];
    std::snprintf(number, sizeof(number), "%10.4f", Arg_Real(args, 0));
    WriteText(*slot, number);
}

void F_FileWriteln(ScriptValue*, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    if (FileSlot* slot = LegacyWriter()) WriteText(*slot, "\n");
}

}  // namespace

void File_ResetTables() {
    for (int i = 0; i < FILE_SLOT_COUNT; i++) {
        ReleaseSlot(binary_files[i]);
        binary_in_use[i] = false;
        ReleaseSlot(text_files[i]);
    }
}

void File_CloseAll() {
    for (int i = 0; i < FILE_SLOT_COUNT; i++) {
        ReleaseSlot(binary_files[i]);
        binary_in_use[i] = false;
    }
}

void File_RegisterOpenFileBuiltins() {
    BuiltinFunction_Add("file_bin_open", F_FileBinOpen, 2);
    BuiltinFunction_Add("file_bin_rewrite", F_FileBinRewrite, 1);
    BuiltinFunction_Add("file_bin_close", F_FileBinClose, 1);
    BuiltinFunction_Add("file_bin_position", F_FileBinPosition, 1);
    BuiltinFunction_Add("file_bin_size", F_FileBinSize, 1);
    BuiltinFunction_Add("file_bin_seek", F_FileBinSeek, 2);
    BuiltinFunction_Add("file_bin_read_byte", F_FileBinReadByte, 1);
    BuiltinFunction_Add("file_bin_write_byte", F_FileBinWriteByte, 2);
    BuiltinFunction_Add("file_text_open_from_string", F_FileTextOpenFromString, 1);
    BuiltinFunction_Add("file_text_open_read", F_FileTextOpenRead, 1);
    BuiltinFunction_Add("file_text_open_write", F_FileTextOpenWrite, 1);
    BuiltinFunction_Add("file_text_open_append", F_FileTextOpenAppend, 1);
    BuiltinFunction_Add("file_text_close", F_FileTextClose, 1);
    BuiltinFunction_Add("file_text_read_string", F_FileTextReadString, 1);
    BuiltinFunction_Add("file_text_read_real", F_FileTextReadReal, 1);
    BuiltinFunction_Add("file_text_readln", F_FileTextReadln, 1);
    BuiltinFunction_Add("file_text_eof", F_FileTextEof, 1);
    BuiltinFunction_Add("file_text_eoln", F_FileTextEoln, 1);
    BuiltinFunction_Add("file_text_write_string", F_FileTextWriteString, 2);
    BuiltinFunction_Add("file_text_write_real", F_FileTextWriteReal, 2);
    BuiltinFunction_Add("file_text_writeln", F_FileTextWriteln, 1);
    BuiltinFunction_Add("file_open_read", F_FileOpenRead, 1);
    BuiltinFunction_Add("file_open_write", F_FileOpenWrite, 1);
    BuiltinFunction_Add("file_open_append", F_FileOpenAppend, 1);
    BuiltinFunction_Add("file_close", F_FileClose, 0);
    BuiltinFunction_Add("file_read_string", F_FileReadString, 0);
    BuiltinFunction_Add("file_read_real", F_FileReadReal, 0);
    BuiltinFunction_Add("file_readln", F_FileReadln, 0);
    BuiltinFunction_Add("file_eof", F_FileEof, 0);
    BuiltinFunction_Add("file_write_string", F_FileWriteString, 1);
    BuiltinFunction_Add("file_write_real", F_FileWriteReal, 1);
    BuiltinFunction_Add("file_writeln", F_FileWriteln, 0);
}

void File_RegisterBuiltins() {
    File_ResetTables();
    File_RegisterOpenFileBuiltins();
    File_RegisterFileSystemBuiltins();
    File_RegisterIniBuiltins();
    File_RegisterHttpBuiltins();
    File_RegisterJsonBuiltins();
    Highscore_RegisterBuiltins();
}
