// Base64 coding and the MD5 and SHA-1 digests of texts and files. A call
// is taken only with exactly one text argument; any other gives the empty
// text.
#include <cstdio>
#include <cstring>
#include <vector>

#include "Files/Function/Function_String.h"
#include "Files/Function/Zibbo_Builtins.h"
#include "Files/IO/LoadSave.h"
#include "Files/Support/Support_Base64.h"
#include "Files/Support/Support_Digest.h"
#include "Platform/MemoryManager.h"

namespace {

constexpr int32_t PATH_CAPACITY = 2048;
constexpr size_t FILE_PIECE = 2048;

// The one text argument, or null (the result then stays the empty text).
const char* OnlyText(int argc, const ScriptValue* args) {
    // Null also comes back for a string value whose text pointer is null, so callers need just the
    // one test.
    return argc == 1 && args[0].kind == VALUE_STRING ? args[0].text : nullptr;
}

// The text as 16-bit little-endian units, one per character.
std::vector<uint8_t> Utf16Units(const char* text) {
    // "A" becomes the bytes 41 00, and U+00E9, two bytes in UTF-8, becomes E9 00. No byte order
    // mark and no closing zero are added, as either would change the digest.
    std::vector<uint8_t> units;
    const char* cursor = text;
    while (*cursor) {
        // Moves the cursor past the character it decodes, which is what brings the loop to its
        // end.
        uint16_t unit = Utf8_Decode(&cursor);
        units.push_back(static_cast<uint8_t>(unit & 0xFF));
        units.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return units;
}

// Used in three steps: the constructor starts the context, Feed may run many times and Give runs
// once at the end, because it closes the context. The templates below rely on these member names.
struct Md5 {
    MD5Context context;
    Md5() { MD5_Init(&context); }
    void Feed(const void* bytes, size_t count) { MD5_Update(&context, bytes, static_cast<uint32_t>(count)); }
    void Give(ScriptValue* result) {
        MD5_Final(&context);
        char text[MD5_TEXT_SIZE];
        MD5_DigestText(&context, text);
        Result_Text(result, text);
    }
};

// Has the same members as Md5, so that the digest templates accept either type.
struct Sha1 {
    SHA1Context context;
    Sha1() { SHA1_Reset(&context); }
    void Feed(const void* bytes, size_t count) { SHA1_Input(&context, bytes, static_cast<int32_t>(count)); }
    void Give(ScriptValue* result) {
        SHA1_Result(&context);
        char text[SHA1_TEXT_SIZE];
        SHA1_DigestText(&context, text);
        Result_Text(result, text);
    }
};

template <typename Digest>
void DigestUtf8(ScriptValue* result, int argc, const ScriptValue* args) {
    Result_Text(result, "");
    const char* text = OnlyText(argc, args);
    if (!text) return;
    Digest digest;
    // An empty argument gets this far and gives the digest of zero bytes; only a missing or wrong
    // argument leaves the empty text.
    digest.Feed(text, std::strlen(text));
    digest.Give(result);
}

template <typename Digest>
void DigestUnicode(ScriptValue* result, int argc, const ScriptValue* args) {
    Result_Text(result, "");
    const char* text = OnlyText(argc, args);
    if (!text) return;
    // The same text gives another digest here than in DigestUtf8, because other bytes are fed: two
    // for "A" instead of one.
    std::vector<uint8_t> units = Utf16Units(text);
    Digest digest;
    digest.Feed(units.data(), units.size());
    digest.Give(result);
}

// The save-area copy wins over the bundle's; a missing file leaves the
// empty text. A read that stops early digests what was read.
template <typename Digest>
void DigestFile(ScriptValue* result, int argc, const ScriptValue* args) {
    Result_Text(result, "");
    const char* name = OnlyText(argc, args);
    if (!name) return;
    bool in_save = LoadSave_SaveFileExists(name);
    if (!in_save && !LoadSave_BundleFileExists(name)) return;
    Digest digest;
    // The save-area file is fed in pieces, so its size doesn't matter for memory: 5000 bytes
    // arrive as 2048, 2048 and 904. The bundle's file comes as one block instead.
    if (in_save) {
        char path[PATH_CAPACITY];
        LoadSave_SavePath(path, PATH_CAPACITY, name);
        FILE* file = path[0] ? std::fopen(path, "rb") : nullptr;
        // Leaving before Give keeps the empty text, so a file that can't be opened doesn't look
        // like an empty one.
        if (!file) return;
        uint8_t piece[FILE_PIECE];
        size_t got = 0;
        while ((got = std::fread(piece, 1, sizeof piece, file)) > 0) digest.Feed(piece, got);
        std::fclose(file);
    } else {
        int32_t size = 0;
        uint8_t* bytes = LoadSave_ReadBundleFile(name, &size);
        if (!bytes) return;
        digest.Feed(bytes, static_cast<size_t>(size));
        // The block is this function's to free, and the digest has already taken in its bytes.
        Memory_Free(bytes);
    }
    digest.Give(result);
}

}  // namespace

ZIBBO_BUILTIN(F_Base64Encode) {
    Result_Text(result, "");
    if (argc != 1 || args[0].kind != VALUE_STRING) return;
    const char* text = Value_Text(&args[0]);
    auto length = static_cast<int32_t>(std::strlen(text));
    // The result already holds the empty text, so nothing needs to be allocated.
    if (length == 0) return;
    auto* encoded = static_cast<char*>(MEMORY_ALLOC(static_cast<size_t>(Base64_EncodedCapacity(length))));
    Base64_Encode(text, length, encoded);
    // Hands the allocated block itself to the result, which is why it isn't freed here.
    Result_TakeText(result, encoded);
}

ZIBBO_BUILTIN(F_Base64Decode) {
    Result_Text(result, "");
    if (argc != 1 || args[0].kind != VALUE_STRING) return;
    const char* text = Value_Text(&args[0]);
    // Four Base64 characters give at most three bytes, so the source length is room enough. "QUJD"
    // has 4 characters: the capacity is 5, the zeroed buffer has 6 bytes and the text is "ABC".
    // The byte beyond the capacity stays zero and ends the text in any case.
    auto capacity = static_cast<int32_t>(std::strlen(text)) + 1;
    std::vector<char> decoded(static_cast<size_t>(capacity) + 1, 0);
    Base64_Decode(text, capacity, decoded.data(), true);
    Result_Text(result, decoded.data());  // up to the first zero byte
}

ZIBBO_BUILTIN(F_Md5StringUnicode) { DigestUnicode<Md5>(result, argc, args); }
ZIBBO_BUILTIN(F_Md5StringUtf8) { DigestUtf8<Md5>(result, argc, args); }
ZIBBO_BUILTIN(F_Md5File) { DigestFile<Md5>(result, argc, args); }
ZIBBO_BUILTIN(F_Sha1StringUnicode) { DigestUnicode<Sha1>(result, argc, args); }
ZIBBO_BUILTIN(F_Sha1StringUtf8) { DigestUtf8<Sha1>(result, argc, args); }
ZIBBO_BUILTIN(F_Sha1File) { DigestFile<Sha1>(result, argc, args); }
