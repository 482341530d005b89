#include <set>

#include "data/ObjectiveRecorder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/core/Scene.h"
#include "foundation/events/RunEvents.h"
#include "level/SegmentRun.h"
#include "level/entities/LevelPlatform.h"
#include "level/entities/Pickups.h"
#include "level/entities/RollingObstacle.h"
#include "level/pools/ObjectPooler.h"
#include "worlds/jungle/JunglePlants.h"

/// The hero on one of the Jungle's segments, laid alone at the start of the track.
class JungleSegment : public SegmentRun {
protected:
    JungleSegment()
        : SegmentRun("jungle",
                     "{use: level/pools, LevelObjectPooler: {flower: {levelObject: worlds/jungle/entities/flower}}}") {}
};

TEST_F(JungleSegment, VinesCarryTheHeroOverTheRiver) {
    for (const float speed : {1.0f, 1.7f})
        for (const auto& [segment, jumpAt, end, vines] :
             {std::tuple{"p31-vine-river", 14.5f, 40.0f, 1}, std::tuple{"p32-vine-pair", 11.5f, 50.0f, 2}}) {
            SCOPED_TRACE(Format("{0} at {1}", segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            Lay(segment);
            int swings = 0;
            bool jumped = false, wasSwinging = false;
            EXPECT_TRUE(RunPast(end,
                                [&] {
                                    if (!jumped && hero.position().x + 10000 > jumpAt) {
                                        Press();
                                        jumped = true;
                                    }
                                    if (hero.isSwinging() && !wasSwinging) ++swings;
                                    wasSwinging = hero.isSwinging();
                                    // At the top of the forward swing he lets go, and holds on to glide.
                                    if (hero.isSwinging() && hero.velocity().y < 0.01f && hero.velocity().x > 0)
                                        Press(40);
                                }))
                << "he reaches the far bank, at " << hero.position().x + 10000 << ", " << hero.position().y;
            EXPECT_EQ(swings, vines);
        }
}

TEST_F(JungleSegment, TheRollersCanBeJumpedAtSomeMoment) {
    struct Case {
        std::string_view segment;
        std::vector<std::pair<float, int>> before;  ///< Fixed presses ahead of the roller.
        float from, to, end;
    };
    const Case cases[] = {
        {"p22-boulder-slope", {}, 26, 50, 58},
        {"p23-log-roll", {}, 20, 46, 53},
        {"p28-boulder-gap", {{17, 18}}, 26, 52, 58},
    };
    for (const float speed : {1.0f, 1.7f})
        for (const Case& c : cases) {
            SCOPED_TRACE(Format("{0} at {1}", c.segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            EXPECT_TRUE(ClearsWithAJumpBetween(c.segment, c.before, c.from, c.to, c.end));
        }
}

// A mission's chest pays its clue to a hero who reaches it: on the rise he runs over, or on the ledge he jumps to.
TEST_F(JungleSegment, TheMissionChestsPayTheirClueToTheHeroWhoReachesThem) {
    ObjectiveRecorder reports;
    for (const auto& [segment, jumpAt, clue] :
         {std::tuple{"mission-treasure-map", -1.0f, ObjectiveEvent::Pickup_TreasureMapChest},
          std::tuple{"mission-north-pole-ticket", 20.0f, ObjectiveEvent::Pickup_UniqueTreasureChest}}) {
        SCOPED_TRACE(segment);
        Lay(segment);
        reports.events.clear();
        bool pressed = jumpAt < 0;
        EXPECT_TRUE(RunPast(45, [&] {
            if (!pressed && hero.position().x + 10000 > jumpAt) Press(), pressed = true;
        }));
        EXPECT_EQ(reports.Count(clue), 1);
    }
}

// The bank beyond the chasm is too high for a jump, glide as he may: a hop onto the flower on the brink throws him up
// onto it, at the slowest and the fastest speed.
TEST_F(JungleSegment, TheFlowerOnTheBrinkThrowsTheHeroOverTheChasm) {
    ObjectiveRecorder reports;
    for (const float speed : {1.0f, 1.7f}) {
        SCOPED_TRACE(speed);
        Game::info->globalSpeedModifierOverride = speed;
        bool isThrownOver = false, isJumpedOver = false;
        for (float at = 2; at <= 16; at += 0.5f) {
            reports.events.clear();
            const bool cleared = Clears("p14-flower-chasm", {{at, 18}}, 30);
            const bool bounced = reports.Count(ObjectiveEvent::Jump_Flower) > 0;
            isThrownOver |= cleared && bounced;
            isJumpedOver |= cleared && !bounced;
        }
        EXPECT_TRUE(isThrownOver) << "no hop onto the flower carries him over";
        EXPECT_FALSE(isJumpedOver) << "a jump alone reaches the bank";
    }
}

// The totem's gift: the golden banana stands on a totem, which cheers (its carving springs round and confetti flies)
// the moment the hero takes it, and not before.
TEST_F(JungleSegment, TheTotemHoldsTheGoldenBananaAndCheersWhenItIsTaken) {
    Lay("bonus-golden");
    auto* totem = laid.back()->GetComponentInChildren<JungleTotem>(Search::IncludeInactive);
    ASSERT_NE(totem, nullptr) << "the bonus has no totem";
    auto* prize = totem->object().GetComponentInChildren<PickupGoldenBanana>(Search::IncludeInactive);
    ASSERT_NE(prize, nullptr) << "the golden banana is not the totem's";
    Animator& carving = *totem->object().Find("Carving")->GetComponent<Animator>();
    const ParticleEmitter& confetti = *totem->object().FindDescendant("Confetti")->GetComponent<ParticleEmitter>();

    bool taken = false, cheeredEarly = false, cheered = false, jumped = false;
    EXPECT_TRUE(RunPast(58, [&] {
        if (!jumped && hero.position().x - kStart > prize->position().x - kStart - 5) Press(), jumped = true;
        taken = taken || !prize->object().Find("Visuals")->activeSelf();
        if (!taken) cheeredEarly = cheeredEarly || carving.IsIn("Triggered") || confetti.isPlaying();
        if (taken) cheered = cheered || (carving.IsIn("Triggered") && confetti.isPlaying());
    }));
    EXPECT_TRUE(taken) << "he jumps for the prize and takes it";
    EXPECT_FALSE(cheeredEarly);
    EXPECT_TRUE(cheered);
}

namespace {

LevelPlatformBreakable::State StateOf(const LevelPlatformBreakable* ledge) {
    return ledge->currentState();
}

}  // namespace

// Two ledges laid end to end join into one as their segment is laid: no end and no start where they touch, and plants
// grow along the top of both, one place for every 5 units.
TEST_F(JungleSegment, LedgesThatTouchJoinIntoOneAndGrowPlants) {
    auto& decorations = engine.Spawn<ObjectPooler>("{ObjectPooler: {}}");
    decorations.Initialize();
    Lay("p30-crate-ledges");
    engine.Frames(2);
    std::vector<LevelPlatform*> ledges = laid.back()->GetComponentsInChildren<LevelPlatform>();
    ASSERT_EQ(ledges.size(), 2u);
    std::ranges::sort(ledges, {}, [](const LevelPlatform* ledge) { return ledge->position().x; });
    Object& left = ledges[0]->object();
    Object& right = ledges[1]->object();
    EXPECT_TRUE(left.Find("Look/Start")->activeSelf()) << "nothing touches it on the left";
    EXPECT_FALSE(left.Find("Look/End")->activeSelf());
    EXPECT_TRUE(left.Find("Join")->activeSelf());
    EXPECT_FALSE(right.Find("Look/Start")->activeSelf());
    EXPECT_TRUE(right.Find("Look/End")->activeSelf());

    // The ledges are 10 and 5 long: three places, at 2.5 and 7.5 on the first and 2.5 on the second. Each grows
    // something one time in two, so a few layings of the segment grow something somewhere.
    std::set<float> places;
    for (int laying = 0; laying < 8 && places.empty(); ++laying) {
        if (laying > 0) {
            Lay("p30-crate-ledges");
            engine.Frames(2);
        }
        std::vector<LevelPlatform*> these = laid.back()->GetComponentsInChildren<LevelPlatform>();
        ASSERT_EQ(these.size(), 2u);
        const LevelPlatform* lowest =
            std::ranges::min(these, {}, [](const LevelPlatform* ledge) { return ledge->position().x; });
        const Object& first = lowest->object();
        for (Object* plant : Scene::roots()) {
            if (!plant->activeSelf() ||
                !std::set<std::string_view>{"fern", "flower", "bromeliad"}.contains(plant->name()))
                continue;
            EXPECT_FLOAT_EQ(plant->position().y, first.position().y);
            places.insert(plant->position().x - first.position().x);
        }
    }
    EXPECT_FALSE(places.empty()) << "half the places grow something, as a rule";
    for (const float at : places) EXPECT_TRUE(at == 2.5f || at == 7.5f || at == 12.5f) << at;
}

// The loose slabs hold a hero who lands on them and runs along; one who dives onto them breaks through, and the
// crumbling runs on into the ledge that touches them, while he lands on the path below and runs on.
TEST_F(JungleSegment, ALedgeOfLooseSlabsHoldsHimUntilHeDivesThroughIt) {
    for (const bool dive : {false, true}) {
        SCOPED_TRACE(dive ? "diving" : "landing");
        Lay("p03-ledge");
        std::vector<LevelPlatformBreakable*> ledges = laid.back()->GetComponentsInChildren<LevelPlatformBreakable>();
        ASSERT_EQ(ledges.size(), 2u);
        std::ranges::sort(ledges, {}, [](const LevelPlatformBreakable* ledge) { return ledge->position().x; });
        bool jumped = false, dived = false, stoodOnIt = false;
        EXPECT_TRUE(RunPast(45,
                            [&] {
                                const float x = hero.position().x - kStart;
                                if (!jumped && x > 9) Press(30), jumped = true;
                                const bool onIt = hero.CurrentState() == ZabuState::Run && hero.position().y > 3.9f;
                                if (dive && onIt && !stoodOnIt)
                                    Press(18);  // up off the slabs, to come down on them again
                                stoodOnIt = stoodOnIt || onIt;
                                if (dive && !dived && stoodOnIt && x < 30 && hero.position().y > 6 &&
                                    hero.velocity().y < 0) {
                                    input.Set(GameInput::Flag::SwipeDown);
                                    dived = true;
                                }
                            }))
            << "at " << hero.position().x - kStart << ", " << hero.position().y;
        if (!dive) {
            EXPECT_TRUE(stoodOnIt);
            EXPECT_EQ(StateOf(ledges[0]), LevelPlatformBreakable::State::Idle);
            EXPECT_EQ(StateOf(ledges[1]), LevelPlatformBreakable::State::Idle);
            continue;
        }
        ASSERT_TRUE(dived);
        engine.Seconds(1);
        EXPECT_EQ(StateOf(ledges[0]), LevelPlatformBreakable::State::Destroyed) << "the crumbling ran on into it";
        EXPECT_EQ(StateOf(ledges[1]), LevelPlatformBreakable::State::Destroyed);
        for (Object* brick : ledges[0]->object().Find("Bricks")->children()) EXPECT_EQ(brick->localScale(), Vec3(0));
    }
}

// The log that the ledge holds rocks as it sets off, comes down hard on it and breaks through, and rolls on at the
// hero along the path below, where he can jump it.
TEST_F(JungleSegment, TheLogBreaksThroughTheLedgeItRestsOn) {
    Lay("p23-log-roll");
    auto* ledge = laid.back()->GetComponentInChildren<LevelPlatformBreakable>();
    auto* log = laid.back()->GetComponentInChildren<RollingObstacle_Log>();
    ASSERT_TRUE(ledge && log);
    float broke = 0;
    float lowest = log->position().y;
    RunPast(30, [&] {
        if (broke == 0 && StateOf(ledge) != LevelPlatformBreakable::State::Idle) broke = hero.position().x - kStart;
        lowest = std::min(lowest, log->position().y);
    });
    EXPECT_GT(broke, 0) << "the ledge never broke";
    EXPECT_LT(broke, 10) << "it breaks as the log sets off";
    EXPECT_NEAR(lowest, 0, 0.05f) << "the log came down to the path";
}
