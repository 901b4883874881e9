// The string built-ins: conversions between reals and texts, character
// codes, and the string operations of the script language. Positions and
// lengths count characters from 1, except where a built-in says bytes.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Files/Base/Error_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Function/Function_String.h"
#include "Platform/MemoryManager.h"

namespace {

// Gives each body the signature the function table expects. Bodies that do not look at argc cast
// it to void to avoid an unused-parameter warning.
#define BUILTIN(name) void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)

// The widest field and the most decimals that string_format produces.
constexpr int64_t FORMAT_WIDTH_LIMIT = 1024;
// Even the largest double, with 309 whole digits, then gives at most 309 + 1 + 1024 characters and
// a sign.
constexpr int64_t FORMAT_DECIMALS_LIMIT = 1024;
// The largest text one tracked block holds, with its terminator.
constexpr uint64_t STRING_BLOCK_LIMIT = 0x7FFFFFFFu;

void Result_String(ScriptValue* result, const std::string& text) { Result_Text(result, text.c_str()); }

void AppendCode(std::string* text, uint16_t code) {
    // Three bytes are enough because a 16-bit code takes at most three in UTF-8. The encoder moves
    // end forward, so the difference is the number written: 0xE9 gives the two bytes C3 A9.
    char bytes[3];
    char* end = bytes;
    Utf8_Encode(&end, code);
    text->append(bytes, static_cast<size_t>(end - bytes));
}

// The low byte of a whole number given as a real.
unsigned char LowByte(double whole) {
    // The test is written as a negation so that NaN, which fails each comparison, also gives 0. At
    // 2^63 and beyond the cast to int64 would be undefined.
    if (!(std::fabs(whole) < 9223372036854775808.0)) return 0;
    // Going through the unsigned type makes negative numbers wrap: -1 gives 255, and 321 gives 65.
    return static_cast<unsigned char>(static_cast<uint64_t>(static_cast<int64_t>(whole)) & 0xFFu);
}

// A copy of the text keeping (or mapping) character by character.
template <typename Keep>
std::string Filter(const char* text, Keep keep) {
    // The callback gets a pointer to the code, so it can change the character, or drop it by
    // returning false. Utf8_Decode moves the text pointer on by one character, which is what ends
    // the loop.
    std::string kept;
    while (*text) {
        uint16_t code = Utf8_Decode(&text);
        if (keep(&code)) AppendCode(&kept, code);
    }
    return kept;
}

// Only the unaccented Latin letters count, so string_letters drops a character such as é.
bool IsLetter(uint16_t code) { return (code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'); }
bool IsDigit(uint16_t code) { return code >= '0' && code <= '9'; }

// --------------------------------------------------------- conversions

BUILTIN(Builtin_Real) {
    (void)argc;
    if (args[0].kind == VALUE_REAL) {
        Result_Real(result, args[0].real);
        return;
    }
    Result_Real(result, 0);
    // The stripped copy is a block owned by this function. A null here leaves the 0 already stored
    // as the result.
    char* ascii = Utf8_StripNonAscii(Arg_TextOrNull(args, 0));
    if (!ascii) return;
    const unsigned char* start = reinterpret_cast<unsigned char*>(ascii);
    while (*start && *start < 33) start++;
    // The end is trimmed like the start: every code below 33 goes, which means spaces, tabs, line
    // ends and other control characters.
    size_t length = std::strlen(reinterpret_cast<const char*>(start));
    while (length > 0 && start[length - 1] < 33) length--;
    std::string trimmed(reinterpret_cast<const char*>(start), length);
    // The block is freed only after trimmed has its own copy, because start points into it.
    Memory_Free(ascii);
    // strtod reads the longest number at the front and ignores the rest: "12abc" gives 12 and
    // "abc" gives 0. It also accepts exponents and hexadecimal, so "0x1F" gives 31.
    if (!trimmed.empty()) Result_Real(result, std::strtod(trimmed.c_str(), nullptr));
}

BUILTIN(Builtin_String) {
    (void)argc;
    GrowingText text{nullptr, 0, 0};
    Value_AppendText(&text, &args[0]);
    Result_TakeText(result, text.base);  // nothing appended: a string without text
}

BUILTIN(Builtin_StringFormat) {
    (void)argc;
    if (args[0].kind == VALUE_STRING) {
        // A string argument comes back as a copy, without padding or rounding.
        Value_Copy(result, &args[0]);
        return;
    }
    // For the value 3.14159 with total 5 and decimals 2, the field is 5 - 2 = 3 wide and the
    // format becomes %3.2f, giving "3.14". The width is a minimum, so longer numbers are not cut.
    int64_t total = Math_Trunc64(args[1].real);
    int64_t decimals = Math_Trunc64(args[2].real);
    // The field is tot - dec wide (negative: left-aligned); both are bounded
    // so that the text stays small, and a negative count of decimals, which
    // no format can express, means none.
    int64_t width = (total > INT32_MAX ? INT32_MAX : total < INT32_MIN ? INT32_MIN : total) -
                    (decimals > INT32_MAX ? INT32_MAX : decimals < INT32_MIN ? INT32_MIN : decimals);
    // This comes after the width was worked out, so a negative count still widens the field: total
    // 5 with decimals -3 gives width 8 and no decimals.
    if (decimals < 0) decimals = 0;
    if (decimals > FORMAT_DECIMALS_LIMIT) decimals = FORMAT_DECIMALS_LIMIT;
    if (width > FORMAT_WIDTH_LIMIT) width = FORMAT_WIDTH_LIMIT;
    if (width < -FORMAT_WIDTH_LIMIT) width = -FORMAT_WIDTH_LIMIT;
    char format[64];
    // A negative width prints its own minus sign, which printf reads as the left-align flag: -4
    // and 2 give %-4.2f.
    std::snprintf(format, sizeof format, "%%%d.%df", static_cast<int>(width), static_cast<int>(decimals));
    // The first pass only measures, so the block can be allocated at the exact size plus the
    // terminator.
    int needed = std::snprintf(nullptr, 0, format, args[0].real);
    if (needed < 0) {
        Result_Text(result, "");
        return;
    }
    char* text = static_cast<char*>(MEMORY_ALLOC(static_cast<size_t>(needed) + 1));
    std::snprintf(text, static_cast<size_t>(needed) + 1, format, args[0].real);
    Result_TakeText(result, text);
}

BUILTIN(Builtin_Chr) {
    (void)argc;
    int32_t code = Arg_Trunc(args, 0);
    std::string text;
    if (code <= 127) {
        // Negative codes also come this way and keep their low seven bits, so -1 gives code 127.
        // When those bits are all zero the text stays empty, since a zero byte would only end it.
        if (code & 0x7F) text += static_cast<char>(code & 0x7F);
    } else if (code <= 0x7FF) {
        AppendCode(&text, static_cast<uint16_t>(code));
    } else {
        // Every code above 0x7FF takes three bytes of its low 16 bits.
        uint32_t low = static_cast<uint32_t>(code) & 0xFFFFu;
        // Worked for 0x20AC: 0xE0 + 2 is E2, 0x80 + 2 is 82 and 0x80 + 0x2C is AC, so the text is
        // E2 82 AC.
        text += static_cast<char>(0xE0 + (low >> 12));
        text += static_cast<char>(0x80 + ((low >> 6) & 0x3F));
        text += static_cast<char>(0x80 + (low & 0x3F));
    }
    Result_String(result, text);
}

BUILTIN(Builtin_AnsiChar) {
    (void)argc;
    // With the default rounding mode halves go to the even number, so 64.5 gives 64 and 65.5 gives
    // 66. A value above 127 yields one raw byte, which is not a complete UTF-8 character by
    // itself.
    char text[2] = {static_cast<char>(LowByte(std::nearbyint(args[0].real))), 0};
    Result_Text(result, text);
}

BUILTIN(Builtin_Ord) {
    (void)argc;
    const char* text = Arg_TextOrNull(args, 0);
    // Only the first character is decoded, and only this local pointer moves; a missing text gives
    // 0.
    Result_Real(result, text ? Utf8_Decode(&text) : 0);
}

// --------------------------------------------------------- measuring

BUILTIN(Builtin_StringLength) {
    (void)argc;
    Result_Real(result, Utf8_Length(Arg_TextOrNull(args, 0)));
}

BUILTIN(Builtin_StringByteLength) {
    (void)argc;
    const char* text = Arg_TextOrNull(args, 0);
    // Counts bytes where string_length counts characters: "é" is 2 here and 1 there.
    Result_Real(result, text ? static_cast<double>(std::strlen(text)) : 0);
}

BUILTIN(Builtin_StringPos) {
    (void)argc;
    // Adding 1 turns the zero-based position into the script's count from 1, and a -1 into 0.
    Result_Real(result, String_Pos(Arg_TextOrNull(args, 0), Arg_TextOrNull(args, 1)) + 1);
}

BUILTIN(Builtin_StringCount) {
    (void)argc;
    Result_Real(result, 0);
    const char* sought = Arg_TextOrNull(args, 0);
    const char* text = Arg_TextOrNull(args, 1);
    // An empty sought text would match at every byte, so it is answered with 0 before the loop.
    if (!sought || !sought[0] || !text || !text[0]) return;
    size_t sought_length = std::strlen(sought);
    int32_t count = 0;
    // Byte by byte, so overlapping occurrences all count.
    for (const char* at = text; *at; at++) {
        // Looking for "aa" in "aaaa" counts 3. In valid UTF-8 a match cannot begin inside a
        // character, because continuation bytes differ from first bytes.
        if (std::strncmp(at, sought, sought_length) == 0) count++;
    }
    Result_Real(result, count);
}

// --------------------------------------------------------- parts of texts

BUILTIN(Builtin_StringCopy) {
    // The string without text is stored first, so each plain return below leaves it as the answer.
    Result_NullText(result);
    if (argc != 3 || args[0].kind != VALUE_STRING || args[1].kind != VALUE_REAL || args[2].kind != VALUE_REAL) return;
    const char* text = args[0].text;
    if (!text) return;
    int32_t index = Arg_Round(args, 1);
    int32_t count = Arg_Round(args, 2);
    // The start becomes zero-based, and anything below 1 means the first character; the count is
    // not shortened for that. The sums use 64 bits, so a huge count cannot overflow.
    int64_t s = (index < 1 ? 1 : index) - 1;
    int64_t n = count < 0 ? 0 : count;
    int64_t length = Utf8_Length(text);
    // Copying 10 characters of "hello" from position 4 gives s = 3 and n = 5 - 3 = 2, so the
    // result is "lo".
    if (s + n > length) n = length - s;
    // Negative only when the start lies beyond the end. For "hello", position 8 gives 5 - 7 = -2
    // and the report, while position 6 gives 0 and a quiet empty text.
    if (n < 0) {
        int needed = std::snprintf(nullptr, 0, "string_copy(%s, %d, %d): Index is out of bounds", text, index, count);
        // The text may be of any length, so the message is measured first. The write below may use
        // size() + 1 because a std::string has room for the terminator.
        std::string message(static_cast<size_t>(needed > 0 ? needed : 0), '\0');
        std::snprintf(message.data(), message.size() + 1, "string_copy(%s, %d, %d): Index is out of bounds", text,
                      index, count);
        Error_ShowReport(message.c_str(), false);
        Result_Text(result, "");
        return;
    }
    Utf8_Substring(&result->text, text, static_cast<int32_t>(s), static_cast<int32_t>(n));
}

BUILTIN(Builtin_StringCharAt) {
    Result_NullText(result);
    if (argc != 2 || args[0].kind != VALUE_STRING || !args[0].text || args[1].kind != VALUE_REAL) return;
    int64_t i = static_cast<int64_t>(Arg_Round(args, 1)) - 1;
    // Positions below 1 mean the first character, but one past the end is not clamped: the result
    // then has no text.
    if (i < 0) i = 0;
    if (i < Utf8_Length(args[0].text)) Utf8_Substring(&result->text, args[0].text, static_cast<int32_t>(i), 1);
}

BUILTIN(Builtin_StringByteAt) {
    Result_Real(result, 0);
    if (argc != 2 || args[0].kind != VALUE_STRING || args[1].kind != VALUE_REAL) return;
    const char* text = Value_Text(&args[0]);
    int64_t length = static_cast<int64_t>(std::strlen(text));
    if (length == 0) return;
    int64_t i = static_cast<int64_t>(Arg_Round(args, 1)) - 1;
    if (i < 0) i = 0;
    // Unlike string_char_at, a position past the end gives the last byte. An empty text has
    // returned already, so length - 1 is at least 0.
    if (i > length - 1) i = length - 1;
    // The byte is read as signed, so values above 127 come out negative: 0xC3 gives -61.
    Result_Real(result, static_cast<int8_t>(text[i]));
}

BUILTIN(Builtin_StringSetByteAt) {
    Result_NullText(result);
    const char* text = Arg_TextOrNull(args, 0);
    // The copy is made before the arguments are checked, so a wrong kind or index still returns
    // the text unchanged. Writing into the copy leaves the script's own string alone.
    if (text) result->text = String_Duplicate(text);
    if (argc != 3 || args[0].kind != VALUE_STRING || args[1].kind != VALUE_REAL || args[2].kind != VALUE_REAL ||
        !text)
        return;
    int64_t i = static_cast<int64_t>(Arg_Round(args, 1)) - 1;
    if (i >= 0 && i < static_cast<int64_t>(std::strlen(text))) {
        // Only the low byte is stored, so 321 writes 65. Writing 0 ends the text at that place.
        result->text[i] = static_cast<char>(static_cast<uint64_t>(Math_Trunc64(args[2].real)) & 0xFFu);
    } else {
        Error_ShowReport("string_set_byte_at : index beyond end of string", false);
    }
}

BUILTIN(Builtin_StringDelete) {
    (void)argc;
    Result_NullText(result);
    const char* text = Arg_TextOrNull(args, 0);
    if (!text) return;
    result->text = String_Duplicate(text);
    // The deletion works on the fresh copy and gets the pointer's address; position and count are
    // passed on without clipping here.
    Utf8_DeleteChars(&result->text, Arg_Round(args, 1), Arg_Round(args, 2));
}

BUILTIN(Builtin_StringInsert) {
    (void)argc;
    Result_NullText(result);
    const char* inserted = Arg_TextOrNull(args, 0);
    const char* text = Arg_TextOrNull(args, 1);
    if (!inserted || !text) return;
    if (!inserted[0]) {
        result->text = String_Duplicate(text);
        return;
    }
    int64_t p = static_cast<int64_t>(Arg_Round(args, 2)) - 1;
    int64_t length = Utf8_Length(text);
    // Positions up to 1 insert at the front and those beyond the end append. Inserting "XY" into
    // "abcd" at 3 gives p = 2 and "abXYcd".
    if (p < 0) p = 0;
    if (p > length) p = length;
    // Converts the character count into a byte address, so a multi-byte character is not cut in
    // half.
    const char* split = Utf8_Skip(text, static_cast<int32_t>(p));
    std::string joined(text, static_cast<size_t>(split - text));
    joined += inserted;
    joined += split;
    Result_String(result, joined);
}

// --------------------------------------------------------- case and filters

BUILTIN(Builtin_StringLower) {
    (void)argc;
    Result_NullText(result);
    if (args[0].kind != VALUE_STRING || !args[0].text) return;
    Result_String(result, Filter(args[0].text, [](uint16_t* code) {
                      // Only A to Z change; other characters, accented capitals included, pass
                      // through because the callback keeps everything.
                      if (*code >= 'A' && *code <= 'Z') *code = static_cast<uint16_t>(*code + ('a' - 'A'));
                      return true;
                  }));
}

BUILTIN(Builtin_StringUpper) {
    (void)argc;
    Result_NullText(result);
    if (args[0].kind != VALUE_STRING || !args[0].text) return;
    Result_String(result, Filter(args[0].text, [](uint16_t* code) {
                      if (*code >= 'a' && *code <= 'z') *code = static_cast<uint16_t>(*code - ('a' - 'A'));
                      return true;
                  }));
}

BUILTIN(Builtin_StringRepeat) {
    (void)argc;
    Result_NullText(result);
    const char* text = Arg_TextOrNull(args, 0);
    // An empty or missing source gives a string without text, while a count of zero or less gives
    // an empty text.
    if (!text || !text[0]) return;
    int32_t count = Arg_Round(args, 1);
    if (count <= 0) {
        Result_Text(result, "");
        return;
    }
    // Sized in 64 bits; a text beyond what one block can hold is refused
    // with a report instead of ending the game.
    uint64_t length = std::strlen(text);
    // Reaching the limit exactly is refused too, because the terminator needs one more byte.
    if (length * static_cast<uint64_t>(count) >= STRING_BLOCK_LIMIT) {
        Error_ShowReport("string_repeat : resulting string is too long", false);
        Result_Text(result, "");
        return;
    }
    // The block is requested raw; the copies and the terminator below fill every byte of it.
    char* block = static_cast<char*>(MEMORY_ALLOC_RAW(length * static_cast<uint64_t>(count) + 1));
    for (int32_t i = 0; i < count; i++) std::memcpy(block + length * static_cast<uint64_t>(i), text, length);
    block[length * static_cast<uint64_t>(count)] = '\0';
    // The result takes the block directly instead of a copy; Result_NullText has already cleared
    // the old text.
    result->text = block;
}

BUILTIN(Builtin_StringLetters) {
    (void)argc;
    Result_NullText(result);
    const char* text = Arg_TextOrNull(args, 0);
    if (!text || !text[0]) return;
    Result_String(result, Filter(text, [](uint16_t* code) { return IsLetter(*code); }));
}

BUILTIN(Builtin_StringDigits) {
    Result_NullText(result);
    // Only a null text is refused here, so an empty string gives an empty text, whereas
    // string_letters leaves the result without one.
    if (argc != 1 || args[0].kind != VALUE_STRING || !args[0].text) return;
    Result_String(result, Filter(args[0].text, [](uint16_t* code) { return IsDigit(*code); }));
}

BUILTIN(Builtin_StringLettersDigits) {
    (void)argc;
    Result_NullText(result);
    const char* text = Arg_TextOrNull(args, 0);
    if (!text || !text[0]) return;
    Result_String(result, Filter(text, [](uint16_t* code) { return IsLetter(*code) || IsDigit(*code); }));
}

// Shared by both replace built-ins, which differ only in the flag for one or all occurrences. The
// arguments are passed on even when null, so String_Replace has to deal with them.
void Replace(ScriptValue* result, const ScriptValue* args, bool all) {
    Result_NullText(result);
    String_Replace(&result->text, Arg_TextOrNull(args, 0), Arg_TextOrNull(args, 1), Arg_TextOrNull(args, 2), all);
}
BUILTIN(Builtin_StringReplace) {
    (void)argc;
    Replace(result, args, false);
}
BUILTIN(Builtin_StringReplaceAll) {
    (void)argc;
    Replace(result, args, true);
}

// Uses one count both for the Builtin_Padded wrapper and for the registered number, so the two
// cannot drift apart.
#define FIXED(name, function, count) {name, Builtin_Padded<function, count>, count}

const BuiltinRegistration STRING_BUILTINS[] = {
    FIXED("real", Builtin_Real, 1),
    FIXED("string", Builtin_String, 1),
    FIXED("string_format", Builtin_StringFormat, 3),
    FIXED("chr", Builtin_Chr, 1),
    FIXED("ansi_char", Builtin_AnsiChar, 1),
    FIXED("ord", Builtin_Ord, 1),
    FIXED("string_length", Builtin_StringLength, 1),
    FIXED("string_byte_length", Builtin_StringByteLength, 1),
    FIXED("string_pos", Builtin_StringPos, 2),
    FIXED("string_copy", Builtin_StringCopy, 3),
    FIXED("string_char_at", Builtin_StringCharAt, 2),
    FIXED("string_byte_at", Builtin_StringByteAt, 2),
    FIXED("string_set_byte_at", Builtin_StringSetByteAt, 3),
    FIXED("string_delete", Builtin_StringDelete, 3),
    FIXED("string_insert", Builtin_StringInsert, 3),
    FIXED("string_lower", Builtin_StringLower, 1),
    FIXED("string_upper", Builtin_StringUpper, 1),
    FIXED("string_repeat", Builtin_StringRepeat, 2),
    FIXED("string_letters", Builtin_StringLetters, 1),
    FIXED("string_digits", Builtin_StringDigits, 1),
    FIXED("string_lettersdigits", Builtin_StringLettersDigits, 1),
    FIXED("string_replace", Builtin_StringReplace, 3),
    FIXED("string_replace_all", Builtin_StringReplaceAll, 3),
    FIXED("string_count", Builtin_StringCount, 2),
};

}  // namespace

void MathString_RegisterBuiltins() {
    // The row count is computed from the table, so a new row needs no other change here.
    Builtin_RegisterAll(STRING_BUILTINS, static_cast<int>(sizeof STRING_BUILTINS / sizeof STRING_BUILTINS[0]));
}
