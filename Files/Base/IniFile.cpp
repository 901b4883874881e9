/*
 * Turns INI text into linked lists of sections and keys, serves lookups and edits on those lists,
 * and builds the text anew from them. Opening leaves the raw text in `text`; Parse has ReadText
 * split it up and then frees it, so from there on the lists are the content. Edits change the
 * lists and set `changed`, and Save writes to disk when that flag is set and the file has a name.
 * The script functions share one object, current_ini, and save it before they replace or close it.
 */
#include "Files/Base/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Base/Console_Class.h"
#include "Files/Base/Error_Main.h"
#include "Files/Base/String_Main.h"
#include "Files/IO/LoadSave.h"
#include "Platform/MemoryManager.h"

namespace {

// WriteKey catches this section name before any lookup, so its commands are not stored as keys.
const char* const SYSTEM_SECTION = "SYSTEM_COMMAND";

// A file that was not written is a real problem (a save that did not
// happen): the terminal hears of it as well as the logs, with the path in
// the save area and the reason.
void ReportFailedWrite(const char* file_name, int error) {
    // An empty path means the name could not be mapped. That reason then wins over the error
    // number, and the message shows the name as it was given.
    std::string path = LoadSave_MapToSave(file_name);
    const char* reason = path.empty() ? "its name gives no place in the save area"
                         : error != 0 ? std::strerror(error)
                                      : "unknown reason";
    Console_Error("Failed to write the INI file %s: %s\n", path.empty() ? file_name : path.c_str(), reason);
}

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsSpaceOrTab(uint8_t c) { return c == ' ' || c == '\t'; }
bool IsCommentMark(uint8_t c) { return c == '#' || c == ';'; }
bool IsQuote(uint8_t c) { return c == '"' || c == '\''; }

// How a value is written so that reading gives it back unchanged. A value
// that reading would change (blanks at either end, a leading quote, a
// comment mark inside) is written between quotes: double ones, or single
// ones when it holds a double quote. One that holds both kinds of quote
// cannot be quoted and is written as it is. A line break cannot stand in a
// value at all: it would start a line of its own (a key or a section), so
// each is written as a blank.
struct ValueForm {
    // The same character opens and closes the value, and the two together add 2 bytes to its
    // written length.
    char quote = 0;  // 0 for none
    bool lineBreaks = false;
};

ValueForm FormOf(const char* value) {
    ValueForm form;
    size_t length = std::strlen(value);
    // An empty value needs no quotes, since nothing after the '=' reads back as empty. Leaving
    // here also keeps value[length - 1] below from reaching before the text.
    if (length == 0) return form;
    // A quote matters only as the first character, because the reader looks for an opening quote
    // there: a"b is written bare, while "ab is put between single quotes.
    bool needs_quotes = IsSpaceOrTab(value[0]) || IsQuote(value[0]) || IsSpaceOrTab(value[length - 1]);
    bool has_double = false, has_single = false;
    for (size_t i = 0; i < length; i++) {
        char c = value[i];
        if (IsCommentMark(c)) needs_quotes = true;
        if (c == '"') has_double = true;
        if (c == '\'') has_single = true;
        if (c == '\r' || c == '\n') form.lineBreaks = true;
    }
    if (needs_quotes && !(has_double && has_single)) form.quote = has_double ? '\'' : '"';
    return form;
}

// Must count exactly what AppendValue writes, as Save sizes its block from this. The value a;b has
// 3 bytes and needs quotes, so it counts 5. A line break becomes one blank and leaves the length
// alone.
int64_t WrittenValueLength(const char* value) {
    return static_cast<int64_t>(std::strlen(value)) + (FormOf(value).quote ? 2 : 0);
}

// Writes no terminating zero and checks no bound; it returns the position after the last byte,
// where the caller goes on writing.
char* AppendValue(char* at, const char* value) {
    ValueForm form = FormOf(value);
    if (form.quote) *at++ = form.quote;
    for (const char* c = value; *c; c++) *at++ = *c == '\r' || *c == '\n' ? ' ' : *c;
    if (form.quote) *at++ = form.quote;
    return at;
}

// Only `length` bytes are copied. The extra byte ends the string, which relies on MEMORY_ALLOC
// handing out zeroed memory. With length 0 the source is not touched, so it may be null.
char* CopyBytes(const uint8_t* bytes, int32_t length) {
    auto* copy = static_cast<char*>(MEMORY_ALLOC(static_cast<size_t>(length) + 1));
    if (length > 0) std::memcpy(copy, bytes, static_cast<size_t>(length));
    return copy;
}

void FreeKeys(IniKey* key) {
    while (key) {
        // Taken before the delete, since the link goes away with the key.
        IniKey* next = key->next;
        Memory_Free(key->name);
        Memory_Free(key->value);
        delete key;
        key = next;
    }
}

void FreeSection(IniSection* section) {
    FreeKeys(section->keys);
    Memory_Free(section->name);
    delete section;
}

char* AppendBytes(char* at, const char* text) {
    size_t length = std::strlen(text);
    std::memcpy(at, text, length);
    return at + length;
}

IniFile* current_ini = nullptr;

// Save does the writing when something changed; its text image is of no use here and is freed at
// once. Running this before the next file is read lets a file that is opened again show its own
// last changes.
void CloseCurrent() {
    if (!current_ini) return;
    Memory_Free(current_ini->Save());
    delete current_ini;
    current_ini = nullptr;
}

}  // namespace

// ---- Reading ---------------------------------------------------------------

bool IniFile::LoadText() {
    // Text that is already held wins over the file. This is how OpenFromString feeds Parse without
    // a name, and how Open with `print` avoids a second read.
    if (text) return true;
    if (!fileName) return false;
    int32_t size = 0;
    uint8_t* data = LoadSave_SaveFileExists(fileName) ? LoadSave_ReadSaveFile(fileName, &size)
                                                       : LoadSave_ReadBundleFile(fileName, &size);
    if (!data) return false;
    text = data;
    textSize = size;
    return true;
}

// The text loaded for printing stays in `text`, so Parse goes on with it. A copy is printed
// because the output needs a zero after the last byte.
void IniFile::Open(const char* file_name, bool print) {
    Close();
    fileName = String_Duplicate(file_name);
    if (print && LoadText()) {
        char* shown = CopyBytes(text, textSize);
        Console_Debug->Output("%s file contents: %s\n", fileName ? fileName : "", shown);
        Memory_Free(shown);
    }
    Parse();
}

void IniFile::OpenFromString(const char* source) {
    Close();
    size_t length = source ? std::strlen(source) : 0;
    // Keeps the length within int32_t, with room for the extra byte CopyBytes adds. A null source
    // gives an empty but non-null text, so Parse still succeeds.
    if (length > static_cast<size_t>(INT32_MAX - 1)) length = INT32_MAX - 1;
    text = reinterpret_cast<uint8_t*>(CopyBytes(reinterpret_cast<const uint8_t*>(source), static_cast<int32_t>(length)));
    textSize = static_cast<int32_t>(length);
    Parse();
}

// Resets `changed` because the lists now match what was read. The raw text is released here, and
// the size goes to 0 with it so that AtEnd holds.
bool IniFile::Parse() {
    if (!LoadText()) return false;
    ReadText();
    Memory_Free(text);
    text = nullptr;
    textSize = 0;
    readPosition = 0;
    changed = false;
    return true;
}

// Passes blanks and comments (a '#' or ';' up to and with its LF).
// *passed_line_end tells whether an LF or a comment was passed.
void IniFile::Skip(bool* passed_line_end) {
    *passed_line_end = false;
    // A CR counts as a blank and only the LF counts as a line end, so a CR LF pair raises lineEnds
    // by one.
    while (!AtEnd()) {
        uint8_t c = text[readPosition];
        if (c == '\n') {
            lineEnds++;
            *passed_line_end = true;
            readPosition++;
        } else if (IsBlank(c)) {
            readPosition++;
        } else if (IsCommentMark(c)) {
            *passed_line_end = true;
            while (!AtEnd() && text[readPosition] != '\n') readPosition++;
            // A comment on the last line may lack its LF; the reading position then simply rests
            // at the end.
            if (!AtEnd()) {
                lineEnds++;
                readPosition++;
            }
        } else {
            break;
        }
    }
}

// At a '[': the name up to the next ']' becomes a new section at the head of
// the list. False when no ']' follows.
bool IniFile::ReadSectionHeader() {
    // For "[ab]" at position 0, close is 3, the name gets 3 - 0 - 1 = 2 bytes and reading goes on
    // at 4. Blanks inside the brackets stay part of the name. On failure the position does not
    // move.
    int32_t close = readPosition + 1;
    while (close < textSize && text[close] != ']') close++;
    if (close >= textSize) return false;
    auto* section = new IniSection{sections, nullptr, CopyBytes(text + readPosition + 1, close - readPosition - 1)};
    sections = section;
    readPosition = close + 1;
    return true;
}

// One key line into the newest section. False when no key results;
// *finished when the reading ends there.
bool IniFile::ReadKeyLine(bool* finished) {
    *finished = false;
    bool passed = false;
    Skip(&passed);
    if (AtEnd()) {
        *finished = true;
        return false;
    }
    // Returning false with *finished still false tells ReadText that a section header comes next.
    if (text[readPosition] == '[') return false;

    int32_t name_start = readPosition;
    int32_t equals = name_start;
    while (equals < textSize && text[equals] != '=') equals++;
    // With no '=' in the rest of the text there can be no further key, so reading ends; the keys
    // read so far stay.
    if (equals >= textSize) {
        *finished = true;
        return false;
    }
    // Trims blanks and comment marks from the end of the name, so "speed ;= 5" gives the key
    // "speed". Skip has already passed the blanks before it.
    int32_t name_end = equals;
    while (name_end > name_start && (IsBlank(text[name_end - 1]) || IsCommentMark(text[name_end - 1]))) name_end--;

    // The value is what follows on the key's line: nothing there (the line
    // ends, or a comment starts) is the empty value.
    readPosition = equals + 1;
    while (!AtEnd() && IsSpaceOrTab(text[readPosition])) readPosition++;

    int32_t value_start = readPosition;
    int32_t value_end = readPosition;
    bool closed = false;
    if (!AtEnd() && IsQuote(text[readPosition])) {
        uint8_t quote = text[readPosition];
        // The value starts after the quote and runs to the matching one or to the line end, so a
        // comment mark inside belongs to it. Whatever follows the closing quote on that line is
        // passed over: "a;b" x gives a;b.
        value_start = value_end = readPosition + 1;
        while (value_end < textSize && text[value_end] != quote && text[value_end] != '\r' && text[value_end] != '\n')
            value_end++;
        // Without its closing quote the value ends at the line end and has its trailing blanks
        // trimmed like an unquoted one.
        closed = value_end < textSize && text[value_end] == quote;
        readPosition = value_end;
        while (!AtEnd() && text[readPosition] != '\r' && text[readPosition] != '\n') readPosition++;
    } else {
        // An unquoted value also ends at a comment mark. The position is left on the mark, and the
        // Skip of the next key line passes the comment.
        while (value_end < textSize && text[value_end] != '\r' && text[value_end] != '\n' &&
               !IsCommentMark(text[value_end]))
            value_end++;
        readPosition = value_end;
    }
    // Blanks before a closing quote belong to the value; any others at its
    // end do not.
    if (!closed) {
        while (value_end > value_start && IsSpaceOrTab(text[value_end - 1])) value_end--;
    }

    // Never null here, because ReadText asks for key lines only after a first header was read.
    IniSection* section = sections;
    section->keys = new IniKey{section->keys, CopyBytes(text + name_start, name_end - name_start),
                               CopyBytes(text + value_start, value_end - value_start)};
    return true;
}

void IniFile::ReadText() {
    readPosition = 0;
    lineEnds = 0;
    // Passes the UTF-8 byte order mark, which would otherwise count as ordinary text before the
    // first header.
    if (textSize >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF) readPosition = 3;
    bool passed = false;
    // Comments at the top go first, so that a '[' inside them is not taken for a header. Other
    // text before the first '[' is then dropped.
    Skip(&passed);
    while (!AtEnd() && text[readPosition] != '[') readPosition++;
    if (AtEnd() || !ReadSectionHeader()) return;
    while (!AtEnd()) {
        bool finished = false;
        if (ReadKeyLine(&finished)) continue;
        if (finished) return;
        // Each round either adds a key, opens a section or returns, so the loop ends. A '['
        // without a later ']' stops the reading.
        if (!AtEnd() && text[readPosition] == '[' && !ReadSectionHeader()) return;
    }
}

// ---- Lookups and changes ---------------------------------------------------

IniSection* IniFile::FindSection(const char* section) const {
    if (!section) return nullptr;
    for (IniSection* s = sections; s; s = s->next)
        if (std::strcmp(s->name, section) == 0) return s;
    return nullptr;
}

// Looks only in the section FindSection returns: when a name occurs twice, keys found solely in
// the older section are not seen.
IniKey* IniFile::FindKey(const char* section, const char* key) const {
    IniSection* s = FindSection(section);
    if (!s || !key) return nullptr;
    for (IniKey* k = s->keys; k; k = k->next)
        if (std::strcmp(k->name, key) == 0) return k;
    return nullptr;
}

// The pointer belongs to the key and lasts until that key is rewritten or deleted or the file is
// closed.
const char* IniFile::ReadString(const char* section, const char* key, const char* default_value) const {
    IniKey* found = FindKey(section, key);
    return found ? found->value : default_value;
}

int32_t IniFile::ReadInt(const char* section, const char* key, int32_t default_value) const {
    IniKey* found = FindKey(section, key);
    if (!found) return default_value;
    const char* p = found->value;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') p++;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    // Capped at 2147483648 after each digit, so long numbers cannot overflow. One above INT32_MAX
    // is allowed because the sign comes later: "-9999999999" gives -2147483648, "9999999999" gives
    // 2147483647, and "12abc" gives 12.
    int64_t number = 0;
    for (; *p >= '0' && *p <= '9'; p++) {
        number = number * 10 + (*p - '0');
        if (number > static_cast<int64_t>(INT32_MAX) + 1) number = static_cast<int64_t>(INT32_MAX) + 1;
    }
    if (negative) number = -number;
    if (number > INT32_MAX) number = INT32_MAX;
    return static_cast<int32_t>(number);
}

bool IniFile::WriteKey(const char* section, const char* key, const char* value) {
    // Set ahead of the command check, so a flush writes a named file even if no key was changed
    // before it.
    changed = true;
    if (section && std::strcmp(section, SYSTEM_SECTION) == 0) {
        if (key && value && std::strcmp(key, "INI_FILE_FLUSH") == 0 && std::strcmp(value, "NOW") == 0)
            Memory_Free(Save());
        return true;
    }
    if (!section || !key) return false;
    IniKey* found = FindKey(section, key);
    if (!found) {
        IniSection* s = FindSection(section);
        if (!s) {
            s = new IniSection{sections, nullptr, String_Duplicate(section)};
            sections = s;
        }
        found = new IniKey{s->keys, String_Duplicate(key), nullptr};
        s->keys = found;
    }
    Memory_Free(found->value);
    // A null value is stored as an empty string, which keeps the rule that a value is never null;
    // lookups and Save use it unchecked.
    found->value = String_Duplicate(value ? value : "");
    return true;
}

bool IniFile::DeleteKey(const char* section, const char* key) {
    IniSection* s = FindSection(section);
    if (!s || !key) return false;
    // Walks the links rather than the keys, so the first key is unhooked in the same way as a
    // later one. Only the newest match goes; an older key of the same name is found from then on.
    for (IniKey** link = &s->keys; *link; link = &(*link)->next) {
        if (std::strcmp((*link)->name, key) != 0) continue;
        IniKey* found = *link;
        *link = found->next;
        // Cut off from the list first, since FreeKeys frees everything that follows the key it is
        // given.
        found->next = nullptr;
        FreeKeys(found);
        changed = true;
        return true;
    }
    return false;
}

bool IniFile::DeleteSection(const char* section) {
    if (!section) return false;
    for (IniSection** link = &sections; *link; link = &(*link)->next) {
        if (std::strcmp((*link)->name, section) != 0) continue;
        IniSection* found = *link;
        *link = found->next;
        // Frees the keys of the section as well.
        FreeSection(found);
        changed = true;
        return true;
    }
    return false;
}

// ---- Writing ---------------------------------------------------------------

int64_t IniFile::TextLength() const {
    int64_t length = 0;
    for (IniSection* s = sections; s; s = s->next) {
        // The 4 are the two brackets and CR LF; the 3 for a key are '=' and CR LF. A section a
        // with k=1 takes 5 + 5 = 10 bytes.
        length += static_cast<int64_t>(std::strlen(s->name)) + 4;
        for (IniKey* k = s->keys; k; k = k->next)
            length += static_cast<int64_t>(std::strlen(k->name)) + WrittenValueLength(k->value) + 3;
    }
    return length;
}

char* IniFile::Save(bool* failed) {
    if (failed) *failed = false;
    int64_t length = TextLength();
    // Filled below without bound checks, so any change to the written form must be made in
    // TextLength too.
    auto* image = static_cast<char*>(MEMORY_ALLOC(static_cast<size_t>(length) + 1));
    char* at = image;
    for (IniSection* s = sections; s; s = s->next) {
        *at++ = '[';
        at = AppendBytes(at, s->name);
        at = AppendBytes(at, "]\r\n");
        for (IniKey* k = s->keys; k; k = k->next) {
            at = AppendBytes(at, k->name);
            *at++ = '=';
            if (FormOf(k->value).lineBreaks) {
                Console_Debug->Output("The INI value of key %s holds a line break: written with a blank there\n",
                                      k->name);
            }
            at = AppendValue(at, k->value);
            at = AppendBytes(at, "\r\n");
        }
    }
    if (changed && fileName) {
        // Cleared so that the reported reason comes from this write and not from an earlier call;
        // if it stays 0 the report says "unknown reason".
        errno = 0;
        // The writer takes a 32-bit length, so a longer image is not attempted and counts as a
        // failure with EFBIG.
        if (length <= INT32_MAX && LoadSave_WriteSaveFile(fileName, image, static_cast<int32_t>(length))) {
            changed = false;
        } else {
            ReportFailedWrite(fileName, length > INT32_MAX ? EFBIG : errno);
            if (failed) *failed = true;
        }
    }
    // Handed out whether or not anything was written, so the caller has to free it in every case.
    return image;
}

// Does not save: changes not yet written are lost, also when the destructor calls this. Every
// field returns to its start value, so the object can be opened again.
void IniFile::Close() {
    while (sections) {
        IniSection* next = sections->next;
        FreeSection(sections);
        sections = next;
    }
    Memory_Free(fileName);
    fileName = nullptr;
    Memory_Free(text);
    text = nullptr;
    textSize = 0;
    readPosition = 0;
    lineEnds = 0;
    changed = false;
}

// ---- The open INI file -----------------------------------------------------

IniFile* Ini_Current() { return current_ini; }

void Ini_Open(const char* file_name) {
    if (!file_name) return;
    CloseCurrent();
    current_ini = new IniFile();
    current_ini->Open(file_name, false);
}

// A null source still closes the open file and leaves an empty one open in its place.
void Ini_OpenFromString(const char* source) {
    CloseCurrent();
    current_ini = new IniFile();
    current_ini->OpenFromString(source);
}

char* Ini_Close() {
    if (!current_ini) return nullptr;
    // Must come before the delete, which frees the lists the image is built from.
    char* image = current_ini->Save();
    delete current_ini;
    current_ini = nullptr;
    return image;
}

// Marks off the number by hand and gives strtod just that part, as strtod alone would also accept
// forms such as "0x10" or "inf"; here they give 0.
double Ini_TextToReal(const char* text) {
    if (!text) return 0;
    const char* p = text;
    while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n' || *p == '\v' || *p == '\f') p++;
    const char* start = p;
    if (*p == '+' || *p == '-') p++;
    const char* digits = p;
    while (*p >= '0' && *p <= '9') p++;
    bool whole = p > digits;
    if (*p == '.') {
        const char* fraction = ++p;
        while (*p >= '0' && *p <= '9') p++;
        // A point needs a digit on at least one side: ".5" and "5." are numbers, "." is 0.
        if (!whole && p == fraction) return 0;
    } else if (!whole) {
        return 0;
    }
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-') exponent++;
        // An exponent counts only with digits after it; "2e" and "2e+" are read as 2.
        if (*exponent >= '0' && *exponent <= '9') {
            p = exponent;
            while (*p >= '0' && *p <= '9') p++;
        }
    }
    return std::strtod(std::string(start, static_cast<size_t>(p - start)).c_str(), nullptr);
}

double Ini_ReadReal(const char* section, const char* key, double default_value) {
    if (!current_ini) {
        Error_ShowReport("Trying to read from undefined INI file", false);
        return default_value;
    }
    IniKey* found = current_ini->FindKey(section, key);
    return found ? Ini_TextToReal(found->value) : default_value;
}

void Ini_WriteReal(const char* section, const char* key, double value) {
    if (!current_ini) {
        Error_ShowReport("Trying to read from undefined INI file", false);
        return;
    }
    char number[256];
    // "%f" keeps six decimals, so 0.1234567 is stored as 0.123457.
    std::snprintf(number, sizeof(number), "%f", value);
    current_ini->WriteKey(section, key, number);
}
