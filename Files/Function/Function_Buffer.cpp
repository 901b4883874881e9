// The buffer built-ins over the buffer table.
#include "Files/Function/Function_Buffer.h"

#include <cstring>
#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Buffer/Buffer_Main.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Table.h"
#include "Files/IO/LoadSave.h"
#include "Files/Support/Support_File.h"

namespace {

void Report(const char* message) { Error_ShowReport(message, false); }

// The arguments against their registered kinds: 'R' a real, 'T' a text,
// '*' anything. Reports and answers false when the count or a kind differs.
bool ArgumentsFit(int argc, const ScriptValue* args, const char* kinds, const char* prefix = "") {
    // The count is compared first, so the loop below does not read arguments that were not passed.
    if (argc != static_cast<int>(std::strlen(kinds))) {
        Report((std::string(prefix) + "Illegal argument count").c_str());
        return false;
    }
    for (int i = 0; i < argc; i++) {
        bool fits = kinds[i] == '*' || (kinds[i] == 'R' && Value_IsReal(&args[i])) ||
                    (kinds[i] == 'T' && Value_IsString(&args[i]));
        if (!fits) {
            Report((std::string(prefix) + "Illegal argument type").c_str());
            return false;
        }
    }
    return true;
}

// The index is cut, not rounded, so 2.9 means buffer 2. Null comes back only after the message has
// been shown, and callers just return.
IBuffer* BufferArgument(const ScriptValue* args, int index, const char* message = "Illegal Buffer Index") {
    IBuffer* buffer = Buffer_Get(Arg_Trunc(args, index));
    if (!buffer) Report(message);
    return buffer;
}

// A buffer argument after the count and kind checks; null after a report.
IBuffer* CheckedBuffer(int argc, const ScriptValue* args, const char* kinds) {
    // The checks come first because the buffer index is read from args[0]. The kinds given must
    // begin with 'R'.
    return ArgumentsFit(argc, args, kinds) ? BufferArgument(args, 0) : nullptr;
}

// Compares the exact lower-case prefixes.
bool IsWebAddress(const char* name) {
    return std::strncmp(name, "http://", 7) == 0 || std::strncmp(name, "https://", 8) == 0;
}

// Where a buffer file is written: inside the save area, with its directories.
std::string SavePath(const ScriptValue* args, int index) {
    std::string path = LoadSave_MapToSave(Arg_Text(args, index));
    // A path that is too long becomes the empty text, and no directory is made for it.
    if (path.size() >= static_cast<size_t>(LOADSAVE_LONG_PATH_CAPACITY)) return std::string();
    File_CreateParentDirectory(path.c_str());
    return path;
}

// Where a buffer file is read: the save area when it is there, else the
// bundle; web addresses and names outside the areas find nothing.
std::string LoadPath(const ScriptValue* args, int index) {
    const char* name = Arg_Text(args, index);
    return IsWebAddress(name) ? std::string() : LoadSave_FindForReading(name);
}

// A new buffer filled by `fill`, kept in the table when that succeeds.
template <typename Fill>
void MakeBuffer(ScriptValue* result, Fill fill) {
    // The buffer belongs to this function until Buffer_Add puts it in the table. On failure it is
    // deleted and the result is left as the caller set it, which is -1 for both callers.
    auto* buffer = new Buffer_Standard();
    if (!fill(buffer)) {
        delete buffer;
        Report("Cannot load buffer file");
        return;
    }
    Result_Real(result, Buffer_Add(buffer));
}

void F_BufferCreate(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // The failure answer is set first, so each early return below gives -1. The other built-ins
    // here follow the same pattern.
    Result_Real(result, -1);
    if (!ArgumentsFit(argc, args, "RRR", "buffer_create: ")) return;
    // Cutting makes 0.9 a size of 0, and NaN also becomes 0; the check below refuses both.
    int32_t size = Arg_Trunc(args, 0);
    int32_t alignment = Arg_Trunc(args, 2);
    if (size < 1) {
        Report("buffer_create: Illegal size");
        return;
    }
    // Any whole number from 1 to 1024 is taken, not just powers of two.
    if (alignment < 1 || alignment > 1024) {
        Report("buffer_create: Illegal alignment size");
        return;
    }
    Result_Real(result, Buffer_Create(size, Arg_Trunc(args, 1), alignment));
}

void F_BufferDelete(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (ArgumentsFit(argc, args, "R")) Buffer_Delete(Arg_Trunc(args, 0));
}

void F_BufferWrite(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    // The value is registered as '*' because the kind it must have depends on the second argument.
    IBuffer* buffer = CheckedBuffer(argc, args, "RR*");
    if (!buffer) return;
    int32_t type = Arg_Trunc(args, 1);
    bool text_type = type == BUFFER_STRING;
    // The text type needs a text and every other type a real. A mismatch is reported here, before
    // the buffer is touched, and the answer stays -1.
    if (text_type ? !Value_IsString(&args[2]) : !Value_IsReal(&args[2])) {
        Report("Wrong hnl type for buffer type");
        return;
    }
    Result_Real(result, buffer->Write(type, &args[2]));
}

void F_BufferRead(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    // The buffer writes the value straight into the result; without a buffer the 0 set above
    // remains.
    if (IBuffer* buffer = CheckedBuffer(argc, args, "RR")) buffer->Read(Arg_Trunc(args, 1), result);
}

void F_BufferPeek(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    // The script gives the offset before the type, and both are passed on in that order.
    if (IBuffer* buffer = CheckedBuffer(argc, args, "RRR")) buffer->Peek(Arg_Trunc(args, 1), Arg_Trunc(args, 2), result);
}

// Pokes and fills take a real: with the text type there is no text to
// store, so they store nothing.
void F_BufferPoke(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    IBuffer* buffer = CheckedBuffer(argc, args, "RRRR");
    // The type is read only once the checks have passed, since with too few arguments there may be
    // no args[2].
    int32_t type = buffer ? Arg_Trunc(args, 2) : 0;
    if (buffer && type != BUFFER_STRING) buffer->Poke(Arg_Trunc(args, 1), type, &args[3]);
}

// Answers what Seek returns, or -1 when the arguments or the buffer are wrong.
void F_BufferSeek(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (IBuffer* buffer = CheckedBuffer(argc, args, "RRR"))
        Result_Real(result, buffer->Seek(Arg_Trunc(args, 1), Arg_Trunc(args, 2)));
}

void F_BufferSave(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    // Passes 0 and -1 where buffer_save_ext passes the two numbers of the script. The result is 0
    // whether or not the file was written.
    if (IBuffer* buffer = CheckedBuffer(argc, args, "RT")) buffer->Save(SavePath(args, 1).c_str(), 0, -1);
}

void F_BufferSaveExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (IBuffer* buffer = CheckedBuffer(argc, args, "RTRR"))
        buffer->Save(SavePath(args, 1).c_str(), Arg_Trunc(args, 2), Arg_Trunc(args, 3));
}

void F_BufferLoad(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (!ArgumentsFit(argc, args, "T")) return;
    std::string path = LoadPath(args, 0);
    // An empty path fails before Load is tried, so a file that was not found gets the same report
    // as one that could not be read. The lambda may hold the path by reference because MakeBuffer
    // runs it before returning.
    MakeBuffer(result, [&](IBuffer* buffer) { return !path.empty() && buffer->Load(path.c_str(), 0, -1, 0); });
}

// Loads into a buffer that already exists, with the last argument going to Load as its final
// number. Unlike buffer_load, a missing file is passed over without a report, and the result is 0
// in every case.
void F_BufferLoadExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    IBuffer* buffer = CheckedBuffer(argc, args, "RTR");
    if (!buffer) return;
    std::string path = LoadPath(args, 1);
    if (!path.empty()) buffer->Load(path.c_str(), 0, -1, Arg_Trunc(args, 2));
}

void F_BufferCopy(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    if (!ArgumentsFit(argc, args, "RRRRR")) return;
    IBuffer* source = BufferArgument(args, 0, "Illegal Source Buffer Index");
    // Looked up only when the source exists, so two bad indexes give one message.
    IBuffer* destination = source ? BufferArgument(args, 3, "Illegal Source Buffer Index") : nullptr;
    if (!destination) return;
    // Compares the buffers and not the arguments, so 1.2 and 1.7, which both mean buffer 1, are
    // caught too.
    if (source == destination) {
        Report("Source and Destination buffers can't be the same");
        return;
    }
    // The script's order is source, two numbers for the source, destination, and one number for
    // the destination.
    source->Copy(Arg_Trunc(args, 1), Arg_Trunc(args, 2), destination, Arg_Trunc(args, 4));
}

void F_BufferFill(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    IBuffer* buffer = CheckedBuffer(argc, args, "RRRRR");
    // Read after the checks for the same reason as in F_BufferPoke.
    int32_t type = buffer ? Arg_Trunc(args, 2) : 0;
    // The arguments are not passed on in the script's order: its last one, args[4], goes second,
    // ahead of the type and the value.
    if (buffer && type != BUFFER_STRING)
        buffer->Fill(Arg_Trunc(args, 1), Arg_Trunc(args, 4), type, &args[3], -1, true);
}

void F_BufferGetSize(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (IBuffer* buffer = CheckedBuffer(argc, args, "R")) Result_Real(result, buffer->GetSize());
}

void F_BufferTell(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (IBuffer* buffer = CheckedBuffer(argc, args, "R")) Result_Real(result, buffer->GetPosition());
}

void F_BufferResize(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    IBuffer* buffer = CheckedBuffer(argc, args, "RR");
    // A refused size is only reported; the result is 0 either way.
    if (buffer && !buffer->Resize(Arg_Trunc(args, 1))) Report("buffer_resize: Illegal size");
}

// A digest as the result; the empty text when there is none to give.
template <typename Digest>
void GiveDigest(ScriptValue* result, Digest digest) {
    // The empty text is set first and stays when the checks fail or the digest writes no text.
    Result_Text(result, "");
    // The digest goes into a value of its own, so whatever it leaves there other than a text does
    // not reach the script.
    ScriptValue text{};
    digest(&text);
    if (!Value_IsString(&text)) return;
    // Frees the empty text before the new one replaces it. The text block then belongs to the
    // result, so the local value must not be freed.
    Value_Free(result);
    *result = text;
}

void F_BufferMD5(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    // The checks run inside the lambda; when they fail, out is left untouched and GiveDigest keeps
    // the empty text.
    GiveDigest(result, [&](ScriptValue* out) {
        if (IBuffer* buffer = CheckedBuffer(argc, args, "RRR")) buffer->MD5(out, Arg_Trunc(args, 1), Arg_Trunc(args, 2));
    });
}

void F_BufferSHA1(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    GiveDigest(result, [&](ScriptValue* out) {
        if (IBuffer* buffer = CheckedBuffer(argc, args, "RRR")) buffer->SHA1(out, Arg_Trunc(args, 1), Arg_Trunc(args, 2));
    });
}

void F_BufferBase64Encode(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    // The encoded text replaces the -1 set above, which remains only when the arguments or the
    // buffer are wrong.
    if (IBuffer* buffer = CheckedBuffer(argc, args, "RRR"))
        buffer->Base64Encode(result, Arg_Trunc(args, 1), Arg_Trunc(args, 2));
}

void F_BufferBase64Decode(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (!ArgumentsFit(argc, args, "T")) return;
    // Borrowed from the argument, which the kind check has shown to be a text. MakeBuffer uses it
    // before this function returns, so no copy is needed.
    const char* text = args[0].text;
    MakeBuffer(result, [&](IBuffer* buffer) { return buffer->Base64Decode(text, 0, -1); });
}

void F_BufferBase64DecodeExt(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, 0);
    // Decodes into an existing buffer, with the third argument as the number that
    // buffer_base64_decode gives as 0. A failed decode is not reported.
    if (IBuffer* buffer = CheckedBuffer(argc, args, "RTR")) buffer->Base64Decode(args[1].text, Arg_Trunc(args, 2), -1);
}

void F_BufferSizeof(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    // Depends only on the type number, so no buffer has to exist.
    if (ArgumentsFit(argc, args, "R")) Result_Real(result, Buffer_DataTypeSize(Arg_Trunc(args, 0)));
}

void F_BufferGetSurface(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (ArgumentsFit(argc, args, "*****")) Report("Error in buffer_get_surface(): Not yet implemented.");
}

void F_BufferSetSurface(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    Result_Real(result, -1);
    if (ArgumentsFit(argc, args, "*****")) Report("Error in buffer_set_surface(): Not yet implemented.");
}

}  // namespace

// The number beside each name equals the length of the kinds text its function checks, for example
// 5 and "RRRRR" for buffer_fill. Change the two together, or the function will refuse every call
// with the registered count.
void Buffer_RegisterBuiltins() {
    BuiltinFunction_Add("buffer_create", F_BufferCreate, 3);
    BuiltinFunction_Add("buffer_delete", F_BufferDelete, 1);
    BuiltinFunction_Add("buffer_write", F_BufferWrite, 3);
    BuiltinFunction_Add("buffer_read", F_BufferRead, 2);
    BuiltinFunction_Add("buffer_peek", F_BufferPeek, 3);
    BuiltinFunction_Add("buffer_poke", F_BufferPoke, 4);
    BuiltinFunction_Add("buffer_seek", F_BufferSeek, 3);
    BuiltinFunction_Add("buffer_save", F_BufferSave, 2);
    BuiltinFunction_Add("buffer_save_ext", F_BufferSaveExt, 4);
    BuiltinFunction_Add("buffer_load", F_BufferLoad, 1);
    BuiltinFunction_Add("buffer_load_ext", F_BufferLoadExt, 3);
    BuiltinFunction_Add("buffer_copy", F_BufferCopy, 5);
    BuiltinFunction_Add("buffer_fill", F_BufferFill, 5);
    BuiltinFunction_Add("buffer_get_size", F_BufferGetSize, 1);
    BuiltinFunction_Add("buffer_tell", F_BufferTell, 1);
    BuiltinFunction_Add("buffer_resize", F_BufferResize, 2);
    BuiltinFunction_Add("buffer_md5", F_BufferMD5, 3);
    BuiltinFunction_Add("buffer_sha1", F_BufferSHA1, 3);
    BuiltinFunction_Add("buffer_base64_encode", F_BufferBase64Encode, 3);
    BuiltinFunction_Add("buffer_base64_decode", F_BufferBase64Decode, 1);
    BuiltinFunction_Add("buffer_base64_decode_ext", F_BufferBase64DecodeExt, 3);
    BuiltinFunction_Add("buffer_sizeof", F_BufferSizeof, 1);
    BuiltinFunction_Add("buffer_get_surface", F_BufferGetSurface, 5);
    BuiltinFunction_Add("buffer_set_surface", F_BufferSetSurface, 5);
}
