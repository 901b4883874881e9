// INI files: text files of [section] headers and key=value lines.
//
// An IniFile holds one file as lists of sections and keys. Every element is
// put at the head of its list, so the newest one comes first and a lookup
// (byte for byte, case-sensitive) finds the newest of repeated names; a file
// read and written again comes out with its sections, and the keys of each,
// in reverse order. A file is read from the save area when it is there, else
// from the bundle, and written into the save area only, and only when
// something changed.
//
// The script language has one open INI file at a time (the ini_ built-ins
// and the Ini_ functions below, which the game's save scripts call).
#pragma once

#include <cstdint>

struct IniKey {
    IniKey* next;
    char* name;   // tracked
    char* value;  // tracked, never null
};

struct IniSection {
    IniSection* next;
    IniKey* keys;
    char* name;  // tracked
};

class IniFile {
public:
    IniFile() = default;
    ~IniFile() { Close(); }
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // Takes the file's name and reads it. With `print`, the loaded text is
    // shown on the debug console as "<name> file contents: <text>". A file
    // that is in neither place opens empty.
    void Open(const char* file_name, bool print);
    // Reads a text; such a file has no name and is never written.
    void OpenFromString(const char* text);
    // Loads the text when none is held yet, then reads it. False when there
    // was no text (the file stays empty).
    bool Parse();

    IniSection* FindSection(const char* section) const;
    IniKey* FindKey(const char* section, const char* key) const;
    // The stored value itself (not a copy), or the default.
    const char* ReadString(const char* section, const char* key, const char* default_value) const;
    // The leading whole number of the value (0 when it has none, limited to
    // the 32-bit range), or the default.
    int32_t ReadInt(const char* section, const char* key, int32_t default_value) const;
    // Stores a copy of the value, making the key and the section when they
    // are missing, and marks the file changed. The section "SYSTEM_COMMAND"
    // holds commands instead: key "INI_FILE_FLUSH" with value "NOW" writes
    // the file at once. False for a null section or key.
    bool WriteKey(const char* section, const char* key, const char* value);
    bool DeleteKey(const char* section, const char* key);
    bool DeleteSection(const char* section);

    // Bytes of the text image: "[name]" and "key=value" lines ended by CR LF.
    // A value that reading would change is written between quotes (reading
    // keeps the blanks before a closing quote), so every value without
    // both kinds of quote reads back as it was written.
    int64_t TextLength() const;
    // Builds the text image (a tracked block with a zero after it, freed by
    // the caller) and, when the file changed and has a name, writes it into
    // the save area. A write that fails is reported on standard error and in
    // the logs (the file's path and the reason), sets *failed (when given)
    // and leaves the file marked changed; the file on disk stays as it was.
    char* Save(bool* failed = nullptr);
    // Frees every section, the name and any text.
    void Close();

    const char* FileName() const { return fileName; }
    IniSection* Sections() const { return sections; }
    bool IsChanged() const { return changed; }

private:
    bool LoadText();
    void ReadText();
    void Skip(bool* passed_line_end);
    bool ReadSectionHeader();
    bool ReadKeyLine(bool* finished);
    bool AtEnd() const { return readPosition >= textSize; }

    char* fileName = nullptr;
    int32_t textSize = 0;
    IniSection* sections = nullptr;
    int32_t readPosition = 0;
    uint8_t* text = nullptr;
    int32_t lineEnds = 0;
    bool changed = false;
};

// The open INI file of the script language, or null.
IniFile* Ini_Current();
// Closes the open file (written when changed) and opens the named one; a
// null name does nothing.
void Ini_Open(const char* file_name);
void Ini_OpenFromString(const char* text);
// Closes the open file: its text image as a tracked block (the caller frees
// it), or null when none was open.
char* Ini_Close();
// The leading decimal number of the value, or the default. Without an open
// file: the report "Trying to read from undefined INI file" and the default.
double Ini_ReadReal(const char* section, const char* key, double default_value);
// Stores the number in "%f" form (at most 255 characters).
void Ini_WriteReal(const char* section, const char* key, double value);
// The leading decimal number of a text (blanks passed, a sign, digits with a
// point and an exponent); 0 when it does not begin with one.
double Ini_TextToReal(const char* text);
