/*
 * Splits line-based content files into Statement objects and converts their words and options to
 * typed values. Text_ParseFile hands the file's text to Text_Parse, which makes one Statement per
 * well-formed line that is neither blank nor a comment. A caller then calls Arity first: it sets
 * how many words are positional, and Word, Flag, Has and CheckNames go by that count. Mistakes are
 * collected in BuildDiagnostics while parsing and reading go on, so one run can report many of
 * them.
 */
#include "tools/builder/Builder_Text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

void BuildDiagnostics::Error(const std::string& where, int line, const std::string& message) {
    errors_.push_back(line > 0 ? where + ":" + std::to_string(line) + ": " + message : where + ": " + message);
}

void BuildDiagnostics::Error(const std::string& message) { errors_.push_back(message); }

std::string BuildDiagnostics::Text() const {
    std::string text;
    for (const std::string& e : errors_) text += e + "\n";
    return text;
}

// The whole text has to be a number, and `value` is written only on success. Base 10 is forced
// unless the digits start with 0x, so "010" is ten, not octal eight, and "-0x10" gives -16.
bool Text_ToInt(const std::string& text, int64_t* value) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno but does not clear it, so an old value would be taken
    // for a failure.
    errno = 0;
    char* end = nullptr;
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    bool negative_hex = text.size() > 3 && text[0] == '-' && text[1] == '0' && (text[2] == 'x' || text[2] == 'X');
    long long v = std::strtoll(text.c_str(), &end, hex || negative_hex ? 16 : 10);
    if (errno != 0 || !end || *end != '\0') return false;
    *value = v;
    return true;
}

// Follows the same rules as Text_ToInt. strtod also accepts inf and nan, which the isfinite test
// refuses; the bound of 1e9 itself still passes.
bool Text_ToReal(const std::string& text, double* value) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // Numbers of the content end up as 32-bit floats or integers.
    if (errno != 0 || !end || *end != '\0' || !std::isfinite(v) || std::fabs(v) > 1e9) return false;
    *value = v;
    return true;
}

bool Text_ToBool(const std::string& text, bool* value) {
    if (text == "true" || text == "yes" || text == "on" || text == "1") {
        *value = true;
        return true;
    }
    if (text == "false" || text == "no" || text == "off" || text == "0") {
        *value = false;
        return true;
    }
    return false;
}

// Six digits give an opaque colour, eight set the alpha too: "#ff8000" becomes 255, 128, 0 with
// alpha 255. `colour` stays untouched on failure.
bool Text_ToColour(const std::string& text, Colour* colour) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    uint8_t parts[4] = {0, 0, 0, 255};
    for (size_t i = 1; i < text.size(); i += 2) {
        int value = 0;
        for (size_t k = i; k < i + 2; k++) {
            char c = text[k];
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F'   ? c - 'A' + 10
                                                 : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        parts[(i - 1) / 2] = static_cast<uint8_t>(value);
    }
    *colour = Colour{parts[0], parts[1], parts[2], parts[3]};
    return true;
}

namespace {

// Reads a quoted text starting at text[at] == '"'; `at` ends after the
// closing quote. False when the line ends first.
bool ReadQuoted(const std::string& line, size_t* at, std::string* out) {
    size_t i = *at + 1;
    out->clear();
    while (i < line.size()) {
        char c = line[i];
        if (c == '"') {
            *at = i + 1;
            return true;
        }
        // An escape takes two characters, so a backslash before a quote adds the quote without
        // closing the text. A backslash at the very end of the line is kept as it is, and the text
        // then counts as not closed.
        if (c == '\\' && i + 1 < line.size()) {
            char e = line[i + 1];
            out->push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
            i += 2;
            continue;
        }
        out->push_back(c);
        i++;
    }
    return false;
}

// The carriage return counts as blank because Text_ParseFile reads in binary mode, where lines
// ending in CR LF keep it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::vector<Statement> Text_Parse(const std::string& text, const std::string& file, BuildDiagnostics& diag) {
    std::vector<Statement> statements;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        number++;
        size_t at = 0;
        while (at < line.size() && IsBlank(line[at])) at++;
        // A # starts a comment only as the first character that is not blank; further on it
        // belongs to a word, as in the colour #ff8000 or the note F#3.
        if (at == line.size() || line[at] == '#') continue;
        Statement st;
        st.file = file;
        st.line = number;
        bool first = true, ok = true;
        while (at < line.size() && ok) {
            while (at < line.size() && IsBlank(line[at])) at++;
            if (at == line.size()) break;
            TextToken token;
            std::string name;
            bool option = false;
            if (line[at] == '"') {
                token.quoted = true;
                ok = ReadQuoted(line, &at, &token.text);
            } else {
                size_t start = at;
                while (at < line.size() && !IsBlank(line[at]) && line[at] != '=') at++;
                // The keyword is exempt, so an equals sign in the first word stays part of it. In
                // "tone sine 440 1 amp=0.5" the last token becomes the option amp with the text
                // 0.5, and the three before it become words.
                if (at < line.size() && line[at] == '=' && !first) {
                    option = true;
                    name = line.substr(start, at - start);
                    at++;
                    if (at < line.size() && line[at] == '"') {
                        token.quoted = true;
                        ok = ReadQuoted(line, &at, &token.text);
                    } else {
                        size_t value_start = at;
                        while (at < line.size() && !IsBlank(line[at])) at++;
                        token.text = line.substr(value_start, at - value_start);
                    }
                } else {
                    while (at < line.size() && !IsBlank(line[at])) at++;
                    token.text = line.substr(start, at - start);
                }
            }
            if (!ok) {
                diag.Error(file, number, "a quoted text is not closed");
                break;
            }
            if (first) {
                st.keyword = token.text;
                first = false;
            } else if (option) {
                st.options.emplace_back(name, token);
            } else {
                st.words.push_back(token);
            }
        }
        // A line with an unclosed quote is dropped as a whole; the lines after it are still
        // parsed.
        if (ok) statements.push_back(std::move(st));
    }
    return statements;
}

// True means that the file could be opened, not that it parsed without errors; those are in
// `diag`.
bool Text_ParseFile(const std::string& path, std::vector<Statement>* statements, BuildDiagnostics& diag) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        diag.Error(path + ": cannot be read");
        return false;
    }
    std::stringstream content;
    content << in.rdbuf();
    *statements = Text_Parse(content.str(), path, diag);
    return true;
}

bool Statement::Arity(size_t minimum, size_t maximum, BuildDiagnostics& diag) const {
    // Set before the check, so that the count is valid even when false is returned. Words past
    // `maximum` are no error here: they are left for Flag and CheckNames.
    positional_ = std::min(words.size(), maximum);
    if (words.size() < minimum) {
        Error(diag, keyword + " needs " + std::to_string(minimum) + " value" + (minimum == 1 ? "" : "s"));
        return false;
    }
    return true;
}

// A missing word reads as empty text, which the typed readers below then report, so a caller may
// go on after a failed Arity.
std::string Statement::Word(size_t i) const { return i < positional_ ? words[i].text : std::string(); }

int32_t Statement::Int(size_t i, BuildDiagnostics& diag) const {
    int64_t v = 0;
    // Values up to UINT32_MAX are let through, so a full 32-bit pattern can be written: 0xFFFFFFFF
    // gives -1. The cast by way of uint32_t keeps the low 32 bits.
    if (!Text_ToInt(Word(i), &v) || v < INT32_MIN || v > UINT32_MAX) {
        Error(diag, keyword + ": \"" + Word(i) + "\" is not a whole number");
        return 0;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

double Statement::Real(size_t i, BuildDiagnostics& diag) const {
    double v = 0;
    if (!Text_ToReal(Word(i), &v)) Error(diag, keyword + ": \"" + Word(i) + "\" is not a number");
    return v;
}

bool Statement::Bool(size_t i, BuildDiagnostics& diag) const {
    bool v = false;
    if (!Text_ToBool(Word(i), &v)) Error(diag, keyword + ": \"" + Word(i) + "\" is not true or false");
    return v;
}

Colour Statement::Colour_(size_t i, BuildDiagnostics& diag) const {
    Colour c;
    if (!Text_ToColour(Word(i), &c)) Error(diag, keyword + ": \"" + Word(i) + "\" is not a colour (#rrggbb)");
    return c;
}

bool Statement::Flag(const std::string& name) const {
    // Positional words are left out, so a value that happens to equal an option name is not taken
    // for a flag; neither is a quoted word.
    for (size_t i = positional_; i < words.size(); i++) {
        if (!words[i].quoted && words[i].text == name) return true;
    }
    return false;
}

bool Statement::Has(const std::string& name) const {
    if (Flag(name)) return true;
    for (const auto& [key, value] : options) {
        if (key == name) return true;
    }
    return false;
}

std::string Statement::Option(const std::string& name, const std::string& fallback) const {
    // The first option of that name wins when it is given twice.
    for (const auto& [key, value] : options) {
        if (key == name) return value.text;
    }
    return fallback;
}

int32_t Statement::OptionInt(const std::string& name, int32_t fallback, BuildDiagnostics& diag) const {
    if (!Has(name)) return fallback;
    int64_t v = 0;
    if (!Text_ToInt(Option(name), &v) || v < INT32_MIN || v > UINT32_MAX) {
        Error(diag, name + "=" + Option(name) + " is not a whole number");
        return fallback;
    }
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

double Statement::OptionReal(const std::string& name, double fallback, BuildDiagnostics& diag) const {
    if (!Has(name)) return fallback;
    double v = 0;
    if (!Text_ToReal(Option(name), &v)) {
        Error(diag, name + "=" + Option(name) + " is not a number");
        return fallback;
    }
    return v;
}

bool Statement::OptionBool(const std::string& name, bool fallback, BuildDiagnostics& diag) const {
    // The bare word means true and is looked at before the name=value form.
    if (Flag(name)) return true;
    if (!Has(name)) return fallback;
    bool v = false;
    if (!Text_ToBool(Option(name), &v)) {
        Error(diag, name + "=" + Option(name) + " is not true or false");
        return fallback;
    }
    return v;
}

Colour Statement::OptionColour(const std::string& name, Colour fallback, BuildDiagnostics& diag) const {
    if (!Has(name)) return fallback;
    Colour c;
    if (!Text_ToColour(Option(name), &c)) {
        Error(diag, name + "=" + Option(name) + " is not a colour (#rrggbb)");
        return fallback;
    }
    return c;
}

bool Statement::OptionPair(const std::string& name, double* a, double* b, BuildDiagnostics& diag) const {
    if (!Has(name)) return false;
    std::string v = Option(name);
    size_t comma = v.find(',');
    // The second number takes all the text after the first comma, so "1,2,3" fails on "2,3". `a`
    // may already be written when `b` fails.
    if (comma == std::string::npos || !Text_ToReal(v.substr(0, comma), a) ||
        !Text_ToReal(v.substr(comma + 1), b)) {
        Error(diag, name + "=" + v + " is not a pair of numbers (a,b)");
        return false;
    }
    return true;
}

bool Statement::OptionQuad(const std::string& name, int32_t out[4], BuildDiagnostics& diag) const {
    if (!Has(name)) return false;
    std::string v = Option(name);
    size_t at = 0;
    for (int i = 0; i < 4; i++) {
        size_t comma = v.find(',', at);
        std::string part = v.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        int64_t n = 0;
        // The first three parts must each be followed by a comma. Values above INT32_MAX are
        // refused here, unlike in OptionInt.
        if (!Text_ToInt(part, &n) || (i < 3 && comma == std::string::npos) || n < INT32_MIN || n > INT32_MAX) {
            Error(diag, name + "=" + v + " is not four whole numbers (a,b,c,d)");
            return false;
        }
        out[i] = static_cast<int32_t>(n);
        at = comma == std::string::npos ? v.size() : comma + 1;
    }
    return true;
}

void Statement::CheckNames(const std::vector<std::string>& known, BuildDiagnostics& diag) const {
    auto is_known = [&known](const std::string& name) {
        for (const std::string& k : known) {
            if (k == name) return true;
        }
        return false;
    };
    // A word past the positional ones passes only as an unquoted known name, which matches what
    // Flag accepts. After Arity(3, 3) a fourth word "loud" is reported unless `known` holds it.
    for (size_t i = positional_; i < words.size(); i++) {
        if (words[i].quoted || !is_known(words[i].text)) {
            Error(diag, keyword + ": unexpected \"" + words[i].text + "\"");
        }
    }
    for (const auto& [key, value] : options) {
        if (!is_known(key)) Error(diag, keyword + ": unknown option " + key);
    }
}
