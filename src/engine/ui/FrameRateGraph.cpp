/*
 * Measures the time between its own draws and plots the last 180 of them as bars, with the average
 * rate and the worst time above. The history exists only while the graph is visible, so hiding it
 * throws the measurements away and showing it starts afresh.
 */
#include "engine/ui/FrameRateGraph.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/text/TextBlock.h"

namespace {

constexpr int kGraphFrames = 180;
constexpr Rect kGraphArea{8, 8, kGraphFrames, 50};
constexpr float kGraphTopSeconds = 3 * Time::kFixedStep;
constexpr float kGraphCaptionHeight = 20;

struct FrameHistory {
    std::array<float, kGraphFrames> seconds{};
    int count = 0;
    // Starts at the present, so the first bar covers only the time since the graph was shown.
    double lastTime = Time::realTime();
    std::string caption;
    TextBlock text;
};

std::optional<FrameHistory> frameHistory;

Color ColorOfFrame(float seconds) {
    // Rounds to whole steps: under 1.5 steps takes the first colour, about 2 the second, 3 or more
    // the last.
    const int missed = Clamp(RoundToInt(seconds / Time::kFixedStep) - 1, 0, 2);
    return Color::Hex(std::array{0x7fd63au, 0xffd22eu, 0xf0584au}[missed]);
}

}  // namespace

AT_SHUTDOWN {
    frameHistory.reset();
}

bool FrameRateGraph::isVisible() {
    return frameHistory.has_value();
}

void FrameRateGraph::SetVisible(bool visible) {
    if (!visible) frameHistory.reset();
    if (visible && !frameHistory) frameHistory.emplace();
}

void FrameRateGraph::Draw(DrawList& list) {
    if (!frameHistory) return;
    auto& [seconds, count, lastTime, caption, text] = *frameHistory;
    seconds[count++ % kGraphFrames] = float(Time::realTime() - std::exchange(lastTime, Time::realTime()));

    const Pen pen{list, PoseMatrix({}, {}, Vec3(Canvas::scale()))};
    const auto [left, bottom, width, height] = kGraphArea;
    pen.Fill({left, bottom, width, height + kGraphCaptionHeight}, kBlack.WithAlpha(0.6f));
    float total = 0, worst = 0;
    for (int i = 0; i < kGraphFrames; ++i) {
        // `count` has moved past the newest entry, so this begins with the oldest: at 181 it
        // starts from slot 1. Slots not yet filled are zero and stay flat on the left.
        const float length = seconds[(count + i) % kGraphFrames];
        pen.Fill({left + i, bottom, 1, height * Clamp01(length / kGraphTopSeconds)}, ColorOfFrame(length));
        total += length;
        worst = std::max(worst, length);
    }

    caption.clear();
    // Only filled slots count, so the rate is right from the start: 30 frames in half a second
    // give 60.
    const float rate = total > 0 ? std::min(count, kGraphFrames) / total : 0;
    AppendFormat(caption, "{0:0} fps   worst {1:0.0} ms", {rate, worst * 1000});
    const TextStyle style{.size = 15};
    const Rect box{left, bottom + height, width, kGraphCaptionHeight};
    text.Set(caption, style, box.size());
    text.Draw(pen, style, box);
}
