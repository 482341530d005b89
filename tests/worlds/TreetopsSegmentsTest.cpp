#include "characters/entities/WorldCollider.h"
#include "data/GameDataTransaction.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "level/SegmentRun.h"
#include "level/entities/Teleport.h"
#include "worlds/treetops/TreetopsEntities.h"

namespace {

/// The hero on one of the Treetops' segments, laid alone with crowns before and after it, and nothing below.
class TreetopsSegment : public SegmentRun {
protected:
    TreetopsSegment()
        : SegmentRun(
              "treetops",
              "{use: level/pools, LevelObjectPooler: {treetops: {levelObject: worlds/treetops/entities/treetop}, "
              "balloonFish: {levelObject: worlds/treetops/entities/balloon-fish}}}") {}

    /// Lays the segment after a last crown of the segment before, as the track would, and drops him onto that crown.
    void Lay(std::string_view segment) {
        ClearSegments();
        LaySegment("padding-crowns", -20);
        LaySegment(segment);
        StartAt(-5.5f, 2, ZabuState::Fall);
    }

    /// Whether a crown or a bridge lies below him, close enough ahead to come down on.
    bool SomethingBelow() const {
        const float x = hero.position().x;
        for (const Treetops_Treetop* crown : Scene::FindComponents<Treetops_Treetop>()) {
            if (crown->object().activeInHierarchy() && std::abs(crown->position().x - x) < 3.5f &&
                crown->position().y < hero.position().y + 0.5f) {
                return true;
            }
        }
        return Physics::Raycast(hero.position() + Vec3(0.5f, 0.5f, 0), {0, -1, 0}, 30, kGroundLayers).has_value();
    }

    /// Runs until he is past x (from the segment's start), or until he falls below the crowns; false if he did. A
    /// player who glides holds on while he comes down with nothing under him.
    bool RunPast(float x, bool glide = false) {
        for (int step = 0; step < 60 * 20; ++step) {
            const bool hold = glide && hero.runController->velocity().y < 0 && !SomethingBelow();
            input.Set(GameInput::Flag::Down, hold);
            input.Set(GameInput::Flag::Up, !hold);
            engine.Frames(1);
            input.ClearAtEndOfFrame();
            if (hero.isDead() || hero.position().y < -6) return false;
            if (hero.position().x > -10000 + x) return true;
        }
        return false;
    }
};

// The gentlest segments, the gifts, and those that come between any two, carry a hero who does nothing from crown to
// crown, from the start of a run to the fastest of champion mode. The rest ask for a glide or a dive somewhere.
TEST_F(TreetopsSegment, TheGentleOnesBounceHimAcrossWithoutATouch) {
    for (const float speed : {1.0f, 1.7f})
        for (const auto& [segment, end] :
             {std::pair{"p01-first-hops", 38.0f}, std::pair{"p02-gentle-steps", 44.0f},
              std::pair{"p03-bridge-walk", 48.0f}, std::pair{"p06-up-and-down", 48.0f},
              std::pair{"p11-crown-mountain", 88.0f}, std::pair{"padding-crowns", 18.0f},
              std::pair{"padding-bridge", 18.0f}, std::pair{"safe-landing", 38.0f}, std::pair{"bonus-canopy", 58.0f},
              std::pair{"bonus-golden", 58.0f}, std::pair{"intro-warpgate", 38.0f}}) {
            SCOPED_TRACE(Format("{0} at {1}", segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            Lay(segment);
            EXPECT_TRUE(RunPast(end)) << "fell at " << hero.position().x + 10000 << ", " << hero.position().y;
        }
}

// The wide gaps, the long climbs and the balloons are crossed by a player who only glides while nothing lies below.
TEST_F(TreetopsSegment, TheWideOnesAreCrossedByGlidingOverTheGaps) {
    for (const float speed : {1.0f, 1.7f})
        for (const auto& [segment, end] : {std::pair{"p04-wide-gaps", 48.0f}, std::pair{"p09-balloon-stairs", 68.0f},
                                           std::pair{"p12-the-ladder", 128.0f}, std::pair{"p20-long-glide", 68.0f},
                                           std::pair{"p22-cloud-steps", 58.0f}}) {
            SCOPED_TRACE(Format("{0} at {1}", segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            Lay(segment);
            EXPECT_TRUE(RunPast(end, true)) << "fell at " << hero.position().x + 10000 << ", " << hero.position().y;
        }
}

}  // namespace

// No teleport checks a lock, so the deck only holds the airplane while the snow is open.
TEST(TreetopsTeleport, TheAirplaneNorthWaitsOnItsDeckOnlyOnceTheSnowIsOpen) {
    TestEngine engine;
    engine.Spawn("{use: boot, with: {UI: {active: false}}}");
    LevelSegment& deck = engine.Spawn<LevelSegment>("{use: worlds/treetops/segments/teleport-airplane}");
    Object& airplane = *deck.object().Find("Airplane");
    const TeleportAnimation& vehicle = *airplane.GetComponentInChildren<TeleportAnimation>(Search::IncludeInactive);
    EXPECT_EQ(vehicle.teleportToScene, SceneId::Level_Snow);

    deck.OnReset();
    EXPECT_FALSE(airplane.activeSelf());
    Game::save->AddTransaction(GameDataTransaction("Unlock_Level_Snow", 1));
    deck.OnReset();
    EXPECT_TRUE(airplane.activeSelf());
}
