#include "platform/desktop/FramePacer.h"

namespace {

using PacerPeriods = std::chrono::duration<double, std::ratio<1, 60>>;

constexpr auto kPacerPeriod = std::chrono::duration_cast<FramePacer::Clock::duration>(PacerPeriods(1));
/// A frame up to this late still counts as one period: a display's own rate is never exactly ours.
constexpr PacerPeriods kPacerTolerance(0.25);

}  // namespace

FramePacer::Frame FramePacer::Next(Clock::time_point now) {
    const Clock::time_point previous = due;
    due += kPacerPeriod;
    if (now <= due + kPacerTolerance) return {due, std::chrono::duration<double>(PacerPeriods(1)).count()};
    due = now;
    return {now, std::chrono::duration<double>(now - previous).count()};
}
