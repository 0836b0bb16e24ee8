/*
 * Converts between calendar fields, ISO text and one signed count of microseconds from 0001-01-01,
 * which is what a DateTime stores. Text goes through the cursor into fromParts, which checks the
 * fields and turns them into ticks; toIso and the getters go back through whole days and the rest
 * of the day. Moments from the system clock or from text with a zone pass through the machine's
 * local time rules first. The replaceable clock behind now() is shared state and is guarded by a
 * mutex.
 */
#include "model/date_time.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace arvelo {
namespace {

constexpr std::int64_t kUsPerSecond = 1'000'000;
constexpr std::int64_t kUsPerDay = 86'400 * kUsPerSecond;

// Days from 0001-01-01 for a proleptic Gregorian date (Howard Hinnant's
// days_from_civil, shifted from the Unix epoch).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the year before, so the leap day falls at the end of
    // the counted year. For 0001-01-01 y becomes 0, doy and doe are 306, and the result is 306 -
    // 719468 + 719162 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + 719162;
}

struct Civil {
    std::int64_t year;
    unsigned month, day;
};

// The inverse of daysFromCivil, also for negative days. Day 0 gives z = 306, yoe 0 and mp 10, so
// day 1 of month 1, and the year goes up by one because the counted year began in March.
Civil civilFromDays(std::int64_t days) {
    const std::int64_t z = days - 719162 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Rounds towards minus infinity, where / rounds towards zero: one microsecond before a day
// boundary at 0 lies in day -1, not day 0. The remainder left over is then never negative for a
// positive b.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days of 0001-01-01 .. 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719162;

DateTime localFromUnixMicros(std::int64_t unixUs) {
    // Rounding down keeps the microseconds in 0 to 999999 before 1970 too: -1 becomes second -1
    // and 999999 microseconds, which fromParts accepts.
    const std::time_t secs = static_cast<std::time_t>(floorDiv(unixUs, kUsPerSecond));
    const auto micros = static_cast<int>(unixUs - static_cast<std::int64_t>(secs) * kUsPerSecond);
    std::tm tm{};
#ifdef _WIN32
    if (localtime_s(&tm, &secs) != 0) throw std::invalid_argument("time out of range");
#else
    if (localtime_r(&secs, &tm) == nullptr) throw std::invalid_argument("time out of range");
#endif
    return DateTime::fromParts(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, micros);
}

std::mutex gClockMutex;
std::function<DateTime()> gClock;

DateTime systemNow() {
    const auto us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return localFromUnixMicros(us);
}

// A small cursor over the text for the parser.
struct Cursor {
    std::string_view s;
    std::size_t i = 0;

    bool done() const { return i >= s.size(); }
    bool eat(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // Reads exactly count digits; on failure neither the position nor out changes.
    bool digits(int count, int& out) {
        if (i + static_cast<std::size_t>(count) > s.size()) return false;
        int v = 0;
        for (int k = 0; k < count; ++k) {
            const char c = s[i + static_cast<std::size_t>(k)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        i += static_cast<std::size_t>(count);
        out = v;
        return true;
    }
};

}  // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int microsecond) {
    // The order matters: the month is known to be 1 to 12 before daysInMonth uses it as an index.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || microsecond < 0 || microsecond > 999'999)
        throw std::invalid_argument("invalid date or time");
    const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return DateTime(days * kUsPerDay + ((hour * 60LL + minute) * 60 + second) * kUsPerSecond + microsecond);
}

std::optional<DateTime> DateTime::parse(std::string_view text) {
    Cursor c{text};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micro = 0;
    if (!c.digits(4, year) || !c.eat('-') || !c.digits(2, month) || !c.eat('-') || !c.digits(2, day))
        return std::nullopt;
    if (!c.done()) {
        if (!c.eat('T') && !c.eat(' ')) return std::nullopt;
        if (!c.digits(2, hour) || !c.eat(':') || !c.digits(2, minute)) return std::nullopt;
        if (c.eat(':')) {
            if (!c.digits(2, second)) return std::nullopt;
            if (c.eat('.') || c.eat(',')) {
                int count = 0;
                while (!c.done() && c.s[c.i] >= '0' && c.s[c.i] <= '9') {
                    // Digits beyond microseconds are dropped, not rounded.
                    if (count < 6) micro = micro * 10 + (c.s[c.i] - '0');
                    ++count;
                    ++c.i;
                }
                if (count == 0) return std::nullopt;
                // Scales a short fraction to microseconds: .5 reads as 5 with count 1, and five
                // steps make it 500000.
                for (int k = count; k < 6; ++k) micro *= 10;
            }
        }
    }
    // Stays empty without a zone, which differs from an offset of 0: the first keeps the wall time
    // as written, the second converts from UTC.
    std::optional<std::int64_t> offsetMinutes;
    if (c.eat('Z') || c.eat('z')) {
        offsetMinutes = 0;
    } else if (!c.done() && (c.s[c.i] == '+' || c.s[c.i] == '-')) {
        const bool negative = c.s[c.i] == '-';
        ++c.i;
        int oh = 0, om = 0;
        if (!c.digits(2, oh)) return std::nullopt;
        // The colon and the minutes may be left out, so +02, +0200 and +02:00 all mean 120.
        c.eat(':');
        if (!c.done() && !c.digits(2, om)) return std::nullopt;
        if (oh > 23 || om > 59) return std::nullopt;
        offsetMinutes = (negative ? -1 : 1) * (oh * 60 + om);
    }
    if (!c.done()) return std::nullopt;
    // fromParts and the local conversion throw on values such as 30 February; parse answers with
    // an empty result instead.
    try {
        const DateTime wall = fromParts(year, month, day, hour, minute, second, micro);
        if (!offsetMinutes) return wall;
        // A zoned text names an instant; show it on this machine's wall clock.
        const std::int64_t unixUs = wall.ticks_ - kUnixEpochDays * kUsPerDay - *offsetMinutes * 60 * kUsPerSecond;
        return localFromUnixMicros(unixUs);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

std::string DateTime::toIso() const {
    const std::int64_t days = floorDiv(ticks_, kUsPerDay);
    const Civil date = civilFromDays(days);
    const std::int64_t inDay = ticks_ - days * kUsPerDay;
    const std::int64_t us = inDay % kUsPerSecond;
    // Digits written by hand rather than by snprintf: every save writes dozens of these.
    const auto digits = [](char* at, int width, std::int64_t value) {
        for (int i = width - 1; i >= 0; --i, value /= 10) at[i] = static_cast<char>('0' + value % 10);
    };
    char text[48];
    int n = 4;
    if (date.year >= 0 && date.year <= 9999)
        digits(text, 4, date.year);
    else  // never in a real tournament
        n = std::snprintf(text, 24, "%04lld", static_cast<long long>(date.year));
    char* rest = text + n;
    // Supplies the separators, so the calls below only overwrite the zeros at fixed places,
    // whatever the length of the year.
    std::memcpy(rest, "-00-00T00:00:00.000000", 22);
    digits(rest + 1, 2, date.month);
    digits(rest + 4, 2, date.day);
    digits(rest + 7, 2, inDay / (3600 * kUsPerSecond));
    digits(rest + 10, 2, inDay / (60 * kUsPerSecond) % 60);
    digits(rest + 13, 2, inDay / kUsPerSecond % 60);
    digits(rest + 16, 6, us);
    // Cuts the fraction to three digits when the last three are zero: 123000 gives .123, 123456
    // gives .123456, and 0 still gives .000.
    return std::string(text, static_cast<std::size_t>(n) + (us % 1000 != 0 ? 22 : 19));
}

DateTime DateTime::now() {
    std::function<DateTime()> clock;
    {
        // Copies the clock under the lock and calls it after the unlock, so a clock that itself
        // calls now() or setClock() does not deadlock.
        std::lock_guard lock(gClockMutex);
        clock = gClock;
    }
    return clock ? clock() : systemNow();
}

void DateTime::setClock(std::function<DateTime()> clock) {
    std::lock_guard lock(gClockMutex);
    gClock = std::move(clock);
}

// The getters find the day by rounding down, so negative ticks, which fromTicks can produce, still
// give an hour of 0 to 23.
int DateTime::year() const { return static_cast<int>(civilFromDays(floorDiv(ticks_, kUsPerDay)).year); }
int DateTime::month() const { return static_cast<int>(civilFromDays(floorDiv(ticks_, kUsPerDay)).month); }
int DateTime::day() const { return static_cast<int>(civilFromDays(floorDiv(ticks_, kUsPerDay)).day); }
int DateTime::hour() const {
    return static_cast<int>((ticks_ - floorDiv(ticks_, kUsPerDay) * kUsPerDay) / (3600 * kUsPerSecond));
}
int DateTime::minute() const {
    return static_cast<int>((ticks_ - floorDiv(ticks_, kUsPerDay) * kUsPerDay) / (60 * kUsPerSecond) % 60);
}
int DateTime::second() const {
    return static_cast<int>((ticks_ - floorDiv(ticks_, kUsPerDay) * kUsPerDay) / kUsPerSecond % 60);
}
int DateTime::microsecond() const { return static_cast<int>(ticks_ - floorDiv(ticks_, kUsPerSecond) * kUsPerSecond); }

}  // namespace arvelo
