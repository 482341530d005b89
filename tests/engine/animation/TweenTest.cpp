/*
 * Checks tweens of plain values, of object transforms and of groups, along with the handles that
 * end them early. Each test starts tweens on one target object, runs the engine past the moments
 * of interest and looks at the values and at which callbacks ran. Tweens write to the test's local
 * variables by reference, so these must outlive the running of the engine. Expected values follow
 * from the ease: the default gives 0.75 at half time, Linear gives 0.5.
 */
#include "engine/animation/Tween.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/TestEngine.h"

namespace {

class Tweening : public testing::Test {
protected:
    TestEngine engine;
    Object& target = engine.Spawn("{}");
};

TEST_F(Tweening, EaseOutQuadByDefaultAndEndExactly) {
    float value = 0;
    bool isComplete = false;
    Tweens::Value(&target, value, 8, 1).OnComplete([&] { isComplete = true; });
    engine.Seconds(0.5f);
    EXPECT_NEAR(value, 8 * 0.75f, 0.2f);
    engine.Seconds(0.6f);
    EXPECT_EQ(value, 8);
    EXPECT_TRUE(isComplete);

    // A float cannot hold 5'000'000'000'000 exactly, so ending on it shows that whole numbers keep
    // their full precision.
    int64_t coins = 0;
    Tweens::Value(&target, coins, int64_t(5'000'000'000'000), 1).WithEase(Ease::Linear);
    engine.Seconds(0.5f);
    EXPECT_NEAR(double(coins), 2.5e12, 1e11);
    engine.Seconds(0.6f);
    EXPECT_EQ(coins, 5'000'000'000'000);
}

TEST_F(Tweening, ReadTheirStartValueWhenTheyStart) {
    float value = 0;
    Tweens::Value(&target, value, 10, 1).WithDelay(0.5f).WithEase(Ease::Linear);
    engine.Seconds(0.25f);
    // This falls within the delay, so the tween must start from 6. Halfway it is at 6 + 4 * 0.5 =
    // 8; had it read the 0 at the call, it would be at 5.
    value = 6;
    engine.Seconds(0.75f);
    EXPECT_NEAR(value, 8, 0.2f);
}

TEST_F(Tweening, KilledNeverCompleteAndCompletedJumpToTheEnd) {
    float value = 0;
    int completions = 0;
    const TweenHandle killed = Tweens::Value(&target, value, 1, 1).OnComplete([&] { ++completions; });
    engine.Seconds(0.5f);
    killed.Kill();
    const float stoppedAt = value;
    engine.Seconds(1);
    EXPECT_EQ(value, stoppedAt);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(killed.isPlaying());

    const TweenHandle completed = Tweens::Value(&target, value, 3, 1).OnComplete([&] { ++completions; });
    // Complete sets the end value and calls OnComplete before it returns, with no frame in
    // between.
    completed.Complete();
    EXPECT_EQ(value, 3);
    EXPECT_EQ(completions, 1);
    completed.Complete();  // An old handle does nothing.
    completed.Kill();
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, KillFromInsideACallbackAndByTarget) {
    float a = 0, b = 0;
    int completions = 0;
    // Declared ahead of the first tween, whose callback captures it by reference, and filled
    // before that callback can run.
    TweenHandle other;
    Tweens::Value(&target, a, 1, 0.2f).OnComplete([&] { other.Kill(); });
    other = Tweens::Value(&target, b, 1, 1).OnComplete([&] { ++completions; });
    engine.Seconds(1.5f);
    EXPECT_EQ(a, 1);
    // The kill comes after about 0.2 s of its 1 s, so b stays short of its end however long the
    // engine runs on.
    EXPECT_LT(b, 1);
    EXPECT_EQ(completions, 0);

    // Here the tween kills itself from its own update, while the tweens are being stepped.
    Tweens::Value(&target, a, 5, 1).OnUpdate([&] { Tweens::Kill(&target); });
    engine.Seconds(0.5f);
    EXPECT_FALSE(Tweens::IsTweening(&target));
}

TEST_F(Tweening, DieWithTheirTargetAndRunOnInactiveObjects) {
    target.SetActive(false);
    Tweens::MoveY(&target, 4, 0.5f);
    engine.Seconds(1);
    EXPECT_FLOAT_EQ(target.position().y, 4);

    int completions = 0;
    float value = 0;
    Tweens::Value(&target, value, 1, 1).OnComplete([&] { ++completions; });
    // The value is not part of the target, yet its tween goes with the target and does not count
    // as completed.
    target.Destroy();
    engine.Seconds(2);
    EXPECT_EQ(completions, 0);
}

TEST_F(Tweening, AKilledPunchGoesBackToItsRestPose) {
    target.SetLocalScale(Vec3(2));
    const TweenHandle punch = Tweens::PunchScale(&target, Vec3(1), 1);
    engine.Seconds(0.1f);
    EXPECT_NE(target.localScale(), Vec3(2));
    // A punch swings around the pose it found, so killing it puts that back, where a killed Value
    // tween leaves its value as it stands.
    punch.Kill();
    EXPECT_EQ(target.localScale(), Vec3(2));

    Tweens::ShakePosition(&target, 1, 0.5f);
    engine.Seconds(1);
    EXPECT_EQ(target.localPosition(), Vec3());
}

TEST_F(Tweening, GroupsAppendJoinInsertAndCall) {
    std::vector<std::string> told;
    float a = 0, b = 0, c = 0;
    // Join starts b together with a, and what is appended next waits for the longer of them. So a
    // runs from 0 to 0.5, b from 0 to 1, the callback comes at 1, and c runs from 1 to 1.5.
    // InsertCallback takes a time from the group's start, whatever was added before it.
    Tweens::Group(&target)
        .Append(Tweens::Value(&target, a, 1, 0.5f).OnComplete([&] { told.push_back("a"); }))
        .Join(Tweens::Value(&target, b, 1, 1).OnComplete([&] { told.push_back("b"); }))
        .AppendCallback([&] { told.push_back("after b"); })
        .Append(Tweens::Value(&target, c, 1, 0.5f))
        .InsertCallback(0.25f, [&] { told.push_back("inserted"); })
        .OnComplete([&] { told.push_back("group"); });
    engine.Seconds(1.2f);
    EXPECT_EQ(told, (std::vector<std::string>{"inserted", "a", "b", "after b"}));
    EXPECT_GT(c, 0);
    EXPECT_LT(c, 1);
    engine.Seconds(0.5f);
    EXPECT_EQ(told.back(), "group");
    EXPECT_EQ(c, 1);
}

TEST_F(Tweening, ZeroLengthDelayedAndLoopedTweens) {
    float value = 0;
    Tweens::Value(&target, value, 2, 0);
    engine.Frames(2);
    EXPECT_EQ(value, 2);

    int laps = 0;
    // Three laps of 0.25 s go from 2 to 3, back to 2 and to 3 again. OnComplete counts once for
    // the whole, not once a lap.
    Tweens::Value(&target, value, 3, 0.25f).WithLoops(3, TweenLoop::Yoyo).OnComplete([&] { ++laps; });
    engine.Seconds(1);
    EXPECT_EQ(laps, 1);
    EXPECT_EQ(value, 3);  // Out, back and out again.
}

TEST_F(Tweening, ScaledTweensStopWithTimeAndUnscaledGoOn) {
    float scaled = 0, unscaled = 0;
    Tweens::Value(&target, scaled, 1, 1);
    Tweens::Value(&target, unscaled, 1, 1).Unscaled();
    Time::SetScale(0);
    engine.Seconds(0.5f);
    // The scale is shared by the whole program, so it is put back as soon as the measured half
    // second is over.
    Time::SetScale(1);
    EXPECT_EQ(scaled, 0);
    EXPECT_GT(unscaled, 0.5f);
}

TEST_F(Tweening, PathsPassThroughTheirPoints) {
    // The path starts where the target stands, at the origin, so its legs are about 4 units each.
    // At an even speed a frame covers about 0.13, so some frame must fall within 0.2 of the
    // corner.
    const Vec3 points[] = {{4, 0, 0}, {4, 4, 0}};
    bool passedCorner = false;
    Tweens::Path(&target, points, 1).WithEase(Ease::Linear).OnUpdate([&] {
        passedCorner |= Distance(target.position(), points[0]) < 0.2f;
    });
    engine.Seconds(1.1f);
    EXPECT_TRUE(passedCorner);
    EXPECT_NEAR(Distance(target.position(), points[1]), 0, 1e-4f);

    Tweens::Bezier(&target, {4, 8, 0}, {0, 8, 0}, {0, 4, 0}, 0.5f);
    engine.Seconds(0.6f);
    EXPECT_NEAR(Distance(target.position(), Vec3(0, 4, 0)), 0, 1e-4f);
}

}  // namespace
