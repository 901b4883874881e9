// The date built-ins: creation in local time, validation, stepping in UTC,
// reading fields, spans, comparisons, texts and the designed ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <string>

#include "Files/Function/Function_Date.h"
#include "Files/Function/Function_Misc.h"
#include "tests/misc/BuiltinCall.h"

namespace {

// Checks the date built-ins by calling them by name and comparing the answers with values worked
// out by hand. A date is a double that counts days, with the time of day as its fraction. Creation
// and the field readers both work in local time, so a test that builds a date and reads it back
// needs no particular zone. Stepping works in UTC, so those tests make and read their moments with
// the fixture's timegm and gmtime_r helpers. Failed calculations are compared with FAILED, half a
// second before day 25569.
constexpr double FAILED = 25569.0 - 0.5 / 86400.0;
constexpr double HOUR = 1.0 / 24.0;

class DateBuiltins : public testing::Test {
protected:
    void SetUp() override {
        // The table is emptied first, so that the names come from this registration alone; the
        // date built-ins are part of the misc family.
        BuiltinFunction_Free();
        Misc_RegisterBuiltins();
    }
    void TearDown() override { BuiltinFunction_Free(); }

    static double Date(double y, double m, double d) { return CallReal("date_create_date", {Real(y), Real(m), Real(d)}); }
    static double Get(const char* field, double value) { return CallReal(field, {Real(value)}); }
    // A moment given in UTC.
    static double Utc(int year, int month, int day, int hour = 12) {
        // Zeroed, so minutes and seconds are 0. tm_year counts from 1900 and tm_mon from 0:
        // January 2013 is 113 and 0. timegm reads the fields as UTC, whereas mktime would take the
        // machine's zone.
        std::tm tm{};
        tm.tm_year = year - 1900;
        tm.tm_mon = month - 1;
        tm.tm_mday = day;
        tm.tm_hour = hour;
        return Date_FromSeconds(timegm(&tm));
    }
    static std::tm UtcFieldsOf(double value) {
        std::time_t t = Date_ToSeconds(value);
        std::tm tm{};
        gmtime_r(&t, &tm);
        return tm;
    }
};

TEST_F(DateBuiltins, CreationNormalisesFieldsInLocalTime) {
    // 2013 has no 29 February, so the surplus day carries over and the date becomes 1 March.
    double leap_less = Date(2013, 2, 29);
    EXPECT_EQ(Get("date_get_year", leap_less), 2013);
    EXPECT_EQ(Get("date_get_month", leap_less), 3);
    EXPECT_EQ(Get("date_get_day", leap_less), 1);
    EXPECT_EQ(Get("date_get_hour", leap_less), 0);

    // The year is rounded, the other fields of the datetime form truncated;
    // the date form rounds all three.
    double d = CallReal("date_create_datetime", {Real(2014.6), Real(2.9), Real(3), Real(4.9), Real(5), Real(6)});
    EXPECT_EQ(Get("date_get_year", d), 2015);
    EXPECT_EQ(Get("date_get_month", d), 2);
    EXPECT_EQ(Get("date_get_hour", d), 4);
    EXPECT_EQ(Get("date_get_second", d), 6);
    EXPECT_EQ(Get("date_get_month", Date(2014, 2.9, 1)), 3);

    EXPECT_EQ(Get("date_get_day_of_year", Date(2014, 1, 1)), 1);
    // Weeks are blocks of seven days from 1 January, counted from 0: 7 January still ends week 0
    // and 8 January opens week 1.
    EXPECT_EQ(Get("date_get_week", Date(2014, 1, 8)), 1);
    EXPECT_EQ(Get("date_get_week", Date(2014, 1, 7)), 0);
    EXPECT_EQ(Get("date_get_weekday", Date(2014, 1, 1)), 3);  // a Wednesday
    double noon = CallReal("date_create_datetime", {Real(2012), Real(3), Real(1), Real(12), Real(30), Real(15)});
    // 31 days of January, 29 of February and 1 of March make 61. The hour, minute and second
    // counts below start from the 60 full days before it: 60 * 24 + 12 = 1452 hours.
    EXPECT_EQ(Get("date_get_day_of_year", noon), 61);  // 2012 is a leap year
    EXPECT_EQ(Get("date_get_second_of_year", noon), 60 * 86400 + 12 * 3600 + 30 * 60 + 15);
    EXPECT_EQ(Get("date_get_hour_of_year", noon), 60 * 24 + 12);
    EXPECT_EQ(Get("date_get_minute_of_year", noon), (60 * 24 + 12) * 60 + 30);
    EXPECT_EQ(Get("date_days_in_month", noon), 31);
    EXPECT_EQ(Get("date_days_in_month", Date(2012, 2, 10)), 29);
    EXPECT_EQ(Get("date_days_in_year", noon), 366);
    EXPECT_EQ(Get("date_leap_year", Date(2100, 6, 1)), 0);
}

TEST_F(DateBuiltins, CreatedTimeIsTheFractionOfADay) {
    EXPECT_DOUBLE_EQ(CallReal("date_create_time", {Real(13), Real(30), Real(0)}), 13.5 / 24);
    EXPECT_DOUBLE_EQ(CallReal("date_time_of", {Real(CallReal("date_create_time", {Real(6), Real(0), Real(0)}))}), 0.25);
}

TEST_F(DateBuiltins, Validation) {
    struct Case {
        const char* builtin;
        std::vector<double> parts;
        double valid;
    };
    // 2000 is a leap year and 1900 is not, since a century must divide by 400. A fraction such as
    // 30.5 minutes is refused rather than rounded, and a time given with two parts instead of
    // three is invalid.
    const Case cases[] = {
        {"date_valid_date", {2013, 2, 29}, 0},          {"date_valid_date", {2000, 2, 29}, 1},
        {"date_valid_date", {1900, 2, 29}, 0},          {"date_valid_date", {2014, 13, 1}, 0},
        {"date_valid_date", {2014, 4, 31}, 0},          {"date_valid_time", {-1, 0, 0}, 0},
        {"date_valid_time", {23, 59, 59}, 1},           {"date_valid_time", {12, 30.5, 0}, 0},
        {"date_valid_time", {24, 0, 0}, 0},             {"date_valid_datetime", {2014, 1, 31, 23, 59, 59}, 1},
        {"date_valid_datetime", {2014, 1, 32, 0, 0, 0}, 0}, {"date_valid_time", {1, 2}, 0},
    };
    for (const Case& c : cases) {
        std::vector<ScriptValue> args;
        for (double p : c.parts) args.push_back(Real(p));
        EXPECT_EQ(CallReal(c.builtin, args), c.valid) << c.builtin << " " << c.parts[0];
    }
    EXPECT_EQ(CallReal("date_valid_time", {Text("12"), Real(0), Real(0)}), 0);
}

TEST_F(DateBuiltins, SteppingInUtc) {
    // 31 January plus one month is 31 February, which runs on past the month's end: to 3 March in
    // 2013 with its 28 days, to 2 March in 2012 with 29. In the same way 29 February 2012 plus a
    // year becomes 1 March 2013. tm_mon 2 is March.
    double d = Utc(2013, 1, 31);
    std::tm march = UtcFieldsOf(CallReal("date_inc_month", {Real(d), Real(1)}));
    EXPECT_EQ(march.tm_mon, 2);
    EXPECT_EQ(march.tm_mday, 3);
    EXPECT_EQ(UtcFieldsOf(CallReal("date_inc_month", {Real(Utc(2012, 1, 31)), Real(1)})).tm_mday, 2);
    EXPECT_EQ(UtcFieldsOf(CallReal("date_inc_year", {Real(Utc(2012, 2, 29)), Real(1)})).tm_mon, 2);

    // Hours are rounded (halves to even), days truncated.
    EXPECT_NEAR(CallReal("date_inc_hour", {Real(d), Real(2.5)}) - d, 2 * HOUR, 1e-9);
    EXPECT_NEAR(CallReal("date_inc_hour", {Real(d), Real(1.5)}) - d, 2 * HOUR, 1e-9);
    EXPECT_NEAR(CallReal("date_inc_day", {Real(d), Real(1.9)}) - d, 1, 1e-9);
    EXPECT_NEAR(CallReal("date_inc_week", {Real(d), Real(-1)}) - d, -7, 1e-9);
    EXPECT_NEAR(CallReal("date_inc_minute", {Real(d), Real(90)}) - d, 1.5 * HOUR, 1e-9);
    EXPECT_NEAR(CallReal("date_inc_second", {Real(d), Real(1)}) - d, 1.0 / 86400, 1e-9);
}

TEST_F(DateBuiltins, OutsideTheRangesEverythingFails) {
    EXPECT_EQ(CallText("date_datetime_string", {Real(25568)}), "invalid time");
    EXPECT_EQ(CallText("date_date_string", {Real(NAN)}), "invalid time");
    EXPECT_DOUBLE_EQ(Date(3002, 1, 1), FAILED);
    EXPECT_DOUBLE_EQ(CallReal("date_create_datetime", {Real(1800), Real(1), Real(1), Real(0), Real(0), Real(0)}), FAILED);
    EXPECT_DOUBLE_EQ(Date(2014, 1e12, 1), FAILED);  // no field overflows on the way
    EXPECT_DOUBLE_EQ(CallReal("date_inc_year", {Real(Utc(2999, 6, 1)), Real(5)}), FAILED);
    EXPECT_DOUBLE_EQ(CallReal("date_inc_day", {Real(Utc(2014, 6, 1)), Real(2e9)}), FAILED);
    EXPECT_DOUBLE_EQ(CallReal("date_inc_day", {Real(1e300), Real(1)}), FAILED);
    // The year of a value out of range is -1, while the yes-or-no questions answer 0.
    EXPECT_EQ(Get("date_get_year", 25568), -1);
    EXPECT_EQ(Get("date_leap_year", 25568), 0);
    EXPECT_EQ(Get("date_is_today", 25568), 0);
    // The failure value converts like any other (to the start of 1970 UTC),
    // not to a moment of the year 2040.
    EXPECT_LE(Get("date_get_year", FAILED), 1970);
}

TEST_F(DateBuiltins, TextsInTheDefaultLocaleForms) {
    double d = CallReal("date_create_datetime", {Real(2014), Real(3), Real(9), Real(14), Real(5), Real(7)});
    EXPECT_EQ(CallText("date_datetime_string", {Real(d)}), "03/09/14 14:05:07");
    EXPECT_EQ(CallText("date_date_string", {Real(d)}), "03/09/14");
    EXPECT_EQ(CallText("date_time_string", {Real(d)}), "14:05:07");
}

TEST_F(DateBuiltins, SpansAndComparisons) {
    // A year counts as 365.25 days, and the order of the two moments doesn't matter.
    EXPECT_DOUBLE_EQ(CallReal("date_year_span", {Real(40000), Real(40365.25)}), 1);
    EXPECT_DOUBLE_EQ(CallReal("date_year_span", {Real(40365.25), Real(40000)}), 1);
    EXPECT_DOUBLE_EQ(CallReal("date_hour_span", {Real(1), Real(1.5)}), 12);
    EXPECT_DOUBLE_EQ(CallReal("date_week_span", {Real(14), Real(0)}), 2);
    // The date comparison drops the fraction, so two times of day 41640 are equal; the time
    // comparison looks at the fraction alone, and 0.9 is later than 0.1.
    EXPECT_EQ(CallReal("date_compare_date", {Real(41640.9), Real(41640.1)}), 0);
    EXPECT_EQ(CallReal("date_compare_time", {Real(41640.9), Real(41640.1)}), 1);
    EXPECT_EQ(CallReal("date_compare_datetime", {Real(41640.1), Real(41640.9)}), -1);
    // NaN is neither equal to nor greater than anything, so the answer is -1 even for two of them.
    EXPECT_EQ(CallReal("date_compare_datetime", {Real(NAN), Real(NAN)}), -1);
    // A negative value is cut towards zero, leaving -1 for the date and a negative fraction for
    // the time.
    EXPECT_DOUBLE_EQ(CallReal("date_time_of", {Real(-1.25)}), -0.25);
    EXPECT_EQ(CallReal("date_date_of", {Real(-1.25)}), -1);
}

TEST_F(DateBuiltins, SecondsRoundTripAndTheClock) {
    for (int64_t t : {int64_t{9}, int64_t{86399}, int64_t{1400000000}, int64_t{32535244799}}) {
        EXPECT_EQ(Date_ToSeconds(Date_FromSeconds(t)), t) << t;
    }
    double before, now, date, time;
    // Read again until the clock stood still from the first call to the last, or a second passing
    // in between would make the comparisons below fail. All three built-ins answer the full
    // moment, not a part of it.
    do {
        before = CallReal("date_current_datetime", {});
        date = CallReal("date_current_date", {});
        time = CallReal("date_current_time", {});
        now = CallReal("date_current_datetime", {});
    } while (before != now);
    EXPECT_EQ(date, now);
    EXPECT_EQ(time, now);
    EXPECT_EQ(Get("date_is_today", now), 1);
    EXPECT_EQ(Get("date_is_today", now - 2), 0);
}

}  // namespace
