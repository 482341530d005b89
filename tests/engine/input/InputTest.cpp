#include "engine/input/Input.h"

#include <gmock/gmock.h>

#include "support/TestEngine.h"

namespace {

using testing::ElementsAre;

/// The newest finger in each frame, until none is left.
std::vector<Touch> PlayOutTouches(int maxFrames = 10) {
    std::vector<Touch> seen;
    for (Input::Update(); !Input::touches().empty() && maxFrames-- > 0; Input::Update()) {
        seen.push_back(Input::touches().back());
    }
    return seen;
}

std::vector<TouchPhase> PhasesOf(const std::vector<Touch>& touches) {
    std::vector<TouchPhase> phases;
    for (const Touch& touch : touches) phases.push_back(touch.phase);
    return phases;
}

TEST(Input, NoTapOrFlickIsLostWithinOneFrame) {
    using enum TouchPhase;
    TestEngine engine;
    Input::Tap(Vec2(50, 60));
    Input::Tap(Vec2(70, 80));
    const std::vector<Touch> taps = PlayOutTouches();
    EXPECT_THAT(PhasesOf(taps), ElementsAre(Began, Ended, Began, Ended));
    EXPECT_EQ(taps[2].position, Vec2(70, 80));

    Input::Press(0, {100, 100});
    Input::Release(0, {140, 100});
    const std::vector<Touch> flick = PlayOutTouches();
    ASSERT_THAT(PhasesOf(flick), ElementsAre(Began, Moved, Ended));
    EXPECT_EQ(flick[0].position, Vec2(100, 100));
    EXPECT_EQ(flick[1].delta, Vec2(40, 0));
}

TEST(Input, KeysPlayTouchesThatTheUINeverCatches) {
    using enum TouchPhase;
    TestEngine engine;
    Input::SetUITest([](Vec2) { return true; });
    Input::SetKey(Key::Hold, true);
    EXPECT_THAT(PhasesOf(PlayOutTouches(2)), ElementsAre(Began, Stationary));

    Input::Tap(Key::SwipeDown);
    const std::vector<Touch> swipe = PlayOutTouches(4);
    ASSERT_THAT(PhasesOf(swipe), ElementsAre(Began, Moved, Ended, Stationary));
    EXPECT_LT(swipe[1].delta.y, -20);
    EXPECT_FALSE(swipe[1].isOverUI);

    Input::CancelAll();
    EXPECT_THAT(PhasesOf(PlayOutTouches()), ElementsAre(Canceled));
    Input::Tap(Vec2(5, 5));
    EXPECT_TRUE(PlayOutTouches()[0].isOverUI);
}

TEST(Input, TypingLastsOneFrameAndPlaysNoTouch) {
    TestEngine engine;
    Input::SetTyping(true);
    Input::Tap(Key::Hold);
    Input::Tap(Key::Back);
    Input::Type("a ");
    Input::Update();
    EXPECT_TRUE(Input::touches().empty());
    EXPECT_EQ(Input::typedText(), "a ");
    EXPECT_TRUE(Input::backPressed());
    Input::Update();
    EXPECT_EQ(Input::typedText(), "");
    EXPECT_FALSE(Input::backPressed());
}

}  // namespace
