/*
 * Converts between day-count reals and calendar fields, and puts the script functions that create,
 * check, step, read, compare and print dates into one table. Reading runs from ValueToSeconds
 * through LocalFields to ReadField or the text builder. Building fills a Fields record, which
 * FieldsToSeconds turns into seconds and Date_FromSeconds into a real. Stepping leaves through
 * UtcFields and returns through the same FieldsToSeconds in UTC mode. Failure travels as
 * FAILED_SECONDS and is converted like any other count, so creating and stepping still return a
 * real. Local results depend on the time zone of the process.
 */
#include "Files/Function/Function_Date.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <initializer_list>

#include "Files/Function/Function_Args.h"
#include "Files/Function/Function_MathArgs.h"
#include "Files/Function/Function_Table.h"

namespace {

constexpr double DAY_SECONDS = 86400.0;
constexpr double UNIX_EPOCH_DAYS = 25569.0;
// 1 January 3001 07:59:59 UTC, the last second of the local range.
constexpr int64_t LOCAL_RANGE_END = 32535244799LL;
// The UTC range is wider than the local one at both ends, so a step may start slightly outside the
// local range. Its result must still land inside, as FieldsToSeconds checks.
constexpr int64_t UTC_RANGE_START = -12 * 3600;
constexpr int64_t UTC_RANGE_END = LOCAL_RANGE_END + 13 * 3600;
// Year fields (from 1900) that the reverse conversions accept.
constexpr int64_t FIELD_YEAR_FIRST = 69;
constexpr int64_t FIELD_YEAR_LAST = 1101;
// The local range starts at 0, so -1 cannot be mistaken for a successful conversion.
constexpr int64_t FAILED_SECONDS = -1;

const int32_t MONTH_DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// By these rules 2024 and 2000 are leap years and 1900 is not. Year 0 counts as one too, which
// matters because ValidDate accepts it.
bool IsLeapYear(int64_t year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
// month0 must be 0 to 11, as it indexes the table unchecked; ValidDate tests the month before
// calling.
int32_t MonthLength(int64_t year, int32_t month0) {
    return month0 == 1 && IsLeapYear(year) ? 29 : MONTH_DAYS[month0];
}

// Fails only for NaN and infinities, which have no whole-second value; range checks are left to
// LocalFields and UtcFields. For example, 25570.5 is 1.5 days after the epoch and gives 129600.
bool ValueToSeconds(double value, int64_t* seconds) {
    if (!std::isfinite(value)) return false;
    *seconds = Math_Trunc64((value - UNIX_EPOCH_DAYS) * DAY_SECONDS);
    return true;
}

bool LocalFields(int64_t seconds, std::tm* fields) {
    if (seconds < 0 || seconds > LOCAL_RANGE_END) return false;
    auto t = static_cast<std::time_t>(seconds);
    return localtime_r(&t, fields) != nullptr;
}

bool UtcFields(int64_t seconds, std::tm* fields) {
    if (seconds < UTC_RANGE_START || seconds > UTC_RANGE_END) return false;
    auto t = static_cast<std::time_t>(seconds);
    return gmtime_r(&t, fields) != nullptr;
}

// The && order matters: seconds is used only after ValueToSeconds has set it.
bool ValueToLocalFields(double value, std::tm* fields) {
    int64_t seconds = 0;
    return ValueToSeconds(value, &seconds) && LocalFields(seconds, fields);
}

// Calendar fields as 64-bit numbers, so no sum overflows before the range
// checks; the month is normalised into the year here.
struct Fields {
    int64_t year;  // from 1900
    int64_t month;  // from 0, any value
    int64_t day, hour, minute, second;
};

// About 1.1e12. Even a day count this large times 86400 is near 9.5e16, far below the 64-bit
// limit, so the sum in FieldsToSeconds cannot overflow.
constexpr int64_t FIELD_LIMIT = 1LL << 40;

// Back to seconds through local (mktime) or UTC (timegm) fields; -1 outside
// the local range.
int64_t FieldsToSeconds(Fields f, bool local) {
    // Division rounding down, so negative months borrow from the year. Month 25 carries 2 years
    // and leaves 1; month -1 borrows one year and leaves 11, December. Plain division would give 0
    // for -1 and leave a negative month.
    int64_t year = f.year + (f.month >= 0 ? f.month / 12 : -((11 - f.month) / 12));
    int64_t month = f.month - (year - f.year) * 12;
    // Checked after the carry, so a large month can bring an early year into range. 1969 is let
    // through because local time west of Greenwich is still in that year at second 0: at UTC-5 it
    // is 19:00 on 31 December.
    if (year < FIELD_YEAR_FIRST || year > FIELD_YEAR_LAST) return FAILED_SECONDS;
    for (int64_t part : {f.day, f.hour, f.minute, f.second}) {
        if (part < -FIELD_LIMIT || part > FIELD_LIMIT) return FAILED_SECONDS;
    }
    // The day and the time of day are carried in 64 bits into whole days
    // and a wall-clock time, so the C library sees fields an int holds and
    // applies daylight saving to the date they name.
    int64_t extra = (f.day - 1) * 86400 + f.hour * 3600 + f.minute * 60 + f.second;
    // Rounds down as well, so rest stays within 0 to 86399. With extra -1, days is -1 and rest
    // 86399, which is 23:59:59 on the day before.
    int64_t days = extra >= 0 ? extra / 86400 : -((86399 - extra) / 86400);
    int64_t rest = extra - days * 86400;
    // The accepted years span about 377000 days, so this bound drops no result that could pass the
    // final check, and it keeps tm_mday well inside an int.
    if (days > 400000 || days < -400000) return FAILED_SECONDS;
    std::tm tm{};
    tm.tm_year = static_cast<int>(year);
    tm.tm_mon = static_cast<int>(month);
    // Counted from the first of the month and allowed to run past its end or below 1; mktime and
    // timegm move it into the right month. One month after 31 January 2023 is thus 31 February,
    // which becomes 3 March.
    tm.tm_mday = static_cast<int>(1 + days);
    tm.tm_hour = static_cast<int>(rest / 3600);
    tm.tm_min = static_cast<int>(rest % 3600 / 60);
    tm.tm_sec = static_cast<int>(rest % 60);
    // Lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    std::time_t t = local ? std::mktime(&tm) : timegm(&tm);
    if (t == static_cast<std::time_t>(-1)) return FAILED_SECONDS;
    auto seconds = static_cast<int64_t>(t);
    // A year inside the limits can still miss the range, such as mid 1969 or late 3001, so the
    // final count is tested too.
    return seconds < 0 || seconds > LOCAL_RANGE_END ? FAILED_SECONDS : seconds;
}

int64_t ClockSeconds() {
    auto now = static_cast<int64_t>(std::time(nullptr));
    return now > LOCAL_RANGE_END ? FAILED_SECONDS : now;
}

double Real(const ScriptValue* args, int i) { return Arg_Real(args, i); }

// ---- The clock and creation --------------------------------------------------------

void Now(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue*) {
    Result_Real(result, Date_FromSeconds(ClockSeconds()));
}

void CreateDateTime(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    int64_t year = Arg_Round(args, 0);
    // Year 1900 is itself below the accepted range, so the conversion still fails unless a large
    // month carries it to 1969 or later.
    if (year < 1900) year = 1900;
    // The year is rounded but the other parts are truncated, so day 2.7 means 2 here, while
    // CreateDate rounds it to 3. Scripts count months from 1 and Fields from 0.
    Fields f{year - 1900, int64_t{Arg_Trunc(args, 1)} - 1, Arg_Trunc(args, 2), Arg_Trunc(args, 3),
             Arg_Trunc(args, 4), Arg_Trunc(args, 5)};
    Result_Real(result, Date_FromSeconds(FieldsToSeconds(f, true)));
}

void CreateDate(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    // The time is local midnight. Widening to 64 bits before subtracting keeps extreme 32-bit
    // arguments from overflowing.
    Fields f{int64_t{Arg_Round(args, 0)} - 1900, int64_t{Arg_Round(args, 1)} - 1, Arg_Round(args, 2), 0, 0, 0};
    Result_Real(result, Date_FromSeconds(FieldsToSeconds(f, true)));
}

// The time of day as a fraction of a day after 30 December 1899.
void CreateTime(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    // Plain arithmetic with no time zone or range check, so 6:30:00 gives 23400 / 86400, about
    // 0.2708, and hour 25 gives more than one day. The double casts keep the products from
    // overflowing an int.
    double seconds = double(Arg_Round(args, 0)) * 3600 + double(Arg_Round(args, 1)) * 60 + Arg_Round(args, 2);
    Result_Real(result, seconds / DAY_SECONDS);
}

// ---- Validation ---------------------------------------------------------------------

// Every argument a plain real holding a whole 32-bit number.
bool WholeReals(int argc, const ScriptValue* args, int64_t* parts) {
    for (int i = 0; i < argc; i++) {
        if (args[i].kind != VALUE_REAL) return false;
        double v = args[i].real;
        // Written as a negated range test so that NaN, which fails each comparison, is refused.
        // The range is tested before the cast, which would be undefined for larger numbers.
        if (!(v >= -2147483648.0 && v <= 2147483647.0) || v != std::trunc(v)) return false;
        parts[i] = static_cast<int64_t>(v);
    }
    return true;
}

// The month is tested before MonthLength uses it as an index. This checks the calendar only: year
// 5000 passes, though FieldsToSeconds would not accept it.
bool ValidDate(const int64_t* p) {
    return p[0] >= 0 && p[1] >= 1 && p[1] <= 12 && p[2] >= 1 && p[2] <= MonthLength(p[0], int32_t(p[1] - 1));
}
// Taken as unsigned 32-bit numbers, so a negative part is too large.
bool ValidTime(const int64_t* p) {
    return static_cast<uint32_t>(p[0]) <= 23 && static_cast<uint32_t>(p[1]) <= 59 && static_cast<uint32_t>(p[2]) <= 59;
}

void ValidDateTime(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    int64_t p[6];
    // argc is compared first so that WholeReals never reads past the arguments given, and p is
    // read only once WholeReals has filled it.
    Result_Real(result, argc == 6 && WholeReals(6, args, p) && ValidDate(p) && ValidTime(p + 3) ? 1 : 0);
}
void ValidDateOnly(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    int64_t p[3];
    Result_Real(result, argc == 3 && WholeReals(3, args, p) && ValidDate(p) ? 1 : 0);
}
void ValidTimeOnly(ScriptValue* result, CObjectInstance*, CObjectInstance*, int argc, ScriptValue* args) {
    int64_t p[3];
    Result_Real(result, argc == 3 && WholeReals(3, args, p) && ValidTime(p) ? 1 : 0);
}

// ---- Stepping (in UTC) --------------------------------------------------------------

enum Unit { UNIT_YEAR, UNIT_MONTH, UNIT_WEEK, UNIT_DAY, UNIT_HOUR, UNIT_MINUTE, UNIT_SECOND };

template <Unit U>
void Increment(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    // Only days are truncated, the other units are rounded: 1.7 days steps by 1, while 1.7 hours
    // steps by 2.
    int64_t amount = U == UNIT_DAY ? Arg_Trunc(args, 1) : Arg_Round(args, 1);
    int64_t seconds = 0;
    std::tm tm{};
    // Stays the failure value when the start is not finite or lies outside the UTC range.
    int64_t stepped = FAILED_SECONDS;
    if (ValueToSeconds(Real(args, 0), &seconds) && UtcFields(seconds, &tm)) {
        Fields f{tm.tm_year, tm.tm_mon, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
        switch (U) {
            // The day is not clamped to the new month: 29 February 2024 plus one year becomes 1
            // March 2025.
            case UNIT_YEAR: f.year += amount; break;
            case UNIT_MONTH: f.month += amount; break;
            case UNIT_WEEK: f.day += 7 * amount; break;
            case UNIT_DAY: f.day += amount; break;
            case UNIT_HOUR: f.hour += amount; break;
            case UNIT_MINUTE: f.minute += amount; break;
            case UNIT_SECOND: f.second += amount; break;
        }
        // Going back in UTC means no daylight saving shift, so a one-day step is exactly 86400
        // seconds.
        stepped = FieldsToSeconds(f, false);
    }
    Result_Real(result, Date_FromSeconds(stepped));
}

// ---- Reading fields (local time) ----------------------------------------------------

int64_t DaysBeforeMonth(int64_t year, int32_t month0) {
    int64_t days = 0;
    for (int32_t m = 0; m < month0 && m < 12; m++) days += MonthLength(year, m);
    return days;
}

// Counts from the wall-clock fields, so a daylight saving change earlier in the year adds or
// removes no hour. 2 January 01:00:05 gives 86400 + 3600 + 5 = 90005.
int64_t SecondsOfYear(const std::tm& tm) {
    int64_t year = int64_t{tm.tm_year} + 1900;
    return tm.tm_sec + 60 * tm.tm_min + 3600 * tm.tm_hour + 86400 * (DaysBeforeMonth(year, tm.tm_mon) + tm.tm_mday - 1);
}

enum Field {
    FIELD_YEAR, FIELD_MONTH, FIELD_WEEK, FIELD_DAY, FIELD_HOUR, FIELD_MINUTE, FIELD_SECOND, FIELD_WEEKDAY,
    FIELD_DAY_OF_YEAR, FIELD_HOUR_OF_YEAR, FIELD_MINUTE_OF_YEAR, FIELD_SECOND_OF_YEAR, FIELD_DAYS_IN_MONTH,
    FIELD_DAYS_IN_YEAR, FIELD_LEAP_YEAR,
};

double ReadField(const std::tm& tm, Field field) {
    int64_t year = int64_t{tm.tm_year} + 1900;
    switch (field) {
        case FIELD_YEAR: return double(year);
        case FIELD_MONTH: return tm.tm_mon + 1;
        // Weeks are blocks of seven days from 1 January, starting at 0, whatever the weekday: 7
        // January is in week 0 and 8 January in week 1.
        case FIELD_WEEK: return tm.tm_yday / 7;
        case FIELD_DAY: return tm.tm_mday;
        case FIELD_HOUR: return tm.tm_hour;
        case FIELD_MINUTE: return tm.tm_min;
        case FIELD_SECOND: return tm.tm_sec;
        // Runs from 0 for Sunday to 6 for Saturday, as the C library defines it.
        case FIELD_WEEKDAY: return tm.tm_wday;
        // Starts at 1, unlike the hour, minute and second of the year, which start at 0. 1 March
        // of a leap year is 31 + 29 + 1 = 61.
        case FIELD_DAY_OF_YEAR: return double(DaysBeforeMonth(year, tm.tm_mon) + tm.tm_mday);
        case FIELD_HOUR_OF_YEAR: return double(SecondsOfYear(tm) / 3600);
        case FIELD_MINUTE_OF_YEAR: return double(SecondsOfYear(tm) / 60);
        case FIELD_SECOND_OF_YEAR: return double(SecondsOfYear(tm));
        case FIELD_DAYS_IN_MONTH: return MonthLength(year, tm.tm_mon);
        case FIELD_DAYS_IN_YEAR: return IsLeapYear(year) ? 366 : 365;
        case FIELD_LEAP_YEAR: return IsLeapYear(year) ? 1 : 0;
    }
    return -1;
}

template <Field F>
void Get(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    std::tm tm{};
    if (!ValueToLocalFields(Real(args, 0), &tm)) {
        Result_Real(result, F == FIELD_LEAP_YEAR ? 0 : -1);
        return;
    }
    Result_Real(result, ReadField(tm, F));
}

void IsToday(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    std::tm tm{}, now{};
    // Both sides are read in local time, so the day changes at local midnight. A clock outside the
    // range also gives 0.
    bool same = ValueToLocalFields(Real(args, 0), &tm) && LocalFields(ClockSeconds(), &now) &&
                tm.tm_year == now.tm_year && tm.tm_mon == now.tm_mon && tm.tm_yday == now.tm_yday;
    Result_Real(result, same ? 1 : 0);
}

// ---- Spans and comparisons ----------------------------------------------------------

template <const double* Factor>
void Span(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    // The absolute difference makes the argument order irrelevant. The factor is a template
    // argument passed by address, so one body serves all the units.
    Result_Real(result, std::fabs(Real(args, 0) - Real(args, 1)) * *Factor);
}
// Spans are fractions based on a fixed unit length, not calendar counts: 365 days gives about
// 0.9993 years.
constexpr double YEAR_FACTOR = 0.0027378507871321013;
constexpr double MONTH_FACTOR = 0.03285420944558522;
constexpr double WEEK_FACTOR = 0.14285714285714285;
constexpr double DAY_FACTOR = 1;
constexpr double HOUR_FACTOR = 24;
constexpr double MINUTE_FACTOR = 1440;
constexpr double SECOND_FACTOR = 86400;

double Compare(double a, double b) { return a == b ? 0 : a > b ? 1 : -1; }
// Truncates toward zero, so a negative value keeps its sign: -1.25 gives -0.25.
double FractionOf(double d) { return d - std::trunc(d); }

void CompareDateTime(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Result_Real(result, Compare(Real(args, 0), Real(args, 1)));
}
void CompareDate(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    // Compares whole day numbers, which change at UTC midnight, so two times on one local day can
    // still compare as different.
    Result_Real(result, Compare(Arg_Trunc(args, 0), Arg_Trunc(args, 1)));
}
void CompareTime(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Result_Real(result, Compare(FractionOf(Real(args, 0)), FractionOf(Real(args, 1))));
}
void DateOf(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Result_Real(result, Arg_Trunc(args, 0));
}
void TimeOf(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    Result_Real(result, FractionOf(Real(args, 0)));
}

// ---- Texts --------------------------------------------------------------------------

enum TextForm { TEXT_DATETIME, TEXT_DATE, TEXT_TIME };

template <TextForm Form>
void Text(ScriptValue* result, CObjectInstance*, CObjectInstance*, int, ScriptValue* args) {
    std::tm tm{};
    if (!ValueToLocalFields(Real(args, 0), &tm)) {
        Result_Text(result, "invalid time");
        return;
    }
    char date[32], time[32], text[80];
    // tm_year counts from 1900, so 2024 is 124 and prints as 24. The local range keeps it
    // positive, so the remainder is never negative.
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", tm.tm_mon + 1, tm.tm_mday, tm.tm_year % 100);
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    // text is filled for this form only; the choice below must not pick it for the other two.
    if (Form == TEXT_DATETIME) std::snprintf(text, sizeof text, "%s %s", date, time);
    Result_Text(result, Form == TEXT_DATETIME ? text : Form == TEXT_DATE ? date : time);
}

// Functions entered through this macro ignore argc and read up to count arguments. The date_valid_
// functions are entered directly because they test the real argc themselves.
#define FIXED(name, function, count) {name, Builtin_Padded<function, count>, count}

// The three date_current_ names share Now, so each returns the full date and time.
const BuiltinRegistration DATE_BUILTINS[] = {
    {"date_current_datetime", Now, 0},
    {"date_current_date", Now, 0},
    {"date_current_time", Now, 0},
    FIXED("date_create_datetime", CreateDateTime, 6),
    FIXED("date_create_date", CreateDate, 3),
    FIXED("date_create_time", CreateTime, 3),
    {"date_valid_datetime", ValidDateTime, 6},
    {"date_valid_date", ValidDateOnly, 3},
    {"date_valid_time", ValidTimeOnly, 3},
    FIXED("date_inc_year", Increment<UNIT_YEAR>, 2),
    FIXED("date_inc_month", Increment<UNIT_MONTH>, 2),
    FIXED("date_inc_week", Increment<UNIT_WEEK>, 2),
    FIXED("date_inc_day", Increment<UNIT_DAY>, 2),
    FIXED("date_inc_hour", Increment<UNIT_HOUR>, 2),
    FIXED("date_inc_minute", Increment<UNIT_MINUTE>, 2),
    FIXED("date_inc_second", Increment<UNIT_SECOND>, 2),
    FIXED("date_get_year", Get<FIELD_YEAR>, 1),
    FIXED("date_get_month", Get<FIELD_MONTH>, 1),
    FIXED("date_get_week", Get<FIELD_WEEK>, 1),
    FIXED("date_get_day", Get<FIELD_DAY>, 1),
    FIXED("date_get_hour", Get<FIELD_HOUR>, 1),
    FIXED("date_get_minute", Get<FIELD_MINUTE>, 1),
    FIXED("date_get_second", Get<FIELD_SECOND>, 1),
    FIXED("date_get_weekday", Get<FIELD_WEEKDAY>, 1),
    FIXED("date_get_day_of_year", Get<FIELD_DAY_OF_YEAR>, 1),
    FIXED("date_get_hour_of_year", Get<FIELD_HOUR_OF_YEAR>, 1),
    FIXED("date_get_minute_of_year", Get<FIELD_MINUTE_OF_YEAR>, 1),
    FIXED("date_get_second_of_year", Get<FIELD_SECOND_OF_YEAR>, 1),
    FIXED("date_year_span", Span<&YEAR_FACTOR>, 2),
    FIXED("date_month_span", Span<&MONTH_FACTOR>, 2),
    FIXED("date_week_span", Span<&WEEK_FACTOR>, 2),
    FIXED("date_day_span", Span<&DAY_FACTOR>, 2),
    FIXED("date_hour_span", Span<&HOUR_FACTOR>, 2),
    FIXED("date_minute_span", Span<&MINUTE_FACTOR>, 2),
    FIXED("date_second_span", Span<&SECOND_FACTOR>, 2),
    FIXED("date_compare_datetime", CompareDateTime, 2),
    FIXED("date_compare_date", CompareDate, 2),
    FIXED("date_compare_time", CompareTime, 2),
    FIXED("date_date_of", DateOf, 1),
    FIXED("date_time_of", TimeOf, 1),
    FIXED("date_datetime_string", Text<TEXT_DATETIME>, 1),
    FIXED("date_date_string", Text<TEXT_DATE>, 1),
    FIXED("date_time_string", Text<TEXT_TIME>, 1),
    FIXED("date_days_in_month", Get<FIELD_DAYS_IN_MONTH>, 1),
    FIXED("date_days_in_year", Get<FIELD_DAYS_IN_YEAR>, 1),
    FIXED("date_leap_year", Get<FIELD_LEAP_YEAR>, 1),
    FIXED("date_is_today", IsToday, 1),
};

#undef FIXED

}  // namespace

// The half second puts the value mid-second, so a tiny rounding error in the division cannot drop
// it to the second before when truncated. Second 0 becomes about 25569.0000058.
double Date_FromSeconds(int64_t seconds) { return (double(seconds) + 0.5) / DAY_SECONDS + UNIX_EPOCH_DAYS; }

// A value that is not finite gives 0, the same as 1 January 1970, and no range is applied to the
// others.
int64_t Date_ToSeconds(double value) {
    int64_t seconds = 0;
    return ValueToSeconds(value, &seconds) ? seconds : 0;
}

void Date_RegisterBuiltins() {
    Builtin_RegisterAll(DATE_BUILTINS, static_cast<int>(sizeof DATE_BUILTINS / sizeof DATE_BUILTINS[0]));
}
