#include "engine/core/Scene.h"
#include "level/SegmentRun.h"
#include "level/entities/Banana.h"

namespace {

/// A segment whose high bananas form a group, and the big banana that all of them bring out.
struct BonusShelf {
    const char* world;
    const char* segment;
    int group;  ///< Bananas in the group.
    float end;  ///< Past the big banana.
};

void PrintTo(const BonusShelf& shelf, std::ostream* out) {
    *out << shelf.world << "/" << shelf.segment;
}

class BonusBananas : public SegmentRun, public testing::WithParamInterface<BonusShelf> {
protected:
    BonusBananas() : SegmentRun(GetParam().world) {}

    /// The segment's reward banana, from the pool.
    const ConditionalBanana* Reward() const {
        for (const ConditionalBanana* banana : Scene::FindComponents<ConditionalBanana>())
            if (banana->object().activeInHierarchy()) return banana;
        return nullptr;
    }

    struct Outcome {
        bool isShown = false, isTaken = false;
    };

    /// Runs through with one jump at x: whether the reward showed on the way, and whether he took it.
    Outcome RunWithJumpAt(std::optional<float> x) {
        Lay(GetParam().segment);
        const ConditionalBanana* reward = Reward();
        EXPECT_NE(reward, nullptr);
        if (!reward) return {};
        bool shown = false;
        const Object* visuals = const_cast<ConditionalBanana*>(reward)->object().Find("Visuals");
        bool jumped = !x;
        RunPast(GetParam().end, [&] {
            if (!jumped && hero.position().x > kStart + *x) {
                Press(18);
                jumped = true;
            }
            shown |= visuals && visuals->activeSelf();
        });
        return {shown, shown && reward->isCollected()};
    }
};

// A hero who keeps to the ground never sees the big banana; one who jumps up and takes every banana of the shelf
// brings it out at the shelf's end, and takes it too.
TEST_P(BonusBananas, ShowOnlyOnceTheWholeGroupIsTaken) {
    EXPECT_FALSE(RunWithJumpAt(std::nullopt).isShown) << "no banana of the group is taken on the ground";

    bool isTaken = false;
    for (float x = 6; x <= 13 && !isTaken; x += 0.5f) isTaken = RunWithJumpAt(x).isTaken;
    EXPECT_TRUE(isTaken) << "no jump takes him up to all " << GetParam().group << " and on to the big one";
}

INSTANTIATE_TEST_SUITE_P(Shelves, BonusBananas,
                         testing::Values(BonusShelf{"jungle", "p03-ledge", 6, 32},
                                         BonusShelf{"snow", "p03-ice-shelf", 7, 34},
                                         BonusShelf{"underground", "p03-shelf", 7, 34}),
                         [](const testing::TestParamInfo<BonusShelf>& info) { return std::string(info.param.world); });

}  // namespace
