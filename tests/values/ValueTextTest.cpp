/*
 * Checks the text Value_AppendText produces for reals, strings, flagged values and arrays, and how
 * its buffer grows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ValueTestSupport.h"

TEST(ValueText, TextForms) {
    struct Case {
        double real;
        const char* text;
    };
    // Whole numbers within the int32 range print without decimals, and other finite numbers get
    // two. 2147483648 is one past the maximum, so it prints with ".00" although it is whole.
    const Case reals[] = {
        {3.0, "3"},          {2.5, "2.50"},
        {1.0 / 3.0, "0.33"}, {-7.0, "-7"},
        {1e10, "10000000000.00"},
        {-0.0, "0"},         {2147483647.0, "2147483647"},
        {-2147483648.0, "-2147483648"},
        {2147483648.0, "2147483648.00"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {0.005, "0.01"},
    };
    for (const Case& c : reals) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextOf(MakeReal(c.real)), c.text);
    }

    ScriptValue text = MakeString("abc");
    EXPECT_EQ(TextOf(text), "abc");
    Value_Free(&text);
    EXPECT_EQ(TextOf(text), "");  // a null text adds nothing

    ScriptValue flagged = MakeReal(3);
    flagged.kind = VALUE_FLAG_LIST;
    EXPECT_EQ(TextOf(flagged), "");  // flags set: no text form

    ScriptValue array{}, one = MakeReal(1), two = MakeReal(2), three = MakeReal(3);
    // Only the kind is set, so this is an array value with a null pointer, which still prints its
    // braces.
    array.kind = VALUE_ARRAY;
    EXPECT_EQ(TextOf(array), "{  }");
    Value_SetElement(&array, &one, 0);
    Value_SetElement(&array, &two, 1);
    // The stride as index means row 1, column 0, so the 3 follows the 2 of row 0 without a comma.
    Value_SetElement(&array, &three, ARRAY_ROW_STRIDE);
    EXPECT_EQ(TextOf(array), "{ 1,23 }");  // rows joined with nothing between them
    Value_Free(&array);
}

TEST(ValueText, GrowingTextDoublesOrTakesWhatItNeeds) {
    GrowingText text{nullptr, 0, 0};
    ScriptValue word = MakeString("abcdef");
    Value_AppendText(&text, &word);
    EXPECT_EQ(text.capacity, 8);  // 6 + 2 beats twice 0
    Value_AppendText(&text, &word);
    EXPECT_EQ(text.capacity, 16);  // twice 8 beats 12 + 2
    EXPECT_STREQ(text.base, "abcdefabcdef");
    // The buffer belongs to the caller, who frees base directly.
    Memory_Free(text.base);
    Value_Free(&word);
}
