// The language table of the platform: Windows primary language identifiers
// and their language codes, searched from the first row. Identifiers 3 and
// 46 occur twice; the first row wins.
#include <cctype>
#include <cstring>

#include "Files/Function/Platform_Hooks.h"

// Row order decides which duplicate wins: 46 gives "dsb", while "hsb" can still be found by name.
// The array size is fixed in the header, so dropping a row without changing the constant would
// leave a null code at the end, which strcmp must not be given.
const LanguageRow Platform_Languages[PLATFORM_LANGUAGE_ROWS] = {
    {54, "af"}, {28, "sq"}, {132, "gsw"}, {94, "am"}, {1, "ar"}, {43, "hy"}, {77, "as"}, {44, "az"},
    {109, "ba"}, {45, "eu"}, {35, "be"}, {69, "bn"}, {126, "br"}, {2, "bg"}, {146, "ku"}, {92, "chr"},
    {3, "ca"}, {4, "zh"}, {131, "co"}, {26, "hr"}, {5, "cs"}, {6, "da"}, {140, "prs"}, {101, "dv"}, {19, "nl"},
    {9, "en"}, {37, "et"}, {56, "fo"}, {100, "fil"}, {11, "fi"}, {12, "fr"}, {98, "fy"}, {86, "gl"},
    {55, "ka"}, {7, "de"}, {8, "el"}, {111, "kl"}, {71, "gu"}, {104, "ha"}, {117, "haw"}, {13, "he"},
    {57, "hi"}, {14, "hu"}, {15, "is"}, {112, "ig"}, {33, "id"}, {93, "iu"}, {60, "ga"}, {52, "xh"},
    {53, "zu"}, {16, "it"}, {17, "ja"}, {75, "kn"}, {63, "kk"}, {83, "kh"}, {134, "qut"}, {135, "rw"},
    {87, "kok"}, {18, "ko"}, {64, "ky"}, {84, "lo"}, {38, "lv"}, {39, "lt"}, {46, "dsb"}, {110, "lb"},
    {47, "mk"}, {62, "ms"}, {76, "ml"}, {58, "mt"}, {129, "mi"}, {122, "arn"}, {78, "mr"}, {124, "moh"},
    {80, "mn"}, {97, "ne"}, {20, "no"}, {130, "oc"}, {72, "or"}, {99, "ps"}, {21, "pl"}, {22, "pt"},
    {103, "ff"}, {70, "pa"}, {107, "quz"}, {24, "ro"}, {23, "rm"}, {25, "ru"}, {133, "sah"}, {59, "smn"},
    {79, "sa"}, {108, "nso"}, {50, "tn"}, {91, "si"}, {27, "sk"}, {36, "sl"}, {10, "es"}, {65, "sw"},
    {29, "sv"}, {90, "syr"}, {40, "tg"}, {95, "tzm"}, {73, "ta"}, {68, "tt"}, {74, "te"}, {30, "th"},
    {81, "bo"}, {115, "ti"}, {31, "tr"}, {66, "tk"}, {34, "uk"}, {46, "hsb"}, {32, "ur"}, {128, "ug"},
    {67, "uz"}, {3, "ca"}, {42, "vi"}, {82, "cy"}, {136, "wo"}, {120, "ii"}, {106, "yo"},
};

namespace {
constexpr const char* UNKNOWN_LANGUAGE = "--";
constexpr uint32_t PRIMARY_LANGUAGE_MASK = 1023;
}  // namespace

const char* Platform_LanguageForLocale(uint32_t locale) {
    // The low ten bits hold the primary language and the bits above them the regional variant:
    // 1031 & 1023 = 7, which finds "de".
    uint32_t primary = locale & PRIMARY_LANGUAGE_MASK;
    for (const LanguageRow& row : Platform_Languages) {
        if (row.primary == primary) return row.code;
    }
    return UNKNOWN_LANGUAGE;
}

const char* Platform_LanguageForLocaleName(const char* name) {
    if (!name) return UNKNOWN_LANGUAGE;
    char language[8] = {};
    size_t length = 0;
    // The scan ends at the first character that is not a letter, so "de_DE.UTF-8" leaves "de".
    while (name[length] && std::isalpha(static_cast<unsigned char>(name[length]))) {
        // Seven letters fit; an eighth gives up here, which keeps the last byte of the buffer 0 as
        // the terminator.
        if (length + 1 >= sizeof language) return UNKNOWN_LANGUAGE;
        language[length] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[length])));
        length++;
    }
    if (length == 0) return UNKNOWN_LANGUAGE;
    for (const LanguageRow& row : Platform_Languages) {
        // The whole code must match, so "c" and "posix" find no row. The answer is the table's own
        // string, not the local buffer, and stays valid after the return.
        if (std::strcmp(row.code, language) == 0) return row.code;
    }
    return UNKNOWN_LANGUAGE;
}

bool Platform_UrlAllowed(const char* url) {
    if (!url || !url[0] || url[0] == '-') return false;
    static const char FILE_SCHEME[] = "file:/";
    // sizeof counts the terminator, so the loop compares the six characters of "file:/" and not
    // the NUL.
    for (size_t i = 0; i + 1 < sizeof FILE_SCHEME; i++) {
        // A URL shorter than the scheme differs at its own NUL and returns here, before anything
        // past its end is read. "FILE:/x" matches all six characters and is refused, while
        // "file.txt" differs at the dot and is allowed.
        if (std::tolower(static_cast<unsigned char>(url[i])) != FILE_SCHEME[i]) return true;
    }
    return false;
}
