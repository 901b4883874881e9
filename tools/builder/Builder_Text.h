// The line format of the content tree.
//
// One statement per line: a keyword, then values separated by blanks. A
// value is a word, a quoted text ("..." with \" \\ \n \t), or an option
// name=value (the value may be quoted). Blank lines and lines whose first
// non-blank character is '#' are comments. Each keyword takes a fixed number
// of positional values; any further plain word is a flag (a bare "solid"
// reads as solid=true).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Errors of a build, each "file:line: message".
class BuildDiagnostics {
public:
    void Error(const std::string& where, int line, const std::string& message);
    void Error(const std::string& message);
    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    std::string Text() const;  // every error, one a line

private:
    std::vector<std::string> errors_;
};

struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    // The colour word of the game data: red in the low byte, blue in bits
    // 16-23 (the top byte is left 0).
    uint32_t Bgr() const { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }
    bool operator==(const Colour&) const = default;
};

struct TextToken {
    std::string text;
    bool quoted = false;
};

class Statement {
public:
    std::string file;
    int line = 0;
    std::string keyword;
    std::vector<TextToken> words;  // positional values and flags, in order
    std::vector<std::pair<std::string, TextToken>> options;

    // The keyword takes at least `minimum` and at most `maximum` positional
    // values; the words after `maximum` are flags.
    bool Arity(size_t minimum, size_t maximum, BuildDiagnostics& diag) const;
    size_t Count() const { return positional_; }

    std::string Word(size_t i) const;
    int32_t Int(size_t i, BuildDiagnostics& diag) const;
    double Real(size_t i, BuildDiagnostics& diag) const;
    bool Bool(size_t i, BuildDiagnostics& diag) const;
    Colour Colour_(size_t i, BuildDiagnostics& diag) const;

    // Flags (bare words after the positional values) and options.
    bool Flag(const std::string& name) const;
    bool Has(const std::string& name) const;  // an option or a flag of that name
    std::string Option(const std::string& name, const std::string& fallback = "") const;
    int32_t OptionInt(const std::string& name, int32_t fallback, BuildDiagnostics& diag) const;
    double OptionReal(const std::string& name, double fallback, BuildDiagnostics& diag) const;
    bool OptionBool(const std::string& name, bool fallback, BuildDiagnostics& diag) const;
    Colour OptionColour(const std::string& name, Colour fallback, BuildDiagnostics& diag) const;
    // An option of two comma-separated numbers ("scale=2,1.5").
    bool OptionPair(const std::string& name, double* a, double* b, BuildDiagnostics& diag) const;
    // An option of four comma-separated integers ("view=0,0,640,480").
    bool OptionQuad(const std::string& name, int32_t out[4], BuildDiagnostics& diag) const;

    // Reports flags and options that the keyword does not know.
    void CheckNames(const std::vector<std::string>& known, BuildDiagnostics& diag) const;

    void Error(BuildDiagnostics& diag, const std::string& message) const { diag.Error(file, line, message); }

private:
    mutable size_t positional_ = 0;
};

// Splits a text into statements; syntax errors go to `diag`.
std::vector<Statement> Text_Parse(const std::string& text, const std::string& file, BuildDiagnostics& diag);

// Reads and parses a file; lines with syntax errors are reported and left
// out. False only when the file cannot be read.
bool Text_ParseFile(const std::string& path, std::vector<Statement>* statements, BuildDiagnostics& diag);

// Number and colour parsing shared by the readers.
bool Text_ToInt(const std::string& text, int64_t* value);
bool Text_ToReal(const std::string& text, double* value);
bool Text_ToBool(const std::string& text, bool* value);
bool Text_ToColour(const std::string& text, Colour* colour);
