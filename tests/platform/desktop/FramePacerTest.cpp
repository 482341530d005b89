/*
 * Feeds FramePacer made-up clock times, so ten seconds of play are checked without waiting for
 * them.
 */
#include "platform/desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using std::chrono_literals::operator""ms;

TEST(FramePacer, KeepsSixtyASecondOnAnyDisplay) {
    for (const double hertz : {59.94, 60.0, 75.0, 144.0, 240.0}) {
        const FramePacer::Clock::time_point start;
        FramePacer pacer(start);
        FramePacer::Clock::time_point now = start;
        double played = 0;
        for (int i = 0; i < 600; ++i) {
            const FramePacer::Frame frame = pacer.Next(now);
            played += frame.seconds;
            const std::chrono::duration<double> drawn = std::max(now, frame.start) + 3ms - start;
            // Drawing takes 3 ms and the picture waits for the next refresh: at 75 Hz, one drawn
            // by 19.7 ms shows at 26.7 ms. 600 frames must still take 10 seconds.
            const std::chrono::duration<double> shown(std::ceil(drawn.count() * hertz) / hertz);
            now = start + std::chrono::duration_cast<FramePacer::Clock::duration>(shown);
        }
        EXPECT_NEAR(std::chrono::duration<double>(now - start).count(), 10, 0.05) << hertz;
        EXPECT_NEAR(played, 10, 0.02) << hertz;
    }
}

TEST(FramePacer, DoesNotRushAfterAStall) {
    const FramePacer::Clock::time_point start;
    FramePacer pacer(start);
    EXPECT_NEAR(pacer.Next(start + 500ms).seconds, 0.5, 1e-6);
    // The frame after the stall waits its full turn, about 16.7 ms past 500.
    EXPECT_GT(pacer.Next(start + 501ms).start, start + 516ms);
}

}  // namespace
