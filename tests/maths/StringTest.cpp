/*
 * Calls the string built-ins by name through the fixture's Call and compares what comes back with
 * tables of expected results. Text results go through Shown, which turns text, null text and
 * non-strings into one comparable string, and number results are read as reals. The text table
 * also demands an empty error report after each row. The remaining tests cover calls that report
 * an error yet still return a value, and the size limits on string_format.
 */
#include <gtest/gtest.h>

#include <string>

#include "BuiltinCall.h"

namespace {

class Strings : public BuiltinTest {};

// A string result: its text, "<null>" for a string without text, "<real>"
// for a result that is not a string at all.
struct TextCase {
    const char* name;
    std::vector<Held> arguments;
    // Owns its text, because some rows build the expected value in a temporary std::string that
    // ends once the table is built.
    std::string expected;
};

// Tests the kind first, so Text() is reached only for a string that has text. An empty text shows
// as "", distinct from "<null>".
std::string Shown(const Held& held) {
    if (!held.IsString()) return "<real>";
    return held.IsNullText() ? "<null>" : held.Text();
}

// Spelled as UTF-8 bytes, so the source file's encoding does not matter: (0xC3 & 0x1F) * 64 +
// (0xA9 & 0x3F) = 192 + 41 = 233.
const char* const E_ACUTE = "\xC3\xA9";     // 233
const char* const EURO = "\xE2\x82\xAC";    // 0x20AC
const char* const A_GRAVE = "\xC3\x80";     // 192
// Code 224, 32 above the capital just as in ASCII, yet the string_lower and string_upper rows
// expect both accented letters unchanged.
const char* const A_GRAVE_SMALL = "\xC3\xA0";

}  // namespace

TEST_F(Strings, TextResults) {
    const std::string accented = std::string(E_ACUTE) + EURO;       // two characters, five bytes
    // Four characters in seven bytes: EURO is character 3 but starts at byte 4, so counting
    // positions in bytes would fail the rows using it.
    const std::string mixed = std::string("a") + E_ACUTE + EURO + "b";
    // string_format pads to its second argument minus its third: 7 - 2 = 5 characters for " 3.14".
    // chr(-63) gives "A" because -63 & 0x7F = 65, and byte 321 is stored as 321 - 256 = 65.
    // Positions count from 1, but 0 is not treated alike: string_copy, string_char_at and
    // string_insert take it as the start, while string_delete leaves the text alone. A real passed
    // as the text to edit gives a null text.
    const std::vector<TextCase> cases = {
        // conversions
        {"string", {3.0}, "3"},
        {"string", {2.5}, "2.50"},
        {"string", {"x"}, "x"},
        {"string_format", {3.14159, 7.0, 2.0}, " 3.14"},
        {"string_format", {3.14159, 5.0, 2.0}, "3.14"},
        {"string_format", {3.14159, 2.0, 5.0}, "3.14159"},   // negative width: left-aligned, no padding needed
        {"string_format", {3.14159, 8.9, 1.5}, "    3.1"},   // truncated: "%7.1f"
        {"string_format", {2.5, 4.0, -3.0}, "      2"},      // width 4 - -3, no decimals: "%7.0f" (2.5 to even)
        {"string_format", {"as is", 7.0, 2.0}, "as is"},
        {"chr", {65.0}, "A"},
        {"chr", {233.0}, E_ACUTE},
        {"chr", {0.0}, ""},
        {"chr", {-128.0}, ""},
        {"chr", {-63.0}, "A"},                 // the low 7 bits of a code below 128
        {"chr", {128.0}, "\xC2\x80"},
        {"chr", {2047.0}, "\xDF\xBF"},
        {"chr", {8364.9}, EURO},               // truncated
        {"chr", {65536.0 + 65.0}, "\xE0\x81\x81"},  // above 0xFFFF: the low 16 bits, three bytes
        {"ansi_char", {65.5}, "B"},            // 66 by halves to even
        {"ansi_char", {321.0}, "A"},           // the low byte
        {"ansi_char", {0.0}, ""},
        // parts of texts
        {"string_copy", {"hello", 2.0, 3.0}, "ell"},
        {"string_copy", {"hello", 0.0, 3.0}, "hel"},
        {"string_copy", {"hello", 2.0, 100.0}, "ello"},
        {"string_copy", {"hello", 6.0, 3.0}, ""},
        {"string_copy", {"hello", 2.0, -4.0}, ""},
        {"string_copy", {mixed.c_str(), 2.0, 2.0}, accented.c_str()},
        {"string_copy", {"hello", "2", 3.0}, "<null>"},
        {"string_copy", {NullText(), 1.0, 3.0}, "<null>"},
        {"string_copy", {"hello", 2.0}, "<null>"},
        {"string_char_at", {"abc", 0.0}, "a"},
        {"string_char_at", {"abc", 1.0}, "a"},
        {"string_char_at", {"abc", 3.0}, "c"},
        {"string_char_at", {"abc", 4.0}, "<null>"},
        {"string_char_at", {accented.c_str(), 2.0}, EURO},
        {"string_char_at", {5.0, 1.0}, "<null>"},
        {"string_set_byte_at", {"abc", 3.0, 65.0}, "abA"},
        {"string_set_byte_at", {"abc", 1.0, 321.0}, "Abc"},
        {"string_set_byte_at", {5.0, 1.0, 65.0}, "<null>"},
        {"string_set_byte_at", {"abc", "1", 65.0}, "abc"},
        {"string_delete", {"hello", 2.0, 2.0}, "hlo"},
        {"string_delete", {"hello", 6.0, 2.0}, "hello"},
        {"string_delete", {"hello", 0.0, 2.0}, "hello"},
        {"string_delete", {"hello", 4.0, 99.0}, "hel"},
        {"string_delete", {mixed.c_str(), 2.0, 1.0}, (std::string("a") + EURO + "b").c_str()},
        {"string_delete", {7.0, 1.0, 1.0}, "<null>"},
        {"string_insert", {"XY", "abc", 2.0}, "aXYbc"},
        {"string_insert", {"XY", "abc", 0.0}, "XYabc"},
        {"string_insert", {"XY", "abc", 10.0}, "abcXY"},
        {"string_insert", {"XY", accented.c_str(), 2.0}, (std::string(E_ACUTE) + "XY" + EURO).c_str()},
        {"string_insert", {"", "abc", 2.0}, "abc"},
        {"string_insert", {1.0, "abc", 2.0}, "<null>"},
        {"string_insert", {"XY", 1.0, 2.0}, "<null>"},
        // replacing
        {"string_replace_all", {"aaaa", "aa", "b"}, "bb"},
        {"string_replace_all", {"a.b.c", ".", ""}, "abc"},
        {"string_replace_all", {"a.b.c", ".", 5.0}, "abc"},     // a real replacement appends nothing
        {"string_replace_all", {"abab", "b", "bb"}, "abbabb"},  // replacements are not searched again
        {"string_replace", {"hello", "l", "L"}, "heLlo"},
        {"string_replace", {"hello", "", "L"}, "hello"},
        {"string_replace", {"hello", "z", "L"}, "hello"},
        {"string_replace", {mixed.c_str(), EURO, "e"}, (std::string("a") + E_ACUTE + "eb").c_str()},
        {"string_replace", {3.0, "a", "b"}, "<null>"},
        // repeating, case and filters
        {"string_repeat", {"ab", 3.0}, "ababab"},
        {"string_repeat", {"ab", 0.0}, ""},
        {"string_repeat", {"ab", -1.0}, ""},
        {"string_repeat", {"", 3.0}, "<null>"},
        {"string_repeat", {2.0, 3.0}, "<null>"},
        {"string_lower", {(std::string(A_GRAVE) + "B").c_str()}, (std::string(A_GRAVE) + "b").c_str()},
        {"string_upper", {(std::string(A_GRAVE_SMALL) + "b").c_str()}, (std::string(A_GRAVE_SMALL) + "B").c_str()},
        {"string_upper", {"Mixed 12!"}, "MIXED 12!"},
        {"string_lower", {4.0}, "<null>"},
        {"string_letters", {"a1-B\xC3\xA9"}, "aB"},
        {"string_letters", {"123"}, ""},
        {"string_letters", {""}, "<null>"},
        {"string_letters", {3.0}, "<null>"},
        {"string_digits", {"a1-2"}, "12"},
        {"string_digits", {""}, ""},
        {"string_digits", {12.0}, "<null>"},
        {"string_lettersdigits", {"a1-B_"}, "a1B"},
        {"string_lettersdigits", {NullText()}, "<null>"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + Shown(c.arguments[0]));
        Held result = Call(c.name, c.arguments);
        EXPECT_EQ(Shown(result), c.expected);
        // Rows with wrong kinds or positions past the end must stay silent too;
        // BoundsErrorsReportAndGoOn holds the calls that report.
        EXPECT_EQ(TakeError(), "") << "no report";
    }
}

TEST_F(Strings, NumberResults) {
    const std::string accented = std::string(E_ACUTE) + EURO;
    struct Case {
        const char* name;
        std::vector<Held> arguments;
        double expected;
    };
    // string_count counts overlapping matches, so "aa" is found at 1, 2 and 3 in "aaaa", whereas
    // string_replace_all resumes after each match and makes "bb". string_byte_at gives a signed
    // byte: 0xC3 is 195 - 256 = -61. Its position is brought into range, 0 to the first byte and 9
    // to the last. string_pos counts characters from 1 and gives 0 for no match.
    const std::vector<Case> cases = {
        {"real", {" \t12.5  "}, 12.5},
        {"real", {"12abc"}, 12},
        {"real", {"abc"}, 0},
        {"real", {""}, 0},
        {"real", {NullText()}, 0},
        {"real", {3.25}, 3.25},
        {"real", {(std::string(E_ACUTE) + "-7.5").c_str()}, -7.5},  // only ASCII is read
        {"ord", {""}, 0},
        {"ord", {E_ACUTE}, 233},
        {"ord", {EURO}, 8364},
        {"ord", {65.0}, 0},
        {"string_length", {accented.c_str()}, 2},
        {"string_byte_length", {accented.c_str()}, 5},
        {"string_length", {NullText()}, 0},
        {"string_length", {12345.0}, 0},
        {"string_byte_length", {ArrayOf({{1}})}, 0},
        {"string_pos", {"lo", "hello"}, 4},
        {"string_pos", {"", "hello"}, 0},
        {"string_pos", {"hello", "lo"}, 0},
        {"string_pos", {EURO, (accented + "x").c_str()}, 2},
        {"string_pos", {"x", (accented + "x").c_str()}, 3},
        {"string_pos", {1.0, "1"}, 0},
        {"string_count", {"aa", "aaaa"}, 3},
        {"string_count", {"ab", "abcab"}, 2},
        {"string_count", {"", "aaaa"}, 0},
        {"string_count", {"a", NullText()}, 0},
        {"string_byte_at", {E_ACUTE, 1.0}, -61},
        {"string_byte_at", {E_ACUTE, 0.0}, -61},
        {"string_byte_at", {E_ACUTE, 9.0}, -87},  // lowered to the last byte
        {"string_byte_at", {"abc", 2.0}, 'b'},
        {"string_byte_at", {"", 1.0}, 0},
        {"string_byte_at", {5.0, 1.0}, 0},
        {"string_byte_at", {"abc"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " of " + Shown(c.arguments[0]));
        Held result = Call(c.name, c.arguments);
        EXPECT_FALSE(result.IsString());
        EXPECT_EQ(result.Real(), c.expected);
    }
}

TEST_F(Strings, BoundsErrorsReportAndGoOn) {
    // "hello" has five characters. A start of 6, just past the end, gives an empty text silently
    // in TextResults; 7 is the first start reported.
    Held copy = Call("string_copy", {"hello", 7.0, 3.0});
    EXPECT_EQ(Shown(copy), "");
    std::string report = TakeError();
    EXPECT_NE(report.find("string_copy(hello, 7, 3): Index is out of bounds"), std::string::npos) << report;
    EXPECT_EQ(report.find("FATAL"), std::string::npos);
    // The message gives the index and count as the caller rounded them.
    Call("string_copy", {"hi", 8.5, -2.0});
    EXPECT_TRUE(Reported("string_copy(hi, 8, -2): Index is out of bounds"));

    // A repetition beyond what a text can hold is refused, and the game goes on.
    Held repeated = Call("string_repeat", {"abcd", 1e9});
    // Four bytes repeated 1e9 times would be 4,000,000,000 bytes, more than a signed 32-bit length
    // can count. The refusal returns an empty text, not a null one.
    EXPECT_EQ(Shown(repeated), "");
    EXPECT_TRUE(Reported("string_repeat : resulting string is too long"));

    // One index past the three bytes and two below the first. Unlike string_byte_at, which moves 0
    // up to the first byte, this call refuses them and returns the text unchanged.
    for (double index : {4.0, 0.0, -3.0}) {
        SCOPED_TRACE(index);
        Held set = Call("string_set_byte_at", {"abc", index, 65.0});
        EXPECT_EQ(Shown(set), "abc");
        EXPECT_TRUE(Reported("string_set_byte_at : index beyond end of string"));
    }
}

TEST_F(Strings, FormatWidthsAreBounded) {
    Held wide = Call("string_format", {1.0, 1e9, 2.0});
    // The width asked for is 1e9 - 2, so the padding must be capped. It goes in front, and the
    // number itself must survive at the end.
    EXPECT_LE(wide.Text().size(), 1100u);
    EXPECT_EQ(wide.Text().substr(wide.Text().size() - 4), "1.00");
    Held left = Call("string_format", {1.0, -1e9, 0.0});
    EXPECT_EQ(left.Text().substr(0, 2), "1 ");
    Held many = Call("string_format", {1.0, 0.0, 1e9});
    EXPECT_LE(many.Text().size(), 1100u);
    EXPECT_EQ(many.Text().substr(0, 4), "1.00");
    // 1e300 has 301 digits before the point, then the point and two decimals. The cap on width and
    // decimals must not cut these digits.
    Held big = Call("string_format", {1e300, 0.0, 2.0});
    EXPECT_EQ(big.Text().size(), 301u + 3u);
}
