#include "characters/pets/PlayerBoar.h"
#include "engine/render/MeshRenderer.h"
#include "level/entities/ObstacleStatic.h"
#include "worlds/UndergroundFixture.h"
#include "worlds/underground/TreasureMapBlocks.h"

// The presses that take a mortal hero through each plain segment at the slowest and the fastest speed it can come at,
// and where he leaves the ground; a segment with ground all the way needs none.
TEST_F(UndergroundSegment, ThePlainSegmentsCanBeClearedByJumpingWhereTheBananasSay) {
    struct Case {
        std::string_view segment;
        std::vector<std::pair<float, int>> presses;  ///< Where, and for how many steps.
        float end;
        float speed = 1;
    };
    const Case cases[] = {
        {"p01-stroll", {}, 38},
        {"p02-first-gap", {{13.5f, 18}}, 38},
        {"p03-shelf", {{33, 18}}, 43},
        {"p04-crate-pair", {}, 38},
        {"p05-twin-gaps", {{9.5f, 18}, {23.5f, 18}}, 43},
        {"p06-steps-up", {}, 48},
        {"p07-crate-stack", {}, 38},
        {"p08-bridge", {{11, 18}}, 48},
        {"p09-islands", {{7.5f, 18}, {20, 18}, {32.5f, 18}}, 53},
        {"p11-spring-shelf", {}, 48},
        {"p12-high-road", {{17, 18}}, 53},
        {"p13-crate-brink", {{4.5f, 18}, {19.5f, 18}}, 43},
        {"p14-stepping-stones", {{7.5f, 18}, {17, 18}, {26, 18}, {35, 18}}, 53},
        {"p15-zigzag", {{8, 18}, {18, 18}, {28.5f, 18}, {39, 18}}, 58},
        {"p17-long-leap", {{13, 45}}, 53, 1.1f},
        {"p18-pillars", {{9, 18}, {18, 18}, {27, 18}, {36, 18}}, 58},
        {"p20-lava-run", {{7.5f, 18}, {19, 18}, {32.5f, 18}}, 63},
        {"p21-bat-cloud", {{16, 18}}, 38},
        {"p22-stalactite-crates", {{21.5f, 18}}, 43},
        {"p23-fountain-lift", {{12.5f, 18}}, 53},
        {"p24-tilting-bridge", {{10.5f, 18}, {23, 18}}, 48},
        {"p25-collapsing-slabs", {{10.5f, 18}, {19, 18}, {29.5f, 18}}, 53},
        {"p26-updraft-glide", {{13, 50}}, 53},
        {"p28-miners-rest", {{12.5f, 18}, {26.5f, 18}}, 43},
        {"p29-stalactite-alley", {{8.5f, 18}, {23.5f, 18}, {41.5f, 18}}, 58},
        {"p30-fountain-chain", {{10.5f, 18}, {20.5f, 18}, {30.5f, 18}}, 63},
    };
    Lay("p17-long-leap");
    EXPECT_FALSE(RunPast(53)) << "a crack that no one jumps is a crack";

    for (const float fastest : {0.0f, 1.7f})
        for (const Case& c : cases) {
            SCOPED_TRACE(Format("{0} at {1}", c.segment, fastest > 0 ? fastest : c.speed));
            Game::info->globalSpeedModifierOverride = fastest > 0 ? fastest : c.speed;
            EXPECT_TRUE(Clears(c.segment, c.presses, c.end))
                << "died at " << hero.position().x + 10000 << ", " << hero.position().y;
            engine.Frames(1);
        }
}

// Where a boulder or a fireball meets the hero depends on when it starts, so these look for a jump that works.
TEST_F(UndergroundSegment, TheBouldersAndFireballsCanBeJumpedAtSomeMoment) {
    struct Case {
        std::string_view segment;
        std::vector<std::pair<float, int>> before;  ///< Fixed presses ahead of the boulder.
        float from, to, end;
    };
    const Case cases[] = {
        {"p10-boulder-run", {}, 10, 46, 53},
        {"p16-gauntlet", {{8, 18}, {23, 18}}, 30, 56, 58},
        {"p19-boulder-gap", {{17, 18}}, 25, 55, 58},
        {"p27-fireball-crack", {}, 10, 19, 43},
    };
    for (const float speed : {1.0f, 1.7f})
        for (const Case& c : cases) {
            SCOPED_TRACE(Format("{0} at {1}", c.segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            EXPECT_TRUE(ClearsWithAJumpBetween(c.segment, c.before, c.from, c.to, c.end));
        }
}

// No teleport asks for the map, so the stones of the treasure map floor the way down to the boat instead.
TEST_F(UndergroundSegment, TheMapStonesFloorTheWayToTheBoatUntilAllFourPiecesAreWon) {
    Game::save->SetDataById("Special_TreasureMap_Reward_2", 1);
    Lay("teleport-boat");
    Object& stones = *laid.front()->FindDescendant("MapStones");
    const auto& blocks = *stones.GetComponent<Australia_TeleportBlocks>();
    for (const char* stone : {"Stone1", "Stone2", "Stone3", "Stone4"}) {
        EXPECT_TRUE(stones.Find(stone)->activeSelf()) << stone;
    }
    const auto fresnel = [&](const char* stone) {
        const auto* look = stones.Find(stone)->Find("Look")->GetComponent<MeshRenderer>();
        return look->ValuesOver(look->materialAt()).fresnelColor;
    };
    EXPECT_EQ(fresnel("Stone2"), blocks.colorUnlocked) << "the piece he has glows";
    EXPECT_EQ(fresnel("Stone3"), blocks.colorLocked);
    EXPECT_TRUE(RunPast(48)) << "he runs over the stones, past the boat";

    for (const char* piece :
         {"Special_TreasureMap_Reward_1", "Special_TreasureMap_Reward_3", "Special_TreasureMap_Reward_4"}) {
        Game::save->SetDataById(piece, 1);
    }
    Lay("teleport-boat");
    for (const char* stone : {"Stone1", "Stone2", "Stone3", "Stone4"}) {
        EXPECT_FALSE(laid.front()->FindDescendant(stone)->activeSelf())
            << stone << " is gone, and the way down is open";
    }
    // The same copy, laid again once a piece is lost (or an event mission that hid them is over), floors it again.
    Game::save->SetDataById("Special_TreasureMap_Reward_1", 0);
    laid.front()->FindDescendant("MapStones")->GetComponent<Australia_TeleportBlocks>()->OnReset();
    EXPECT_TRUE(laid.front()->FindDescendant("Stone1")->activeSelf());
}

// The boar's rides, from a mount at their start: presses where the boar must jump, and it comes through alive, never
// stunned by what it charges through, which would let the chaser catch it up.
TEST_F(UndergroundSegment, TheBoarsRidesCanBeClearedByJumpingWhereTheBananasSay) {
    struct Case {
        std::string_view segment;
        std::vector<float> presses;
        float end;
    };
    const Case cases[] = {
        {"ride-block-rows", {}, 58},      {"ride-chain", {}, 58},      {"ride-spikes", {13, 31, 47}, 58},
        {"ride-lava-leap", {12, 35}, 58}, {"ride-high-shelf", {}, 58}, {"ride-gauntlet", {15, 38}, 63},
        {"ride-slabs", {}, 58},
    };
    for (const float speed : {1.0f, 1.7f})
        for (const Case& c : cases) {
            SCOPED_TRACE(Format("{0} at {1}", c.segment, speed));
            Game::info->globalSpeedModifierOverride = speed;
            Lay(c.segment);
            auto& boar = engine.Spawn<PlayerBoar>("{use: characters/boar/boar, at: [5, 0]}", laid.front());
            boar.Initialize();
            size_t next = 0;
            bool alive = true, boosted = true, stunned = false;
            for (int step = 0; step < 60 * 20 && boar.position().x < -10000 + c.end; ++step) {
                // A ride comes long after the mount, when its boost has worn off.
                if (boosted && boar.isControlling()) {
                    boar.runController->SetConfigModifier(std::nullopt);
                    boar.runController->SetVelocityForward(boar.baseMoveSpeed());
                    boosted = false;
                }
                if (next < c.presses.size() && boar.position().x + 10000 > c.presses[next] && boar.isControlling()) {
                    input.Set(GameInput::Flag::Pressed | GameInput::Flag::Down);
                    ++next;
                }
                engine.Frames(1);
                input.ClearAtEndOfFrame();
                stunned |= boar.CurrentState() == BoarState::Stun;
                if (boar.isDead() || boar.position().y < -6) {
                    alive = false;
                    break;
                }
            }
            EXPECT_TRUE(alive && boar.isControlling())
                << "the boar went down at " << boar.position().x + 10000 << ", " << boar.position().y;
            EXPECT_FALSE(stunned);
            for (ObstacleBoarBlock* slab : laid.front()->GetComponentsInChildren<ObstacleBoarBlock>()) {
                EXPECT_FALSE(slab->object().Find("Look")->activeSelf()) << "the charge breaks every slab";
            }
        }
}
