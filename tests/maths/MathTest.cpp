/*
 * Calls built-ins by name through the function table and compares their results, error reports and
 * effect on global state with fixed values. Tables of name, arguments and expected real go to one
 * helper, which compares them exactly. BuiltinTest registers the table afresh and resets the error
 * state, room request and epsilon around each test, so what one test changes does not reach the
 * next. Where a C++ function such as Math_Cos is called directly beside its built-in, the two can
 * differ in precision, and both results are pinned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BuiltinCall.h"
#include "Files/Function/Function_Table.h"

namespace {

// Held converts from a double or a text, so one braced row can mix both kinds. Copying a row
// copies its values through Value_Copy, and each copy frees its own.
struct Case {
    const char* name;
    std::vector<Held> arguments;
    double expected;
};

class Maths : public BuiltinTest {
protected:
    // Each result must equal the expected real exactly, down to its sign.
    void ExpectAll(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            // The trace label carries the first argument alone, so rows that differ in later
            // arguments share a label.
            SCOPED_TRACE(std::string(c.name) + "(" +
                         (c.arguments.empty() ? "" : std::to_string(c.arguments[0].Real())) + ")");
            double got = Real(c.name, c.arguments);
            EXPECT_EQ(got, c.expected);
            // Negative and positive zero compare equal, so EXPECT_EQ alone would accept either.
            // Rows that expect -0.0, such as lengthdir_y of (10, 0), depend on this check.
            EXPECT_EQ(std::signbit(got), std::signbit(c.expected)) << got;
        }
    }
};

// Usable as an argument but not as an expected result: NaN is unequal to itself, so ExpectAll
// would fail on it.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// A built-in's id is its place in the table, so an entry inserted or moved here shifts the ids
// after it. A count of -1 marks the ones called with a varying number of arguments, such as
// median, used below with none to five.
TEST_F(Maths, EveryBuiltinIsRegisteredInOrderWithItsCount) {
    struct Entry {
        const char* name;
        int count;
    };
    const Entry expected[] = {
        {"is_real", 1}, {"is_string", 1}, {"is_array", 1}, {"array_length_1d", 1}, {"array_length_2d", 2},
        {"array_height_2d", 1}, {"random", 1}, {"random_range", 2}, {"irandom", 1}, {"irandom_range", 2},
        {"random_set_seed", 1}, {"random_get_seed", 0}, {"randomize", 0}, {"abs", 1}, {"round", 1},
        {"floor", 1}, {"ceil", 1}, {"sign", 1}, {"frac", 1}, {"sqrt", 1}, {"sqr", 1}, {"exp", 1}, {"ln", 1},
        {"log2", 1}, {"log10", 1}, {"logn", 2}, {"power", 2}, {"sin", 1}, {"cos", 1}, {"tan", 1},
        {"arcsin", 1}, {"arccos", 1}, {"arctan", 1}, {"arctan2", 2}, {"degtorad", 1}, {"radtodeg", 1},
        {"min", -1}, {"max", -1}, {"min3", 3}, {"max3", 3}, {"mean", -1}, {"median", -1}, {"choose", -1},
        {"clamp", 3}, {"lerp", 3}, {"point_distance", 4}, {"point_distance_3d", 6}, {"point_direction", 4},
        {"lengthdir_x", 2}, {"lengthdir_y", 2}, {"dot_product", 4}, {"dot_product_3d", 6},
        {"dot_product_normalised", 4}, {"dot_product_3d_normalised", 6}, {"math_set_epsilon", 1},
        {"real", 1}, {"string", 1}, {"string_format", 3}, {"chr", 1}, {"ansi_char", 1}, {"ord", 1},
        {"string_length", 1}, {"string_byte_length", 1}, {"string_pos", 2}, {"string_copy", 3},
        {"string_char_at", 2}, {"string_byte_at", 2}, {"string_set_byte_at", 3}, {"string_delete", 3},
        {"string_insert", 3}, {"string_lower", 1}, {"string_upper", 1}, {"string_repeat", 2},
        {"string_letters", 1}, {"string_digits", 1}, {"string_lettersdigits", 1}, {"string_replace", 3},
        {"string_replace_all", 3}, {"string_count", 2},
    };
    constexpr int COUNT = sizeof expected / sizeof expected[0];
    // Must be raised together with the list when a built-in is added, which guards against a row
    // dropped by accident.
    static_assert(COUNT == 79);
    // An assertion that ends the test, because the loop reads entries by id and a shorter table
    // would have none for the last ones.
    ASSERT_EQ(BuiltinFunction_Count(), COUNT);
    for (int i = 0; i < COUNT; i++) {
        const BuiltinFunctionEntry* entry = BuiltinFunction_Get(i);
        EXPECT_STREQ(entry->name, expected[i].name) << "id " << i;
        EXPECT_EQ(entry->argumentCount, expected[i].count) << expected[i].name;
    }
}

TEST_F(Maths, RoundingAndArithmetic) {
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Results of round and floor
    // stop at the ends of the 32-bit range, so 1e12 gives 2147483647. ceil of -0.5 must be
    // positive zero, since the sign is compared too. The built-in abs passes through single
    // precision, which turns 0.1 into 0.10000000149011612. Degrees and radians are converted with
    // pi rounded to single precision, so a more exact pi would fail here.
    ExpectAll({
                  {"round", {2.5}, 2}, {"round", {3.5}, 4}, {"round", {-2.5}, -2}, {"round", {-2.6}, -3},
                  {"round", {1e12}, 2147483647}, {"round", {NOT_A_NUMBER}, 0},
                  {"floor", {-0.5}, -1}, {"floor", {2.9}, 2}, {"floor", {-1e12}, -2147483648.0},
                  {"ceil", {0.2}, 1}, {"ceil", {-0.5}, 0}, {"ceil", {3.0}, 3},
                  {"frac", {-1.25}, -0.25}, {"frac", {3.75}, 0.75}, {"frac", {2.0}, 0},
                  {"abs", {0.1}, 0.10000000149011612}, {"abs", {-3.0}, 3}, {"abs", {-0.0}, 0},
                  {"sign", {-2.0}, -1}, {"sign", {0.0}, 0}, {"sign", {7.0}, 1}, {"sign", {NOT_A_NUMBER}, -1},
                  {"sqr", {-3.0}, 9}, {"sqrt", {16.0}, 4}, {"exp", {0.0}, 1}, {"ln", {1.0}, 0},
                  {"log2", {8.0}, std::log(8.0) / std::log(2.0)}, {"log10", {1000.0}, 3},
                  {"logn", {2.0, 8.0}, std::log(8.0) / std::log(2.0)}, {"power", {2.0, 10.0}, 1024},
                  {"degtorad", {90.0}, 90 * 3.1415927410125732 / 180},
                  {"radtodeg", {1.0}, 1 * 180 / 3.1415927410125732},
              });
    // The base comes first: 2 to the power 3 is 8. With the arguments swapped the result would be
    // a third.
    EXPECT_NEAR(Real("logn", {2.0, 8.0}), 3, 1e-15);
    // Unlike the built-in, the C++ function keeps double precision.
    EXPECT_EQ(Math_Abs(0.1), 0.1);
    EXPECT_EQ(Math_Sign(NOT_A_NUMBER), -1);
    // The remainder takes the sign of the dividend: -7 is -2 * 3 - 1, so the result is -1 and not
    // 2.
    EXPECT_EQ(Math_Mod(-7, 3), -1);
}

TEST_F(Maths, ErrorsReportAndGiveZero) {
    struct ErrorCase {
        const char* name;
        std::vector<Held> arguments;
        const char* message;
    };
    // NaN has to be refused like a negative number, which a plain "less than zero" test would let
    // through. The min and max rows put the text last and first, so its position must not matter.
    const ErrorCase cases[] = {
        {"sqrt", {-1.0}, "Cannot apply sqrt to negative number."},
        {"sqrt", {NOT_A_NUMBER}, "Cannot apply sqrt to negative number."},
        {"arcsin", {1.5}, "Error in function arcsin()."},
        {"arccos", {-1.01}, "Error in function arccos()."},
        {"min", {Held(3.0), Held("a")}, "Error min(): illegal argument; strings not permitted"},
        {"max", {Held("a"), Held(3.0)}, "Error max(): illegal argument; strings not permitted"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        Held result = Call(c.name, c.arguments);
        EXPECT_FALSE(result.IsString());
        EXPECT_EQ(result.Real(), 0);
        // Kept in a variable because TakeError also clears the report; a second call would return
        // an empty text.
        std::string report = TakeError();
        EXPECT_NE(report.find(c.message), std::string::npos) << report;
        EXPECT_EQ(report.find("FATAL"), std::string::npos) << "reported without abort";
    }
}

TEST_F(Maths, TrigonometryIsSinglePrecisionAndSnapsTinyResults) {
    const float one = 1.0f;
    // The argument is narrowed to float, the function is worked out in double and its result
    // narrowed again. Results close to zero become exactly 0: sin of 0.00001 is snapped, while sin
    // of 0.00002 is kept. That also makes sin(pi) and cos(pi / 2) zero, though the rounded
    // arguments miss the true angles slightly. arctan2 takes y before x.
    ExpectAll({
                  {"sin", {3.141592653589793}, 0}, {"sin", {0.00001}, 0}, {"sin", {0.00002}, double(float(std::sin(double(0.00002f))))},
                  {"sin", {1.0}, double(float(std::sin(double(one))))},
                  {"cos", {1.5707963267948966}, 0}, {"cos", {0.1}, double(float(std::cos(double(0.1f))))},
                  {"tan", {0.5}, double(float(std::tan(double(0.5f))))},
                  {"arcsin", {1.0}, double(float(std::asin(1.0)))}, {"arcsin", {0.000001}, 0},
                  {"arccos", {0.5}, double(float(std::acos(0.5)))}, {"arccos", {1.0}, 0},
                  {"arctan", {1.0}, double(float(std::atan(1.0)))},
                  {"arctan2", {1.0, -1.0}, double(float(std::atan2(1.0, -1.0)))},
                  {"arctan2", {0.0, 5.0}, 0},
              });
    EXPECT_EQ(Math_Cos(1.5707963267948966), 0);
    // Math_Cos snaps near zero as the built-in does, but otherwise returns the double result
    // without narrowing it.
    EXPECT_EQ(Math_Cos(0.5), std::cos(0.5));
    EXPECT_EQ(Math_DegToRad(90), 90 * 3.1415927410125732 / 180);
}

TEST_F(Maths, MinimumMaximumMeanMedianClampLerp) {
    // median sorts and takes the upper of two middle values, with no averaging: 5, 1, 3, 2 sorts
    // to 1, 2, 3, 5 and gives 3. With clamp's bounds reversed, as in (5, 10, 0), the upper bound
    // decides and gives 0. lerp does not limit its amount: from 10 to 0 by 2 gives -10. With its
    // amount missing lerp gives 0, although an amount of zero would give the first value, 1.
    ExpectAll({
                  {"min", {}, 0}, {"max", {}, 0}, {"min", {4.0, -2.0, 7.0}, -2}, {"max", {4.0, -2.0, 7.0}, 7},
                  {"min3", {3.0, 1.0, 2.0}, 1}, {"max3", {3.0, 1.0, 2.0}, 3},
                  {"mean", {}, 0}, {"mean", {1.0, 2.0, 6.0}, 3},
                  {"median", {}, 0}, {"median", {5.0, 1.0, 3.0, 2.0}, 3}, {"median", {1.0, 2.0}, 2},
                  {"median", {9.0}, 9}, {"median", {2.0, -1.0, 2.0, 8.0, -4.0}, 2},
                  {"clamp", {5.0, 10.0, 0.0}, 0}, {"clamp", {5.0, 0.0, 10.0}, 5}, {"clamp", {-5.0, 0.0, 10.0}, 0},
                  {"clamp", {15.0, 0.0, 10.0}, 10}, {"clamp", {}, 0},
                  {"lerp", {0.0, 10.0, 0.25}, 2.5}, {"lerp", {10.0, 0.0, 2.0}, -10}, {"lerp", {1.0, 2.0}, 0},
              });
    // Of equal values the first wins: the result is a copy of that argument.
    EXPECT_EQ(Real("max", {2.0, 2.0}), 2);
    // Values beyond the 32-bit range keep their rank in the median.
    EXPECT_EQ(Real("median", {3e9, 5e9, 4e9}), 4e9);
    // 3e9 is above 2147483647. Ranked by a wrapped 32-bit number it would sort below 1, and the
    // median would be 1.
    EXPECT_EQ(Real("median", {1.0, 3e9}), 3e9);
}

TEST_F(Maths, DirectionsDistancesAndVectorParts) {
    // y grows downwards, so the point (0, -1) lies at 90 degrees and (0, 1) at 270, and
    // lengthdir_y is the negated sine. point_distance narrows its coordinates to float before
    // subtracting, hence 1.1f in the expected value.
    ExpectAll({
                  {"point_direction", {0.0, 0.0, 1.0, 0.0}, -0.0}, {"point_direction", {0.0, 0.0, 0.0, -1.0}, 90},
                  {"point_direction", {0.0, 0.0, -1.0, 0.0}, 180}, {"point_direction", {0.0, 0.0, 0.0, 1.0}, 270},
                  {"point_direction", {0.0, 0.0, 0.0, 0.0}, 0}, {"point_direction", {0.0, 0.0, 1.0, -1.0}, 45},
                  {"point_direction", {0.0, 0.0, 1.0, 1.0}, 315},
                  {"lengthdir_x", {10.0, 90.0}, -0.0}, {"lengthdir_y", {10.0, 90.0}, -10},
                  {"lengthdir_x", {10.0, 0.0}, 10}, {"lengthdir_y", {10.0, 0.0}, -0.0},
                  {"lengthdir_x", {10.0, 180.0}, -10}, {"lengthdir_y", {3.0, 270.0}, 3},
                  {"point_distance", {0.0, 0.0, 3.0, 4.0}, 5}, {"point_distance", {1.0, 1.0, 1.1, 1.0}, double(float(double(1.1f) - 1.0))},
                  {"point_distance_3d", {0.0, 0.0, 0.0, 2.0, 3.0, 6.0}, 7},
                  {"dot_product", {1.0, 2.0, 3.0, 4.0}, 11}, {"dot_product_3d", {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}, 32},
                  {"dot_product_normalised", {2.0, 0.0, 0.0, 3.0}, 0}, {"dot_product_normalised", {2.0, 0.0, 5.0, 0.0}, 1},
                  {"dot_product_3d_normalised", {0.0, 0.0, 2.0, 0.0, 0.0, -4.0}, -1},
              });
    // lengthdir snaps a value just beyond a whole number, not one just short of it.
    EXPECT_EQ(Math_LengthDirX(5.00001f, 0), 5.0f);
    // 4.99999f must come back unchanged, where rounding to the nearest whole number would give 5.
    EXPECT_EQ(Math_LengthDirX(4.99999f, 0), 4.99999f);
    EXPECT_EQ(Math_LengthDirY(-5.00001f, 90), 5.0f);
    // The angle in radians and the cosine are each narrowed to float before the multiplication;
    // another order could change the last bit.
    EXPECT_EQ(Math_LengthDirX(10, 60), float(std::cos(double(float(60 * 3.1415927410125732 / 180)))) * 10.0f);
    EXPECT_EQ(Math_PointDirection(0, 0, 1, -1), 45.0f);
    // A vector without length makes the division 0 / 0. NaN cannot be a row of ExpectAll, so it is
    // tested by itself.
    EXPECT_TRUE(std::isnan(Real("dot_product_normalised", {0.0, 0.0, 1.0, 1.0})));
}

TEST_F(Maths, ValueTypesAndArraySizes) {
    Held array = ArrayOf({{1, 2, 3}, {4}});
    Held flagged(5.0);
    // The number 5 stays in place and just the kind changes, which shows that is_real goes by
    // kind.
    flagged.value.kind = VALUE_FLAG_LIST;
    // The array has rows of three items and one. The row index is truncated, so 0.9 reads row 0
    // and gives 3. Negative, past-the-end and text indexes give 0, and so does a missing index,
    // which is not taken as row 0.
    ExpectAll({
                  {"is_real", {1.0}, 1}, {"is_real", {"a"}, 0}, {"is_real", {flagged}, 0}, {"is_real", {array}, 0},
                  {"is_string", {"a"}, 1}, {"is_string", {NullText()}, 1}, {"is_string", {2.0}, 0},
                  {"is_array", {array}, 1}, {"is_array", {2.0}, 0},
                  {"array_length_1d", {array}, 3}, {"array_length_1d", {4.0}, 0}, {"array_length_1d", {ArrayOf({})}, 0},
                  {"array_length_2d", {array, 1.0}, 1}, {"array_length_2d", {array, 2.0}, 0},
                  {"array_length_2d", {array, 0.9}, 3}, {"array_length_2d", {array, -1.0}, 0},
                  {"array_length_2d", {array, 3.0}, 0}, {"array_length_2d", {array, "1"}, 0},
                  {"array_length_2d", {array}, 0},
                  {"array_height_2d", {array}, 2}, {"array_height_2d", {7.0}, 0},
              });
}

TEST_F(Maths, EpsilonAcceptsZeroToJustBelowOne) {
    Call("math_set_epsilon", {0.5});
    EXPECT_EQ(Value_Epsilon, 0.5);
    Call("math_set_epsilon", {0.0});
    EXPECT_EQ(Value_Epsilon, 0.0);
    EXPECT_EQ(TakeError(), "");
    Call("math_set_epsilon", {"0.1"});  // not a real: ignored
    EXPECT_EQ(Value_Epsilon, 0.0);
    // 1 is the first value refused at the top; the epsilon must keep the 0 set before.
    Held result = Call("math_set_epsilon", {1.0});
    EXPECT_EQ(result.Real(), 0);
    EXPECT_EQ(Value_Epsilon, 0.0);
    EXPECT_TRUE(Error_Aborting) << "reported with abort";
    // Has to come before Reported, which goes through TakeError and puts the request back to none.
    EXPECT_EQ(Run_RoomRequest, ROOM_REQUEST_ABORT);
    EXPECT_TRUE(Reported("math_set_epsilon :: value should be between 0 and 1"));
    Call("math_set_epsilon", {-0.1});
    EXPECT_TRUE(Reported("FATAL"));
}

TEST_F(Maths, MissingArgumentsReadAsZero) {
    // Game code may call a built-in of a fixed count with fewer arguments.
    EXPECT_EQ(Real("sin"), 0);
    // Only x1 is given, so the distance runs from (3, 0) to (0, 0).
    EXPECT_EQ(Real("point_distance", {3.0}), 3);
    EXPECT_EQ(Real("point_distance_3d", {3.0}), 3);
    EXPECT_EQ(Real("dot_product_3d", {2.0}), 0);
    // The missing upper bound does not cap the result: 5 is raised to the lower bound 7, while an
    // explicit upper bound of 0 would give 0.
    EXPECT_EQ(Real("clamp", {5.0, 7.0}), 7);
}
