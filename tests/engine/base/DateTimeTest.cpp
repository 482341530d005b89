#include "engine/base/DateTime.h"

#include <gtest/gtest.h>

namespace {

constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(DateTime, TextFormsSurviveARoundTrip) {
    const ManualClock clock(DateTime::Utc(2025, 1, 1), kCentralEurope);
    for (const char* text : {"0001-01-01T00:00:00", "2024-02-29T23:59:59.9999999Z", "2025-01-05T04:00:00.25+01:00",
                             "2025-07-05T04:00:00+02:00", "9999-12-31T23:59:59"}) {
        EXPECT_EQ(DateTime::Parse(text).value().ToString(), text);
    }
    EXPECT_TRUE(DateTime::Parse("0001-01-01T00:00:00")->isNever());
    EXPECT_EQ(DateTime::Parse("2025-01-04T22:00:00-05:00")->ToString(), "2025-01-05T04:00:00+01:00");
}

TEST(DateTime, RefusesWhatIsNoDate) {
    for (const char* text : {"", "2025-01-05", "2025-02-29T00:00:00", "0000-01-01T00:00:00", "2025-00-01T00:00:00",
                             "2025-01-05T24:00:00", "2025-01-05T04:00:00+1", "2025-01-05T04:00:00Zulu"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

TEST(DateTime, LocalDaysFollowTheWallAcrossDaylightSaving) {
    ManualClock clock(DateTime::Local(2025, 3, 29, 10), kCentralEurope);
    const DateTime saturday = WallClock::Now();
    EXPECT_EQ(saturday.dayOfWeek(), 6);
    EXPECT_EQ(saturday.date(), DateTime::Local(2025, 3, 29));
    EXPECT_EQ(WallClock::UtcNow().hour(), 9);

    clock.Advance(std::chrono::hours(23));
    EXPECT_EQ(WallClock::Now(), saturday + std::chrono::days(1));
}

TEST(DateTime, ArithmeticStopsAtTheEndsOfTheCalendar) {
    EXPECT_TRUE((DateTime() - std::chrono::hours(4)).isNever());
    EXPECT_EQ((DateTime::Utc(2025, 1, 1) + TimeSpan::max()).year(), 9999);
}

}  // namespace
