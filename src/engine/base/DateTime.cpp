/*
 * Keeps calendar time as a count of 100 ns ticks since the start of year 1, with a kind beside it,
 * and derives the calendar fields from that count on demand. Conversions between UTC and local
 * time ask the C library for the zone's offset, so they follow the TZ variable. A manual clock
 * replaces both the current time and that variable while it lives, and puts the previous ones back
 * afterwards.
 */
#include "engine/base/DateTime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <utility>

namespace chrono = std::chrono;

namespace {

constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
constexpr TimeSpan kUnixEpoch = chrono::sys_days() - kFirstDay;
// The last tick of 31 December 9999: the midnight after it, less one.
constexpr TimeSpan kLastTick = chrono::sys_days(chrono::year(10000) / 1 / 1) - kFirstDay - TimeSpan(1);

// The innermost living manual clock; null means that the system clock is used.
ManualClock* manualClock = nullptr;

chrono::year_month_day CalendarDay(int year, int month, int day) {
    return chrono::year(year) / month / day;
}

// Checks no ranges: hour 24 on 1 January simply becomes midnight on 2 January.
TimeSpan SinceYearOne(int year, int month, int day, int hour, int minute, int second) {
    return chrono::sys_days(CalendarDay(year, month, day)) - kFirstDay + chrono::hours(hour) + chrono::minutes(minute) +
           chrono::seconds(second);
}

void SetTimeZone(const char* zone) {
    zone ? setenv("TZ", zone, 1) : unsetenv("TZ");
    // Makes the C library read the changed variable.
    tzset();
}

/// Takes the pieces of a date off the front of a text.
struct DateReader {
    std::string_view rest;
    bool failed = false;

    bool Skip(char mark) {
        if (!rest.starts_with(mark)) return false;
        rest.remove_prefix(1);
        return true;
    }

    bool atDigit() const { return !rest.empty() && rest.front() >= '0' && rest.front() <= '9'; }

    // Takes exactly this many digits. Too few, a value above the highest or a missing closing mark
    // sets `failed`, which stays set, so a caller can read several fields and check once.
    int Number(int digits, int highest, char closingMark = 0) {
        int value = 0;
        for (; digits > 0 && atDigit(); --digits, rest.remove_prefix(1)) value = value * 10 + (rest.front() - '0');
        failed |= digits > 0 || value > highest || (closingMark && !Skip(closingMark));
        return value;
    }

    TimeSpan Fraction() {
        TimeSpan fraction{};
        // "25" adds 2 x 100 ms and 5 x 10 ms. After seven digits the place has shrunk to zero
        // ticks, so further digits are consumed but add nothing.
        for (TimeSpan place = chrono::milliseconds(100); atDigit(); place /= 10) fraction += place * Number(1, 9);
        return fraction;
    }
};

}  // namespace

// Clamping here keeps every computed time within the calendar.
DateTime::DateTime(TimeSpan sinceYearOne, Kind kind)
    : _sinceYearOne(std::clamp(sinceYearOne, TimeSpan::zero(), kLastTick)), _kind(kind) {}

DateTime DateTime::Utc(int year, int month, int day, int hour, int minute, int second) {
    return {SinceYearOne(year, month, day, hour, minute, second), Kind::Utc};
}

DateTime DateTime::Local(int year, int month, int day, int hour, int minute, int second) {
    return {SinceYearOne(year, month, day, hour, minute, second), Kind::Local};
}

DateTime DateTime::FromUnixTime(TimeSpan sinceEpoch) {
    return {kUnixEpoch + sinceEpoch, Kind::Utc};
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    DateReader in{text};
    // The order matters, since each call takes its digits off the front of the same text.
    const int year = in.Number(4, 9999, '-'), month = in.Number(2, 12, '-'), day = in.Number(2, 31, 'T');
    const int hour = in.Number(2, 23, ':'), minute = in.Number(2, 59, ':'), second = in.Number(2, 59);
    // Number lets any day up to 31 through; ok() then refuses dates such as 30 February.
    if (in.failed || year < 1 || !CalendarDay(year, month, day).ok()) return std::nullopt;

    TimeSpan reading = SinceYearOne(year, month, day, hour, minute, second);
    if (in.Skip('.')) reading += in.Fraction();

    DateTime time(reading, in.Skip('Z') ? Kind::Utc : Kind::Unspecified);
    if (const bool east = in.Skip('+'); east || in.Skip('-')) {
        const int hours = in.Number(2, 23, ':'), minutes = in.Number(2, 59);
        const TimeSpan offset = chrono::hours(hours) + chrono::minutes(minutes);
        // A zone east of UTC is ahead of it, so 12:00+02:00 is 10:00 UTC.
        time = DateTime(east ? reading - offset : reading + offset, Kind::Utc).ToLocal();
    }
    // The fraction and the offset were read after the first check, and nothing may follow them.
    if (in.failed || !in.rest.empty()) return std::nullopt;
    return time;
}

std::string DateTime::ToString() const {
    std::string text =
        fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year(), month(), day(), hour(), minute(), second());
    if (const TimeSpan fraction = _sinceYearOne % chrono::seconds(1); fraction != TimeSpan::zero()) {
        // A quarter second is 2,500,000 ticks, written as ".2500000" and cut to ".25".
        text += fmt::format(".{:07}", fraction.count());
        text.erase(text.find_last_not_of('0') + 1);
    }
    if (_kind == Kind::Unspecified || isNever()) return text;
    if (_kind == Kind::Utc) return text + 'Z';
    const auto minutes = chrono::duration_cast<chrono::minutes>(zoneOffset()).count();
    // The sign is written apart from the hours, because -30 minutes has zero whole hours and would
    // lose it.
    return text + fmt::format("{}{:02}:{:02}", minutes < 0 ? '-' : '+', std::abs(minutes) / 60, std::abs(minutes) % 60);
}

chrono::year_month_day DateTime::calendarDay() const {
    return kFirstDay + chrono::floor<chrono::days>(_sinceYearOne);
}

int DateTime::year() const {
    return int(calendarDay().year());
}
int DateTime::month() const {
    return int(unsigned(calendarDay().month()));
}
int DateTime::day() const {
    return int(unsigned(calendarDay().day()));
}
int DateTime::hour() const {
    return int(timeOfDay() / chrono::hours(1));
}
int DateTime::minute() const {
    return int(timeOfDay() / chrono::minutes(1) % 60);
}
int DateTime::second() const {
    return int(timeOfDay() / chrono::seconds(1) % 60);
}
int DateTime::dayOfWeek() const {
    return int(chrono::weekday(calendarDay()).c_encoding());
}
TimeSpan DateTime::timeOfDay() const {
    return _sinceYearOne % chrono::days(1);
}
DateTime DateTime::date() const {
    return *this - timeOfDay();
}

/// How far the local clock is ahead of UTC at this time.
TimeSpan DateTime::zoneOffset() const {
    // Reads the clock face as if it were UTC, whatever the kind.
    const std::time_t seconds = chrono::floor<chrono::seconds>(_sinceYearOne - kUnixEpoch).count();
    std::tm fields{};
    if (_kind == Kind::Utc) {
        localtime_r(&seconds, &fields);
        return chrono::seconds(fields.tm_gmtoff);
    }
    // A local reading needs the reverse lookup: mktime takes the same fields as local time and
    // returns the true instant. One hour ahead of UTC, a reading of 12:00 comes back as 11:00, and
    // the difference is +1 hour.
    gmtime_r(&seconds, &fields);
    // Lets mktime find out whether daylight saving applies; the 0 left by gmtime_r would claim
    // standard time.
    fields.tm_isdst = -1;
    return chrono::seconds(seconds - std::mktime(&fields));
}

DateTime DateTime::ToUtc() const {
    if (isNever()) return *this;
    return {_kind == Kind::Local ? _sinceYearOne - zoneOffset() : _sinceYearOne, Kind::Utc};
}

DateTime DateTime::ToLocal() const {
    if (isNever()) return *this;
    return {_kind == Kind::Utc ? _sinceYearOne + zoneOffset() : _sinceYearOne, Kind::Local};
}

DateTime DateTime::operator+(TimeSpan span) const {
    // Limiting the span first keeps the sum from overflowing; the constructor then clamps the
    // result.
    return {_sinceYearOne + std::clamp(span, -kLastTick, kLastTick), _kind};
}

DateTime WallClock::Now() {
    return UtcNow().ToLocal();
}

DateTime WallClock::UtcNow() {
    if (manualClock) return manualClock->utc();
    return DateTime::FromUnixTime(chrono::floor<TimeSpan>(chrono::system_clock::now().time_since_epoch()));
}

// Manual clocks may nest, each remembering the one it replaced, so they must be destroyed in
// reverse order of creation.
ManualClock::ManualClock(DateTime start, const char* zone) : _outer(std::exchange(manualClock, this)) {
    // Copied before SetTimeZone changes the variable. No value means that TZ was not set, and it
    // is unset again at the end.
    if (const char* outerZone = std::getenv("TZ")) _outerZone = outerZone;
    // The zone must be in place before Set, which uses it to convert a local start to UTC.
    SetTimeZone(zone);
    Set(start);
}

ManualClock::~ManualClock() {
    SetTimeZone(_outerZone ? _outerZone->c_str() : nullptr);
    manualClock = _outer;
}
