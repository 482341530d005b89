#include "support/TestEngine.h"

namespace {

class SequenceOwner : public Component {};

class RunningSequences : public testing::Test {
protected:
    Sequence Count(int times) {
        for (int i = 0; i < times; ++i) {
            ++count;
            co_await NextFrame();
        }
    }

    template <class Awaited>
    Sequence CountAfter(Awaited awaited) {
        co_await awaited;
        count += 100;
    }

    Sequence StopSelf(std::function<void()> stop, std::shared_ptr<int> held) {
        co_await NextFrame();
        stop();
        count += *held;
        co_await NextFrame();
        count += 100;
    }

    int count = 0;
    TestEngine engine;
    SequenceOwner& owner = Object::Create("Owner").AddComponent<SequenceOwner>();
};

TEST_F(RunningSequences, RunAtOnceNestAndResumeTheirCallerInTheSameFrame) {
    const SequenceHandle handle = owner.StartSequence(CountAfter(Count(2)));
    owner.StartSequence(CountAfter(handle));
    EXPECT_EQ(count, 1);
    engine.Frame();
    EXPECT_EQ(count, 2);
    engine.Frame();
    EXPECT_EQ(count, 202);
    EXPECT_FALSE(handle);
}

TEST_F(RunningSequences, OutliveDisablingButNotDeactivation) {
    owner.StartSequence(Count(10));
    owner.SetEnabled(false);
    engine.Frame();
    owner.SetActive(false);
    owner.StartSequence(Count(10));
    EXPECT_TRUE(engine.TakeError("is inactive"));
    owner.SetActive(true);
    engine.Frame();
    EXPECT_EQ(count, 2);
}

TEST_F(RunningSequences, StoppedFromInsideFinishTheirSliceAndFreeTheirLocals) {
    SequenceHandle handle;
    const std::function<void()> ways[] = {[&] { handle.Stop(); }, [&] { owner.StopAllSequences(); },
                                          [&] { owner.SetActive(false); }};
    for (const auto& stop : ways) {
        count = 0;
        const auto held = std::make_shared<int>(1);
        handle = owner.StartSequence(CountAfter(StopSelf(stop, held)));
        engine.Frames(3);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(held.use_count(), 1);
    }
}

TEST_F(RunningSequences, APauseHoldsGameTimeAndStepsButNotRealTime) {
    Time::SetScale(0);
    owner.StartSequence(CountAfter(WaitSeconds(0.1f)));
    owner.StartSequence(CountAfter(AfterFixedStep()));
    owner.StartSequence(CountAfter(WaitRealSeconds(0.1f)));
    owner.StartSequence(CountAfter(EndOfFrame()));
    engine.Seconds(1);
    EXPECT_EQ(count, 200);
    Time::SetScale(1);
    engine.Frame();
    EXPECT_EQ(count, 300);
    engine.Seconds(0.2f);
    EXPECT_EQ(count, 400);
}

}  // namespace
