// The text form of values and the string builder of compiled code.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files/Variable/Value.h"
#include "Platform/MemoryManager.h"

namespace {

// The length leaves out the terminator, hence the extra 1 in the test. With capacity 8, length 5
// and a piece of 4, 10 bytes are needed, and the larger of 11 and 16 is taken. The piece must not
// point into text->base, which growing may move. An empty piece changes nothing, so a null base
// stays null.
void AppendPiece(GrowingText* text, const char* piece, int32_t length) {
    if (length <= 0) return;
    if (text->capacity < text->length + 1 + length) {
        int32_t wanted = text->length + length + 2;
        int32_t doubled = text->capacity * 2;
        text->capacity = doubled > wanted ? doubled : wanted;
        MEMORY_REALLOC_PTR(&text->base, static_cast<size_t>(text->capacity));
    }
    std::memcpy(text->base + text->length, piece, static_cast<size_t>(length));
    text->length += length;
    text->base[text->length] = '\0';
}

void AppendPiece(GrowingText* text, const char* piece) {
    AppendPiece(text, piece, static_cast<int32_t>(std::strlen(piece)));
}

// A whole number that fits 32 bits prints as one; anything else with two
// decimals.
void AppendReal(GrowingText* text, double real) {
    char number[256];
    if (std::isnan(real)) {
        AppendPiece(text, "NaN");
        return;
    }
    if (real >= -2147483648.0 && real <= 2147483647.0) {
        // 2.5 rounds to 2, which differs, so it prints as 2.50, while 3.0 prints as 3. The range
        // test comes first because the rounded number is cast to int; it also sends infinities to
        // the last form.
        long rounded = std::lrint(real);
        if (static_cast<double>(rounded) == real) {
            std::snprintf(number, sizeof number, "%d", static_cast<int>(rounded));
            AppendPiece(text, number);
            return;
        }
    }
    std::snprintf(number, sizeof number, "%.2f", real);
    AppendPiece(text, number);
}

}  // namespace

void Value_AppendText(GrowingText* text, const ScriptValue* value) {
    switch (value->kind) {  // the whole kind word: flagged values have no text form
        case VALUE_REAL: AppendReal(text, value->real); break;
        case VALUE_STRING:
            if (value->text) AppendPiece(text, value->text);
            break;
        case VALUE_ARRAY: {
            AppendPiece(text, "{ ");
            if (const ScriptArray* array = value->array) {
                for (int32_t r = 0; r < array->rowCount; r++) {
                    const ScriptArrayRow& row = array->rows[r];
                    for (int32_t k = 0; k < row.length; k++) {
                        // Commas stand only between items of one row; the rows 1, 2 and 3 alone
                        // run together as "{ 1,23 }".
                        if (k > 0) AppendPiece(text, ",");
                        Value_AppendText(text, &row.items[k]);
                    }
                }
            }
            AppendPiece(text, " }");
            break;
        }
        default: break;
    }
}

char* StringBuilder_Alloc(int32_t size) { return static_cast<char*>(MEMORY_ALLOC_RAW(static_cast<size_t>(size))); }

void StringBuilder_Free(char* block) { Memory_Free(block); }

StringBuilder* StringBuilder_Append(StringBuilder* builder, const char* text) {
    if (!text) return builder;
    int32_t added = static_cast<int32_t>(std::strlen(text));
    // An empty builder has capacity 0 and so allocates on its first append: "abc" gets 4 * 3 / 2 =
    // 6 bytes. Adding 20 characters to that needs 24, more than the 9 that growing by half gives,
    // so 36 are taken.
    if (builder->capacity - 1 - builder->length < added + 1) {
        int32_t base = builder->capacity == 0 ? added + 1 : builder->capacity;
        int32_t capacity = base * 3 / 2;
        int32_t needed = builder->length + added + 1;
        if (capacity < needed) capacity = needed * 3 / 2;
        char* block = StringBuilder_Alloc(capacity);
        if (builder->text) std::memcpy(block, builder->text, static_cast<size_t>(builder->capacity));
        // The appended text must not point into the builder's own block, which is released here
        // before the text is copied.
        StringBuilder_Free(builder->text);
        builder->text = block;
        builder->capacity = capacity;
    }
    std::memcpy(builder->text + builder->length, text, static_cast<size_t>(added) + 1);
    builder->length += added;
    return builder;
}
