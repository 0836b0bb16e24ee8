/*
 * Checks how DateTime writes and reads ISO text, compares values and takes the current time.
 * Expected values are compared as text through toIso, so most parsing checks also rely on the
 * writer tested first. Two tests change state of the whole process, the TZ variable and the clock,
 * and put it back before they end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "../posix_environment.h"
#include "model/date_time.h"

namespace arvelo {
namespace {

// The fraction has three digits when the microseconds are a multiple of 1000, and six otherwise:
// 123000 gives .123, but 7 gives .000007.
TEST(DateTime, IsoTextShowsMicrosecondsOnlyWhenSet) {
    EXPECT_EQ(DateTime::fromParts(2025, 3, 14, 18, 5, 9, 123000).toIso(), "2025-03-14T18:05:09.123");
    EXPECT_EQ(DateTime::fromParts(2025, 3, 14, 18, 5, 9, 123456).toIso(), "2025-03-14T18:05:09.123456");
    EXPECT_EQ(DateTime::fromParts(2025, 3, 14, 18, 5, 9, 7).toIso(), "2025-03-14T18:05:09.000007");
    EXPECT_EQ(DateTime::fromParts(1, 1, 1).toIso(), "0001-01-01T00:00:00.000");
    EXPECT_EQ(DateTime::fromParts(2024, 2, 29, 23, 59, 59, 999999).toIso(), "2024-02-29T23:59:59.999999");
    // Years of other than four digits, reached only by arithmetic, as printf's %04d writes them.
    constexpr std::int64_t day = 86'400'000'000;
    EXPECT_EQ(DateTime::fromParts(9999, 12, 31, 3, 4, 5).plusMicroseconds(day).toIso(), "10000-01-01T03:04:05.000");
    EXPECT_EQ(DateTime::fromParts(1, 1, 1).plusMicroseconds(-1).toIso(), "0000-12-31T23:59:59.999999");
    // Year 0 is a leap year of 366 days, so going back 367 days from 1 January of year 1 lands on
    // 31 December of year -1. The minus sign counts towards the width of four, hence "-001".
    EXPECT_EQ(DateTime::fromParts(1, 1, 1).plusMicroseconds(-367 * day + 500).toIso(), "-001-12-31T00:00:00.000500");
}

// A seventh decimal is cut off, not rounded: .1234567 gives .123456. Short fractions count from
// the left, so .5 is 500 milliseconds, and missing time parts are zero.
TEST(DateTime, ParsesTheFormsItWritesAndCommonIsoForms) {
    const struct {
        const char* text;
        const char* iso;
    } cases[] = {
        {"2025-03-14T18:05:09.123", "2025-03-14T18:05:09.123"},
        {"2025-03-14T18:05:09.123456", "2025-03-14T18:05:09.123456"},
        {"2025-03-14T18:05:09.1234567", "2025-03-14T18:05:09.123456"},
        {"2025-03-14T18:05:09", "2025-03-14T18:05:09.000"},
        {"2025-03-14 18:05", "2025-03-14T18:05:00.000"},
        {"2025-03-14", "2025-03-14T00:00:00.000"},
        {"2025-03-14T18:05:09.5", "2025-03-14T18:05:09.500"},
    };
    for (const auto& c : cases) {
        const auto d = DateTime::parse(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->toIso(), c.iso) << c.text;
    }
}

// Refusal covers impossible values (30 February, hour 24, an offset of 25 hours) as well as
// leftover characters after a valid start. Year 0 is refused in text even though arithmetic can
// reach it.
TEST(DateTime, RefusesWhatIsNotADate) {
    for (const char* bad :
         {"", "x", "2025-3-14", "2025-02-30", "2025-13-01", "2025-03-14T24:00", "2025-03-14T18:05:09.",
          "2025-03-14T18:05:60", "2025-03-14X18:05", "2025-03-14T18:05:09.123 ", "0000-01-01", "2025-03-14T18:05+25:00",
          "2025-03-14T18:05:09.123Zjunk"})
        EXPECT_FALSE(DateTime::parse(bad).has_value()) << bad;
}

TEST(DateTime, ZonedTextIsReadAsThatInstantOnTheLocalClock) {
    const char* old = std::getenv("TZ");
    // Copied before setenv runs, since the pointer from getenv may not survive a change to the
    // variable.
    const std::string saved = old ? old : "";
    // POSIX counts the offset westward, so a negative number means east of UTC.
    setenv("TZ", "XYZ-2", 1);  // two hours east of UTC, no daylight saving
    tzset();
    EXPECT_EQ(DateTime::parse("2025-03-14T18:05:09.123Z")->toIso(), "2025-03-14T20:05:09.123");
    // 23:30 at +05:30 is 18:00 UTC, which the local clock two hours ahead shows as 20:00.
    EXPECT_EQ(DateTime::parse("2025-03-14T23:30:00+05:30")->toIso(), "2025-03-14T20:00:00.000");
    EXPECT_EQ(DateTime::parse("2025-12-31T23:00:00-01:00")->toIso(), "2026-01-01T02:00:00.000");
    // An unset TZ differs from an empty one, so the variable is removed if it was not there
    // before. The tzset below makes the C library take up the restored zone.
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(DateTime, OrderAndReplaceableClock) {
    const auto a = DateTime::fromParts(2025, 1, 1, 10);
    EXPECT_LT(a, a.plusMicroseconds(1));
    // The replacement clock holds for the whole process, so it must be taken out again; an empty
    // function brings back the real one.
    DateTime::setClock([a] { return a; });
    EXPECT_EQ(DateTime::now(), a);
    DateTime::setClock({});
    EXPECT_GT(DateTime::now(), a);
}

}  // namespace
}  // namespace arvelo
