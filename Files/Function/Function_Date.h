// The date and time built-ins. A date-time is a real: days since
// 30 December 1899 00:00 UTC, the fraction the part of the day (25569 is
// 1 January 1970). Calendar fields are built and read in local time and
// stepped in UTC, through the C library's 64-bit time conversions with the
// designed ranges enforced here:
// - seconds to local fields from 0 (1 January 1970 00:00:00 UTC) to
//   1 January 3001 07:59:59 UTC; to UTC fields from 12 hours before that
//   start to 13 hours after that end;
// - fields back to seconds only inside the local range (a year outside
//   1969 .. 3001 after the month is normalised fails at once).
// A failed creation or step gives the value of -1 seconds
// (25568.99999421296...); a failed text is "invalid time". The field
// built-ins answer -1 (date_leap_year and date_is_today 0) for a date-time
// outside the local range. Texts use the default-locale forms, built here:
// "%x" MM/DD/YY, "%X" HH:MM:SS, "%c" both with a blank between.
#pragma once

#include <cstdint>

// The value of a count of seconds since 1970 (half a second added, so the
// value converts back to the same second), and back (truncated).
double Date_FromSeconds(int64_t seconds);
int64_t Date_ToSeconds(double value);

// Registers date_current_datetime ... date_is_today (47 names) in their
// order; the misc family calls it last.
void Date_RegisterBuiltins();
