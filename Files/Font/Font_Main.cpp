/*
 * Owns the fonts that scripts address by number and keeps their names beside them. Font_Load fills
 * the table from the game data, Append adds fonts at the end and Store swaps the font in a slot;
 * all three make the table the owner. Font_CodePage answers from the loaded code page or from a
 * built-in one, and FrameText uses it to turn sprite frames into the text that CFontHN::FromSprite
 * expects. The default font lives outside the table, so clearing the table leaves it alone and it
 * has its own delete call.
 */
#include "Files/Font/Font_Main.h"

#include <string>
#include <vector>

#include "Files/Code/Code_Constant.h"
#include "Files/Font/Font_Class.h"
#include "Files/Font/Font_Default.h"
#include "Files/Font/Font_FreeType.h"
#include "Files/Function/Function_String.h"
#include "Files/Runner/Runner_Container.h"
#include "Files/Sprite/Sprite_Main.h"

namespace {

// The two vectors always grow together, so one index serves both. A null font with an empty name
// is a free slot.
struct FontTable {
    std::vector<CFontHN*> fonts;
    std::vector<std::string> names;
};
FontTable Fonts;
// Made by Font_CreateDefault and freed only by Font_DeleteDefault.
CFontHN* DefaultFont = nullptr;

// 256 entries of two bytes each.
constexpr uint32_t CODE_PAGE_BYTES = 512;
// The code page of the game data, once a FONT chunk has given one.
std::vector<uint16_t> CodePage;

// Windows-1252 bytes 128..159; every other byte is its own code.
constexpr uint16_t CP1252_HIGH[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool InTable(int32_t index) { return index >= 0 && index < static_cast<int32_t>(Fonts.fonts.size()); }

// Takes over the font. The index is read before the push, so the first font of an empty table gets
// 0.
int32_t Append(CFontHN* font) {
    int32_t index = static_cast<int32_t>(Fonts.fonts.size());
    Fonts.fonts.push_back(font);
    Fonts.names.push_back("__newfont" + std::to_string(index));
    return index;
}

// Takes over the font in either case: with a bad index it is deleted here, so callers need no
// cleanup. The font it replaces is deleted, which ends any pointer got earlier from Font_Get for
// that index.
bool Store(int32_t index, CFontHN* font) {
    if (!InTable(index)) {
        delete font;
        return false;
    }
    delete Fonts.fonts[static_cast<size_t>(index)];
    Fonts.fonts[static_cast<size_t>(index)] = font;
    return true;
}

// The UTF-8 text of one character per sprite frame: code(first + i).
template <typename CodeOf>
std::string FrameText(int32_t sprite, int32_t first, CodeOf codeOf) {
    std::string text;
    CSprite* record = Sprite_Get(sprite);
    if (!record) return text;
    for (int32_t i = 0; i < record->frameCount; i++) {
        // Added in 64 bits, so a first code near the 32-bit limit runs out of range instead of
        // wrapping to a negative number.
        int64_t n = int64_t{first} + i;
        int32_t code = codeOf(n);
        // A zero code would end the text early, as FromSprite reads it up to the first zero byte.
        if (code <= 0) continue;
        // A 16-bit code takes at most three bytes in UTF-8. The encoder moves the cursor on, and
        // the distance moved is the length: 0x20AC gives 3.
        char bytes[4] = {};
        char* cursor = bytes;
        Utf8_Encode(&cursor, static_cast<uint16_t>(code));
        text.append(bytes, static_cast<size_t>(cursor - bytes));
    }
    return text;
}

// Code-page characters: bytes outside 0..255 give none.
int32_t CodePageCode(int64_t n) { return n >= 0 && n <= 255 ? Font_CodePage(static_cast<int32_t>(n)) : 0; }
// The codes themselves: outside 1..65535 they give none.
int32_t OwnCode(int64_t n) { return n >= 1 && n <= 0xFFFF ? static_cast<int32_t>(n) : 0; }

}  // namespace

void Font_Init() {
    (void)FontFreeType_Start();  // a library that cannot start says so; each font load tries again
    Font_Clear();
}

// Deletes every font and forgets the loaded code page, so Font_CodePage falls back to its built-in
// values and the next font added gets index 0.
void Font_Clear() {
    for (CFontHN* font : Fonts.fonts) delete font;
    Fonts = FontTable{};
    CodePage.clear();
}

// Ends with either the whole chunk loaded or an empty table; the fonts that were there before are
// gone in both cases.
bool Font_Load(const FormReader& chunk) {
    Font_Clear();
    FormList list = chunk.List(0, "FONT list");
    if (!chunk.Ok()) return false;
    // Counted in 64 bits so that a huge count cannot wrap past the check. Three fonts need 4 + 12
    // + 512 = 528 bytes. The check also keeps the subtraction for codePageAt from going below
    // zero.
    const uint64_t listBytes = 4 + uint64_t{list.count} * 4;
    if (chunk.Size() < listBytes + CODE_PAGE_BYTES)
        return chunk.Fail("the chunk has no room for its code-page table");
    for (uint32_t i = 0; i < list.count; i++) {
        uint32_t offset = list.Offset(i);
        // An empty entry still takes its place, so the fonts after it keep the numbers the game
        // data gave them.
        if (offset == 0) {
            Fonts.fonts.push_back(nullptr);
            Fonts.names.emplace_back();
            continue;
        }
        FormText name = chunk.Record(offset, 4, "font record").Text(0);
        auto* font = new CFontHN;
        // The first test also catches a bad offset or a name that could not be read, before the
        // font is built from the record.
        if (!chunk.Ok() || !font->LoadFromRecord(chunk, offset)) {
            delete font;
            // The general message is only given when the reader has not already recorded a more
            // exact reason.
            if (chunk.Ok()) chunk.Fail("font %u cannot be read", i);
            Font_Clear();
            return false;
        }
        Fonts.fonts.push_back(font);
        Fonts.names.push_back(name.Copy());
    }
    const uint32_t codePageAt = chunk.Size() - CODE_PAGE_BYTES;
    CodePage.resize(256);
    for (uint32_t i = 0; i < 256; i++) CodePage[i] = chunk.U16(codePageAt + 2 * i);
    if (!chunk.Ok()) {
        Font_Clear();
        return false;
    }
    return true;
}

void Font_InstallChunkReader() {
    Form_RegisterChunkReader(Form_Tag("FONT"), Font_Load, Font_Clear);
    Constant_SetResourceFinder(CONSTANT_RESOURCE_FONT, Font_Find);
}

// A loaded table wins for all 256 bytes. Without one, 128 gives 0x20AC and 65 gives 65; numbers
// outside a byte give 0.
uint16_t Font_CodePage(int32_t byte) {
    if (byte < 0 || byte > 255) return 0;
    if (!CodePage.empty()) return CodePage[static_cast<size_t>(byte)];
    return byte >= 128 && byte < 160 ? CP1252_HIGH[byte - 128] : static_cast<uint16_t>(byte);
}

int32_t Font_Count() { return static_cast<int32_t>(Fonts.fonts.size()); }

bool Font_Exists(int32_t index) { return InTable(index) && Fonts.fonts[static_cast<size_t>(index)]; }

// The table keeps ownership: the pointer holds only until the font is replaced, deleted or
// cleared. Null for a bad index and for an empty slot.
CFontHN* Font_Get(int32_t index) { return InTable(index) ? Fonts.fonts[static_cast<size_t>(index)] : nullptr; }

const char* Font_GetName(int32_t index) {
    return Font_Exists(index) ? Fonts.names[static_cast<size_t>(index)].c_str() : "<undefined>";
}

int32_t Font_Find(const char* name) {
    if (!name) return -1;
    // Empty slots are passed over, so searching for an empty name does not find a deleted font.
    for (size_t i = 0; i < Fonts.fonts.size(); i++)
        if (Fonts.fonts[i] && Fonts.names[i] == name) return static_cast<int32_t>(i);
    return -1;
}

int32_t Font_Add(const char* file, int32_t size, bool bold, bool italic, int32_t first, int32_t last) {
    return Append(CFontHN::FromFile(file, size, bold, italic, first, last));
}

// Goes through the code page: with first 128 and the built-in table, frame 0 becomes 0x20AC.
int32_t Font_AddSprite(int32_t sprite, int32_t first, bool proportional, int32_t separation) {
    std::string text = FrameText(sprite, first, CodePageCode);
    return Append(CFontHN::FromSprite(sprite, text.c_str(), proportional, separation));
}

int32_t Font_AddSpriteExt(int32_t sprite, const char* text, bool proportional, int32_t separation) {
    return Append(CFontHN::FromSprite(sprite, text, proportional, separation));
}

bool Font_Replace(int32_t index, const char* file, int32_t size, bool bold, bool italic, int32_t first,
                  int32_t last) {
    // Tested before the font is made, so a bad index costs no file load.
    if (!InTable(index)) return false;
    return Store(index, CFontHN::FromFile(file, size, bold, italic, first, last));
}

// Takes the codes as they are, unlike Font_AddSprite: with first 128, frame 0 becomes 0x0080.
bool Font_ReplaceSprite(int32_t index, int32_t sprite, int32_t first, bool proportional, int32_t separation) {
    if (!InTable(index)) return false;
    std::string text = FrameText(sprite, first, OwnCode);
    return Store(index, CFontHN::FromSprite(sprite, text.c_str(), proportional, separation));
}

bool Font_ReplaceSpriteExt(int32_t index, int32_t sprite, const char* text, bool proportional, int32_t separation) {
    if (!InTable(index)) return false;
    return Store(index, CFontHN::FromSprite(sprite, text, proportional, separation));
}

// The slot stays and only its content goes, so the other fonts keep their indexes. Deleting the
// same index again gives false.
bool Font_Delete(int32_t index) {
    if (!Font_Exists(index)) return false;
    delete Fonts.fonts[static_cast<size_t>(index)];
    Fonts.fonts[static_cast<size_t>(index)] = nullptr;
    Fonts.names[static_cast<size_t>(index)].clear();
    return true;
}

void Font_InitTextures() {
    for (CFontHN* font : Fonts.fonts)
        if (font) font->InitTexture();
}

void Font_FreeTextures() {
    for (CFontHN* font : Fonts.fonts)
        if (font) font->FreeTexture();
}

// The textures are released while the fonts still exist. The default font is not part of this and
// needs Font_DeleteDefault.
void Font_Shutdown() {
    Font_FreeTextures();
    Font_Clear();
}

// Does nothing when the font is already there, so it may be called before every use.
void Font_CreateDefault() {
    if (!DefaultFont) DefaultFont = DefaultFont_Create();
}

void Font_DeleteDefault() {
    delete DefaultFont;
    DefaultFont = nullptr;
}

CFontHN* Font_GetDefault() {
    Font_CreateDefault();
    return DefaultFont;
}
