#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A length of calendar time in ticks of 100 ns; any coarser `std::chrono` duration converts to it.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

/// What a calendar and a clock on the wall show, between the years 1 and 9999.
///
/// Arithmetic and comparison work on that reading alone and ignore the kind, so a local time plus one day is the same
/// hour tomorrow even when daylight saving begins in between. The default value is the earliest and means "never".
class DateTime {
public:
    enum class Kind { Unspecified, Utc, Local };

    constexpr DateTime() = default;
    static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime Local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static DateTime FromUnixTime(TimeSpan sinceEpoch);

    /// Reads ISO 8601. A time with an offset becomes local time.
    static std::optional<DateTime> Parse(std::string_view text);
    /// ISO 8601, ending in "Z" for UTC and in the zone's offset for local time.
    std::string ToString() const;

    Kind kind() const { return _kind; }
    bool isNever() const { return _sinceYearOne == TimeSpan::zero(); }
    int year() const;
    int month() const;  ///< 1 to 12.
    int day() const;    ///< 1 to 31.
    int hour() const;
    int minute() const;
    int second() const;
    int dayOfWeek() const;  ///< Sunday is 0.
    TimeSpan timeOfDay() const;
    DateTime date() const;  ///< The midnight that began this day.

    /// The same instant on the other clock. "Never" stays "never", and an unspecified time is taken as it reads.
    DateTime ToUtc() const;
    DateTime ToLocal() const;

    /// Stops at the ends of the calendar.
    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(const DateTime& other) const { return _sinceYearOne - other._sinceYearOne; }
    bool operator==(const DateTime& other) const { return _sinceYearOne == other._sinceYearOne; }
    auto operator<=>(const DateTime& other) const { return _sinceYearOne <=> other._sinceYearOne; }

private:
    DateTime(TimeSpan sinceYearOne, Kind kind);
    std::chrono::year_month_day calendarDay() const;
    TimeSpan zoneOffset() const;

    TimeSpan _sinceYearOne{};
    Kind _kind = Kind::Unspecified;
};

/// The device's date and time.
class WallClock {
public:
    static DateTime Now();  ///< Local time.
    static DateTime UtcNow();
};

/// Stands in for the device's clock and time zone for as long as it lives, and moves only when told.
class ManualClock {
public:
    /// `zone` is in the form of the TZ variable, such as "CET-1CEST,M3.5.0,M10.5.0/3".
    explicit ManualClock(DateTime start, const char* zone = "UTC0");
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void Set(DateTime time) { _utc = time.ToUtc(); }
    void Advance(TimeSpan span) { _utc = _utc + span; }
    DateTime utc() const { return _utc; }

private:
    DateTime _utc;
    ManualClock* _outer;
    std::optional<std::string> _outerZone;
};
