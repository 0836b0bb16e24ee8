#pragma once
// Local wall-clock date and time with microsecond resolution, no zone.

#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace arvelo {

class DateTime {
public:
    DateTime() = default;

    // Components as on a wall clock; throws std::invalid_argument when they
    // do not name a real moment of the proleptic Gregorian calendar.
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int microsecond = 0);

    // ISO 8601: "YYYY-MM-DD", optionally followed by "T" or a space and
    // "HH:MM[:SS[.fraction]]", optionally followed by "Z" or "+HH:MM"/"-HH:MM".
    // A text with a zone is converted to this machine's local time.
    static std::optional<DateTime> parse(std::string_view text);

    // "2025-03-14T18:05:09.123", with three more digits when microseconds are set.
    std::string toIso() const;

    // The current local time, or what a test installed with setClock.
    static DateTime now();
    // Replaces the clock used by now(); an empty function restores the system clock.
    static void setClock(std::function<DateTime()> clock);

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;

    // Microseconds since 0001-01-01T00:00 on the local wall clock.
    std::int64_t ticks() const { return ticks_; }
    static DateTime fromTicks(std::int64_t ticks) { return DateTime(ticks); }

    DateTime plusMicroseconds(std::int64_t us) const { return DateTime(ticks_ + us); }

    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(std::int64_t ticks) : ticks_(ticks) {}
    std::int64_t ticks_ = 0;
};

}  // namespace arvelo
