// The maths, random-number and type built-ins, and the registration of the
// whole maths module.
#include <cmath>
#include <vector>

#include "Files/Base/Error_Main.h"
#include "Files/Base/Random_Main.h"
#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Function/Function_String.h"
#include "Linux/SystemM.h"

namespace {

// The bodies below rely on the parameter names result, argc and args. The two instance parameters
// stay unnamed because none of these built-ins uses them. Most bodies index args without testing
// argc; the padding chosen in the table at the end makes that valid.
#define BUILTIN(name) void name(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args)
#define UNUSED_ARGUMENTS (void)argc, (void)args

// Reads the real field without testing the kind, and drops the digits a float cannot hold:
// 16777217 becomes 16777216.
float Single(const ScriptValue* args, int index) { return static_cast<float>(args[index].real); }

// A single-precision trigonometric result: 0 when the computed value lies
// below 1e-5 (tested before it is narrowed, so sin(0.00001) gives 0).
double SnapTrig(double computed) {
    // NaN fails this comparison, so it passes through as NaN instead of turning into 0.
    if (std::fabs(computed) < static_cast<double>(MATH_TRIG_SNAP)) return 0.0;
    return static_cast<float>(computed);
}

// ------------------------------------------------------------ value types

BUILTIN(Builtin_IsReal) {
    (void)argc;
    // The kind is compared whole, so a real that carries a map or list mark, as json_decode stores
    // for nested containers, does not count as a plain real here.
    Result_Real(result, args[0].kind == VALUE_REAL ? 1 : 0);
}
BUILTIN(Builtin_IsString) {
    (void)argc;
    Result_Real(result, args[0].kind == VALUE_STRING ? 1 : 0);
}
BUILTIN(Builtin_IsArray) {
    (void)argc;
    Result_Real(result, args[0].kind == VALUE_ARRAY ? 1 : 0);
}

BUILTIN(Builtin_ArrayLength1d) {
    (void)argc;
    const ScriptArray* array = Value_IsArray(&args[0]) ? args[0].array : nullptr;
    // The row count is tested before rows[0] is touched. An array without rows gives 0, as does a
    // value that is not an array.
    Result_Real(result, array && array->rowCount >= 1 ? array->rows[0].length : 0);
}

BUILTIN(Builtin_ArrayLength2d) {
    Result_Real(result, 0);
    // Builtin_Padded hands on the count the caller gave, so a call with one argument or with three
    // ends here with 0, even though args[1] could be read.
    if (argc != 2 || !Value_IsArray(&args[0]) || args[1].kind != VALUE_REAL) return;
    const ScriptArray* array = args[0].array;
    int32_t row = Arg_Trunc(args, 1);
    // Each row has its own length, so the row must be checked against rowCount first; a row equal
    // to rowCount is already outside and leaves the 0.
    if (array && row >= 0 && row < array->rowCount) Result_Real(result, array->rows[row].length);
}

BUILTIN(Builtin_ArrayHeight2d) {
    Result_Real(result, 0);
    if (argc != 1 || !Value_IsArray(&args[0]) || !args[0].array) return;
    Result_Real(result, args[0].array->rowCount);
}

// ---------------------------------------------------------- random numbers

BUILTIN(Builtin_Random) {
    (void)argc;
    Result_Real(result, Random_Real(args[0].real));
}

BUILTIN(Builtin_RandomRange) {
    (void)argc;
    Result_Real(result, Random_Range(args[0].real, args[1].real));
}

BUILTIN(Builtin_IRandom) {
    (void)argc;
    double x = args[0].real;
    // The step away from zero makes the limit itself count: 5 passes 6, 2.7 passes 3, 0 passes 1
    // and -3 passes -4. NaN takes the second branch, stays NaN and is passed as 0.
    int64_t n = Math_Trunc64(x >= 0 ? x + 1 : x - 1);
    Result_Real(result, static_cast<double>(Random_Int64(n)));
}

BUILTIN(Builtin_IRandomRange) {
    (void)argc;
    double a = args[0].real, b = args[1].real;
    // Sorting the ends lets the caller give them in either order and keeps the difference below
    // from being negative.
    double low = a < b ? a : b;  // a tie takes b as the lower end
    double high = a < b ? b : a;
    // The number of whole values with both ends included: 3 and 7 give 7 - 3 + 1 = 5. Fractions
    // are cut only after the sum, so 1.5 and 4.2 give 3.7 and then 3, counted from a low end of 1.
    int64_t n = Math_Trunc64(high - low + 1);
    // Summed as doubles: exact for every range a game can use, and free of
    // integer overflow at the ends of the 64-bit range.
    Result_Real(result, static_cast<double>(Math_Trunc64(low)) + static_cast<double>(Random_Int64(n)));
}

BUILTIN(Builtin_RandomSetSeed) {
    (void)argc;
    // Going through a signed 64-bit number keeps the conversion defined for negative reals; then
    // the low 32 bits remain. A seed of -1 becomes 4294967295 and 4294967296 becomes 0.
    Random_SetSeed(static_cast<uint32_t>(static_cast<uint64_t>(Math_Trunc64(args[0].real))));
    Result_Real(result, 0);
}

BUILTIN(Builtin_RandomGetSeed) {
    UNUSED_ARGUMENTS;
    Result_Real(result, Random_GetSeed());
}

BUILTIN(Builtin_Randomize) {
    UNUSED_ARGUMENTS;
    // The clock counts microseconds, so the time since it was started plus
    // the counter value at its start is the counter's present value.
    uint32_t seed = Random_SetSeed(Random_SeedFromClock(static_cast<uint64_t>(System_ClockMicros())));
    // The seed is reported as a signed number, so values from 2147483648 up come back negative:
    // 4294967295 is returned as -1.
    Result_Real(result, static_cast<int32_t>(seed));
}

// ------------------------------------------------- rounding and arithmetic

BUILTIN(Builtin_Abs) {
    (void)argc;
    // Computed in single precision, so even a positive argument can change: abs(16777217) gives
    // 16777216.
    Result_Real(result, static_cast<float>(std::fabs(Single(args, 0))));
}
BUILTIN(Builtin_Round) {
    (void)argc;
    Result_Real(result, Arg_Round(args, 0));
}
BUILTIN(Builtin_Floor) {
    (void)argc;
    Result_Real(result, Arg_Saturate(std::floor(args[0].real)));
}
BUILTIN(Builtin_Ceil) {
    (void)argc;
    Result_Real(result, Arg_Saturate(std::ceil(args[0].real)));
}
BUILTIN(Builtin_Sign) {
    (void)argc;
    Result_Real(result, Math_Sign(args[0].real));
}
BUILTIN(Builtin_Frac) {
    (void)argc;
    double whole;
    // The fraction keeps the sign of the argument: -2.75 gives -0.75. The whole part is needed
    // only as a place for modf to write to.
    Result_Real(result, std::modf(args[0].real, &whole));
}
BUILTIN(Builtin_Sqrt) {
    (void)argc;
    double x = args[0].real;
    Result_Real(result, 0);
    // Written as a negated test so that NaN is reported too. The 0 set above is then the result.
    if (!(x >= 0)) {
        Error_ShowReport("Cannot apply sqrt to negative number.", false);
        return;
    }
    Result_Real(result, std::sqrt(x));
}
BUILTIN(Builtin_Sqr) {
    (void)argc;
    Result_Real(result, args[0].real * args[0].real);
}
BUILTIN(Builtin_Exp) {
    (void)argc;
    Result_Real(result, std::exp(args[0].real));
}
BUILTIN(Builtin_Ln) {
    (void)argc;
    // Unlike sqrt, the logarithms test nothing: 0 gives minus infinity and a negative number gives
    // NaN.
    Result_Real(result, std::log(args[0].real));
}
BUILTIN(Builtin_Log2) {
    (void)argc;
    Result_Real(result, std::log(args[0].real) / std::log(2.0));
}
BUILTIN(Builtin_Log10) {
    (void)argc;
    Result_Real(result, std::log10(args[0].real));
}
BUILTIN(Builtin_LogN) {
    (void)argc;
    // The base comes first: logn(2, 8) divides ln 8 by ln 2, about 3. A base of 1 divides by zero
    // and yields an infinity or NaN.
    Result_Real(result, std::log(args[1].real) / std::log(args[0].real));
}
BUILTIN(Builtin_Power) {
    (void)argc;
    // Follows std::pow, so a negative base with a fractional exponent gives NaN.
    Result_Real(result, std::pow(args[0].real, args[1].real));
}

// ------------------------------------------------------------ trigonometry

BUILTIN(Builtin_Sin) {
    (void)argc;
    // Narrowing pi moves it slightly, so its sine comes out near -0.00000009; SnapTrig turns that
    // into an exact 0.
    Result_Real(result, SnapTrig(std::sin(static_cast<double>(Single(args, 0)))));
}
BUILTIN(Builtin_Cos) {
    (void)argc;
    Result_Real(result, SnapTrig(std::cos(static_cast<double>(Single(args, 0)))));
}
BUILTIN(Builtin_Tan) {
    (void)argc;
    // No argument is refused. Half of pi, once narrowed, lies just past the pole and gives about
    // -22.9 million.
    Result_Real(result, SnapTrig(std::tan(static_cast<double>(Single(args, 0)))));
}

// Shared by arcsin and arccos. The caller has already narrowed x, so 1.00000001 arrives as 1 and
// passes the range test. NaN passes as well, since both comparisons are false, and comes out as
// NaN.
void InverseTrig(ScriptValue* result, float x, double (*function)(double), const char* error) {
    Result_Real(result, 0);
    if (x < -1 || x > 1) {
        Error_ShowReport(error, false);
        return;
    }
    Result_Real(result, SnapTrig(function(static_cast<double>(x))));
}
BUILTIN(Builtin_ArcSin) {
    (void)argc;
    // The lambda selects the double overload of std::asin and, having no captures, converts to the
    // plain function pointer that InverseTrig takes.
    InverseTrig(result, Single(args, 0), [](double x) { return std::asin(x); }, "Error in function arcsin().");
}
BUILTIN(Builtin_ArcCos) {
    (void)argc;
    InverseTrig(result, Single(args, 0), [](double x) { return std::acos(x); }, "Error in function arccos().");
}
BUILTIN(Builtin_ArcTan) {
    (void)argc;
    Result_Real(result, SnapTrig(std::atan(static_cast<double>(Single(args, 0)))));
}
BUILTIN(Builtin_ArcTan2) {
    (void)argc;
    // The vertical part comes first, as in std::atan2: arctan2(1, 0) is about 1.5708.
    Result_Real(result, SnapTrig(std::atan2(static_cast<double>(Single(args, 0)), static_cast<double>(Single(args, 1)))));
}
BUILTIN(Builtin_DegToRad) {
    (void)argc;
    Result_Real(result, Math_DegToRad(args[0].real));
}
BUILTIN(Builtin_RadToDeg) {
    (void)argc;
    // Runs in double with the same rounded pi as Math_DegToRad, so the two conversions undo each
    // other up to rounding.
    Result_Real(result, args[0].real * 180 / MATH_PI_SINGLE);
}

// ------------------------------------------------- minimum, maximum, mean

// A copy of the first smallest (or largest) argument; every argument must be
// a plain real.
void Extreme(ScriptValue* result, int argc, const ScriptValue* args, bool largest, const char* error) {
    Result_Real(result, 0);
    if (argc <= 0) return;
    for (int i = 0; i < argc; i++) {
        // All kinds are checked before any comparison, so one string, array or marked real
        // anywhere makes the whole call return 0.
        if (args[i].kind != VALUE_REAL) {
            Error_ShowReport(error, false);
            return;
        }
    }
    int best = 0;
    for (int i = 1; i < argc; i++) {
        // The strict comparison keeps the earlier of two equal values. A NaN in first place is
        // never replaced, and a later NaN is never chosen.
        if (largest ? args[i].real > args[best].real : args[i].real < args[best].real) best = i;
    }
    Value_Copy(result, &args[best]);
}
// Also registered as min3. A padded call still passes its own count, so min3(5, 7) compares two
// values and gives 5, not the 0 of the padding.
BUILTIN(Builtin_Min) { Extreme(result, argc, args, false, "Error min(): illegal argument; strings not permitted"); }
BUILTIN(Builtin_Max) { Extreme(result, argc, args, true, "Error max(): illegal argument; strings not permitted"); }

BUILTIN(Builtin_Mean) {
    Result_Real(result, 0);
    if (argc <= 0) return;
    double sum = 0;
    // Kinds are not checked here, unlike in min and max; whatever the real field holds is added.
    for (int i = 0; i < argc; i++) sum += args[i].real;
    Result_Real(result, sum / argc);
}

BUILTIN(Builtin_Median) {
    std::vector<double> values(static_cast<size_t>(argc > 0 ? argc : 0));
    for (int i = 0; i < argc; i++) values[static_cast<size_t>(i)] = args[i].real;
    // With no arguments the vector is empty, and Math_Median returns 0 before reading it. For 4,
    // 1, 3, 2 the picks run 1, 2, 3, 4 and element 2 gives 3.
    Result_Real(result, Math_Median(values.data(), argc));
}

BUILTIN(Builtin_Choose) {
    Result_Real(result, 0);
    if (argc <= 0) return;
    uint32_t drawn = static_cast<uint32_t>(Random_Int(argc));
    // Narrowed to single precision, a draw near the count may round up to it.
    double narrowed = std::floor(static_cast<float>(drawn));
    int index = narrowed >= argc ? argc - 1 : static_cast<int>(narrowed);
    // Copied as a whole value, not as a real, because the arguments may be of any kind.
    Value_Copy(result, &args[index]);
}

BUILTIN(Builtin_Clamp) {
    Result_Real(result, 0);
    if (argc <= 0) return;
    double x = args[0].real;
    // Testing the count keeps a missing bound from acting as the padded 0: clamp(-4) stays -4. The
    // upper bound is applied last and wins when the bounds cross: clamp(5, 10, 1) rises to 10,
    // then drops to 1.
    if (argc > 1 && x < args[1].real) x = args[1].real;
    if (argc > 2 && x > args[2].real) x = args[2].real;
    Result_Real(result, x);
}

BUILTIN(Builtin_Lerp) {
    Result_Real(result, 0);
    if (argc != 3) return;
    double a = args[0].real, b = args[1].real, t = args[2].real;
    // The factor is not limited to 0 to 1, so lerp(10, 20, 1.5) runs on to 25.
    Result_Real(result, a + (b - a) * t);
}

// ------------------------------------------ distances, directions, vectors

BUILTIN(Builtin_PointDistance) {
    (void)argc;
    // The coordinates are narrowed first, but the differences and squares run in double; only the
    // final root is narrowed again. From (0, 0) to (3, 4) the root of 25 gives 5.
    double dx = static_cast<double>(Single(args, 2)) - Single(args, 0);
    double dy = static_cast<double>(Single(args, 3)) - Single(args, 1);
    Result_Real(result, static_cast<float>(std::sqrt(dx * dx + dy * dy)));
}
BUILTIN(Builtin_PointDistance3d) {
    (void)argc;
    // The first point fills arguments 0 to 2 and the second 3 to 5, so matching coordinates lie
    // three apart.
    double dx = static_cast<double>(Single(args, 3)) - Single(args, 0);
    double dy = static_cast<double>(Single(args, 4)) - Single(args, 1);
    double dz = static_cast<double>(Single(args, 5)) - Single(args, 2);
    Result_Real(result, static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz)));
}
BUILTIN(Builtin_PointDirection) {
    (void)argc;
    Result_Real(result, Math_PointDirection(Single(args, 0), Single(args, 1), Single(args, 2), Single(args, 3)));
}
BUILTIN(Builtin_LengthDirX) {
    (void)argc;
    // The result is snapped near whole numbers: length 100 at 90 degrees computes about -0.000004
    // and becomes zero.
    Result_Real(result, Math_LengthDirX(Single(args, 0), Single(args, 1)));
}
BUILTIN(Builtin_LengthDirY) {
    (void)argc;
    // Screen y grows downwards, so the sine is negated: length 10 at 90 degrees gives -10.
    Result_Real(result, Math_LengthDirY(Single(args, 0), Single(args, 1)));
}
BUILTIN(Builtin_DotProduct) {
    (void)argc;
    // Stays in double throughout, unlike the distances and the normalised forms: (1, 2) and (3, 4)
    // give 3 + 8 = 11.
    Result_Real(result, args[0].real * args[2].real + args[1].real * args[3].real);
}
BUILTIN(Builtin_DotProduct3d) {
    (void)argc;
    Result_Real(result, args[0].real * args[3].real + args[1].real * args[4].real + args[2].real * args[5].real);
}

// The dot product over the product of the lengths; the components and the
// lengths are single precision. A zero vector gives NaN or an infinity.
double NormalisedDot(const float* a, const float* b, int dimensions) {
    double dot = 0, square_a = 0, square_b = 0;
    for (int i = 0; i < dimensions; i++) {
        dot += static_cast<double>(a[i]) * b[i];
        square_a += static_cast<double>(a[i]) * a[i];
        square_b += static_cast<double>(b[i]) * b[i];
    }
    float length_a = static_cast<float>(std::sqrt(square_a));
    float length_b = static_cast<float>(std::sqrt(square_b));
    // For (3, 4) and (4, 3) the dot product is 24 and both lengths are 5, giving 0.96. The
    // quotient itself is not narrowed.
    return dot / (static_cast<double>(length_a) * length_b);
}
BUILTIN(Builtin_DotProductNormalised) {
    (void)argc;
    float a[2] = {Single(args, 0), Single(args, 1)}, b[2] = {Single(args, 2), Single(args, 3)};
    Result_Real(result, NormalisedDot(a, b, 2));
}
BUILTIN(Builtin_DotProduct3dNormalised) {
    (void)argc;
    float a[3] = {Single(args, 0), Single(args, 1), Single(args, 2)};
    float b[3] = {Single(args, 3), Single(args, 4), Single(args, 5)};
    Result_Real(result, NormalisedDot(a, b, 3));
}

BUILTIN(Builtin_MathSetEpsilon) {
    Result_Real(result, 0);
    if (argc != 1 || args[0].kind != VALUE_REAL) return;
    double e = args[0].real;
    // 0 is accepted and 1 is not. NaN fails the test and is reported like any value out of range,
    // leaving the old epsilon in place.
    if (e >= 0 && e < 1) {
        // Shared state: the new value stays in force after this call, until something sets it
        // again.
        Value_Epsilon = e;
    } else {
        Error_ShowReport("math_set_epsilon :: value should be between 0 and 1", true);
    }
}

// One count serves both the padding and the registration, so they cannot disagree. It must cover
// the highest argument index the body reads without a test.
#define FIXED(name, function, count) {name, Builtin_Padded<function, count>, count}
// Registered without the wrapper, whose padding array would need a size of at least one.
#define NONE(name, function) {name, function, 0}
// No padding takes place, so a body registered only this way must test argc before it reads an
// argument.
#define ANY(name, function) {name, function, BUILTIN_ANY_ARGUMENTS}

const BuiltinRegistration MATH_BUILTINS[] = {
    FIXED("is_real", Builtin_IsReal, 1),
    FIXED("is_string", Builtin_IsString, 1),
    FIXED("is_array", Builtin_IsArray, 1),
    FIXED("array_length_1d", Builtin_ArrayLength1d, 1),
    FIXED("array_length_2d", Builtin_ArrayLength2d, 2),
    FIXED("array_height_2d", Builtin_ArrayHeight2d, 1),
    FIXED("random", Builtin_Random, 1),
    FIXED("random_range", Builtin_RandomRange, 2),
    FIXED("irandom", Builtin_IRandom, 1),
    FIXED("irandom_range", Builtin_IRandomRange, 2),
    FIXED("random_set_seed", Builtin_RandomSetSeed, 1),
    NONE("random_get_seed", Builtin_RandomGetSeed),
    NONE("randomize", Builtin_Randomize),
    FIXED("abs", Builtin_Abs, 1),
    FIXED("round", Builtin_Round, 1),
    FIXED("floor", Builtin_Floor, 1),
    FIXED("ceil", Builtin_Ceil, 1),
    FIXED("sign", Builtin_Sign, 1),
    FIXED("frac", Builtin_Frac, 1),
    FIXED("sqrt", Builtin_Sqrt, 1),
    FIXED("sqr", Builtin_Sqr, 1),
    FIXED("exp", Builtin_Exp, 1),
    FIXED("ln", Builtin_Ln, 1),
    FIXED("log2", Builtin_Log2, 1),
    FIXED("log10", Builtin_Log10, 1),
    FIXED("logn", Builtin_LogN, 2),
    FIXED("power", Builtin_Power, 2),
    FIXED("sin", Builtin_Sin, 1),
    FIXED("cos", Builtin_Cos, 1),
    FIXED("tan", Builtin_Tan, 1),
    FIXED("arcsin", Builtin_ArcSin, 1),
    FIXED("arccos", Builtin_ArcCos, 1),
    FIXED("arctan", Builtin_ArcTan, 1),
    FIXED("arctan2", Builtin_ArcTan2, 2),
    FIXED("degtorad", Builtin_DegToRad, 1),
    FIXED("radtodeg", Builtin_RadToDeg, 1),
    ANY("min", Builtin_Min),
    ANY("max", Builtin_Max),
    FIXED("min3", Builtin_Min, 3),
    FIXED("max3", Builtin_Max, 3),
    ANY("mean", Builtin_Mean),
    ANY("median", Builtin_Median),
    ANY("choose", Builtin_Choose),
    FIXED("clamp", Builtin_Clamp, 3),
    FIXED("lerp", Builtin_Lerp, 3),
    FIXED("point_distance", Builtin_PointDistance, 4),
    FIXED("point_distance_3d", Builtin_PointDistance3d, 6),
    FIXED("point_direction", Builtin_PointDirection, 4),
    FIXED("lengthdir_x", Builtin_LengthDirX, 2),
    FIXED("lengthdir_y", Builtin_LengthDirY, 2),
    FIXED("dot_product", Builtin_DotProduct, 4),
    FIXED("dot_product_3d", Builtin_DotProduct3d, 6),
    FIXED("dot_product_normalised", Builtin_DotProductNormalised, 4),
    FIXED("dot_product_3d_normalised", Builtin_DotProduct3dNormalised, 6),
    FIXED("math_set_epsilon", Builtin_MathSetEpsilon, 1),
};

}  // namespace

void Math_RegisterBuiltins() {
    // The count is taken from the table itself, so a new row needs no other change here.
    Builtin_RegisterAll(MATH_BUILTINS, static_cast<int>(sizeof MATH_BUILTINS / sizeof MATH_BUILTINS[0]));
    MathString_RegisterBuiltins();
}
