/*
 * Pins down how a requested condition is matched against a segment's, and how the level's script
 * produces such requests. The SegmentCondition tests compare two conditions directly, one standing
 * for the segment and one for the request; the roles are not interchangeable. The LevelRhythm
 * tests call UpdateConditions repeatedly on one config, which rewrites the request and returns the
 * entry that fired, or null when none did. The config remembers turns, amounts and last placements
 * between calls, so the order of calls within a test is part of what is tested.
 */
#include <gtest/gtest.h>

#include "level/generation/LevelConfig.h"
#include "level/generation/LevelSegmentCondition.h"
#include "support/TestEngine.h"

using Flag = LevelSegmentCondition::Flag;

namespace {

// Sets the flags and leaves the rest at its defaults, so that flags alone decide a match.
LevelSegmentCondition With(Flag flags) {
    LevelSegmentCondition condition;
    condition.flags = flags;
    return condition;
}

}  // namespace

TEST(SegmentCondition, MatchesFlagsByTheOptionalRules) {
    struct Case {
        Flag segment, request;
        bool matches;
    };
    // The rules differ by flag and direction. SafeToLand may be offered unasked but must be there
    // when asked for. RequireDash and GoldenBanana work the other way: a segment with one needs a
    // request that has it, while such a request also takes a segment without. Padding has to agree
    // on both sides.
    const Case cases[] = {
        {Flag::SafeToLand, Flag::None, true},
        {Flag::None, Flag::SafeToLand, false},
        {Flag::RequireDash, Flag::RequireDash, true},
        {Flag::RequireDash, Flag::None, false},
        {Flag::None, Flag::RequireDash, true},
        {Flag::GoldenBanana | Flag::Bonus, Flag::Bonus, false},
        {Flag::Bonus, Flag::Bonus | Flag::GoldenBanana, true},
        {Flag::PetMount | Flag::SafeToLand, Flag::PetMount, true},
        {Flag::Padding, Flag::None, false},
        {Flag::None, Flag::Padding, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(With(c.segment).Match(With(c.request)), c.matches)
            << With(c.segment).ToString() << " for " << With(c.request).ToString();
    }
}

TEST(SegmentCondition, MatchesIntensitySpeedIntroAndName) {
    LevelSegmentCondition segment;
    segment.intensity = 3;
    LevelSegmentCondition request;
    // With both ends equal the range admits a single intensity, which is how the script's requests
    // come out too.
    request.intensityRangeMin = request.intensityRangeMax = 3;
    EXPECT_TRUE(segment.Match(request));
    request.intensityRangeMin = request.intensityRangeMax = 2;
    EXPECT_FALSE(segment.Match(request));

    // Clears the intensity range of 2, which would otherwise refuse this segment before its speed
    // counted.
    request.ResetToDefault();
    // The segment's default speed range runs from 1 to 2 with both ends included.
    for (const auto& [speed, matches] : {std::pair{1.0f, true}, {2.0f, true}, {2.01f, false}, {0.99f, false}}) {
        request.speed = speed;
        EXPECT_EQ(segment.Match(request), matches) << speed;
    }

    // The loop leaves 0.99 behind, a speed at which no default segment matches.
    request.speed = 1;
    // An intro that names no type serves any requested one; one that names a type serves that type
    // alone.
    LevelSegmentCondition anyIntro = With(Flag::Intro), gameIntro = With(Flag::Intro);
    gameIntro.levelIntroType = LevelIntroType::GameIntro;
    request.flags = Flag::Intro;
    request.levelIntroType = LevelIntroType::WarpGate;
    EXPECT_TRUE(anyIntro.Match(request));
    EXPECT_FALSE(gameIntro.Match(request));
    request.levelIntroType = LevelIntroType::GameIntro;
    EXPECT_TRUE(gameIntro.Match(request));

    LevelSegmentCondition warpGate = With(Flag::Unique);
    warpGate.uniqueName = "Warpgate";
    request = With(Flag::Unique);
    // Asking for a unique segment without its name is not enough, even though the flags agree.
    EXPECT_FALSE(warpGate.Match(request));
    request.uniqueName = "Warpgate";
    EXPECT_TRUE(warpGate.Match(request));
}

TEST(SegmentCondition, TellsAndSetsPetRides) {
    EXPECT_FALSE(With(Flag::PetMount).petRide());
    // A mount counts as a ride only together with RequireDash, while a flag for a certain animal
    // is enough by itself.
    EXPECT_TRUE(With(Flag::PetMount | Flag::RequireDash).petRide());
    EXPECT_TRUE(With(Flag::PetRideSnake).petRide());
    EXPECT_FALSE(With(Flag::Teleport).petRide());

    LevelSegmentCondition request = With(Flag::SafeToLand | Flag::PetFinish);
    request.SetPetRide(true, ZabuState::RideSnake);
    EXPECT_EQ(request.flags, Flag::SafeToLand | Flag::PetFinish | Flag::PetRideSnake);
    // Run stands for no animal, so the call adds no flag, and the snake set before stays.
    request.SetPetRide(true, ZabuState::Run);
    EXPECT_EQ(request.flags, Flag::SafeToLand | Flag::PetFinish | Flag::PetRideSnake);
    request.flags |= Flag::PetRideKangaroo | Flag::PetRideBoar;
    // Switching the ride off clears the flags of every animal set here, not just one, and leaves
    // SafeToLand and PetFinish alone.
    request.SetPetRide(false, ZabuState::None);
    EXPECT_EQ(request.flags, Flag::SafeToLand | Flag::PetFinish);
}

namespace {

// An end of -1 leaves the range open, so the entry applies at any distance from 0 on.
LevelConfig::PlacementConfig Script(std::vector<std::string> intensities) {
    LevelConfig::PlacementConfig config;
    config.range = {0, -1};
    config.intensities = std::move(intensities);
    return config;
}

}  // namespace

TEST(LevelRhythm, DrawsOneToFiveWhenNoEntryFires) {
    const TestEngine engine;
    LevelConfig config;
    LevelSegmentCondition request;
    std::array<int, 11> seen{};
    for (int i = 0; i < 500; ++i) {
        EXPECT_EQ(config.UpdateConditions(request, {.globalSpeed = 1.3f, .canDash = true}), nullptr);
        ASSERT_EQ(request.intensityRangeMin, request.intensityRangeMax);
        ++seen[request.intensityRangeMin];
    }
    EXPECT_EQ(seen[0], 0);
    // 500 draws over five values average 100 each, so a floor of 50 leaves ample room for chance.
    for (int intensity = 1; intensity <= 5; ++intensity) EXPECT_GT(seen[intensity], 50) << intensity;
    EXPECT_EQ(request.speed, 1.3f);
    EXPECT_EQ(request.flags, Flag::RequireDash);
}

TEST(LevelRhythm, FollowsTheScriptInTurnAndByChance) {
    const TestEngine engine;
    LevelConfig config;
    config.placementConfigList = {Script({"1", "2"})};
    LevelSegmentCondition request;
    // Each call takes the next string, and after the last the script begins again.
    for (const int expected : {1, 2, 1, 2}) {
        config.UpdateConditions(request, {});
        EXPECT_EQ(request.intensityRangeMin, expected);
    }

    // Within one string a character is drawn by chance: P is one of four, so about a quarter of
    // the requests carry a mount. P itself brings intensity 0, like the zeros.
    config.placementConfigList = {Script({"000P"})};
    int mounts = 0;
    for (int i = 0; i < 2000; ++i) {
        config.UpdateConditions(request, {});
        if (request.Has(Flag::PetMount)) ++mounts;
        EXPECT_EQ(request.intensityRangeMin, 0);
    }
    EXPECT_NEAR(mounts / 2000.0, 0.25, 0.04);
}

TEST(LevelRhythm, LimitsRangesRepeatsAndWhatCanBePlaced) {
    const TestEngine engine;
    LevelConfig config;
    LevelConfig::PlacementConfig limited = Script({"3"});
    limited.amount = 2;
    config.placementConfigList = {limited};
    LevelSegmentCondition request;
    EXPECT_NE(config.UpdateConditions(request, {}), nullptr);
    EXPECT_NE(config.UpdateConditions(request, {}), nullptr);
    EXPECT_EQ(config.UpdateConditions(request, {}), nullptr);
    // The reset clears the count of placements but keeps the script, so the entry may fire twice
    // more.
    config.ResetToDefault();
    EXPECT_NE(config.UpdateConditions(request, {}), nullptr);

    LevelConfig::PlacementConfig pets = Script({"P"});
    pets.hasPetMount = true;
    pets.repeatType = LevelConfig::PlacementConfig::RepeatType::RepeatDistance;
    // Equal ends make the drawn repeat exactly 100, so the distances below are certain.
    pets.repeat = {100, 100};
    pets.range = {500, 800};
    config.placementConfigList = {pets};
    EXPECT_EQ(config.UpdateConditions(request, {.distanceTotalInUnits = 1000, .canPlacePetMount = false}), nullptr);
    EXPECT_EQ(config.placementConfigList[0].lastPlacementValue, 0) << "skipped before any repeat is drawn";
    // Out of range, yet the repeat has passed: the next chance comes a whole repeat later.
    EXPECT_EQ(config.UpdateConditions(request, {.distanceTotalInUnits = 450, .canPlacePetMount = true}), nullptr);
    EXPECT_EQ(config.placementConfigList[0].lastPlacementValue, 450);
    // 450 and a repeat of 100 give 550, so 540 is too early although it lies within 500 to 800;
    // 550 satisfies both.
    EXPECT_EQ(config.UpdateConditions(request, {.distanceTotalInUnits = 540, .canPlacePetMount = true}), nullptr);
    EXPECT_NE(config.UpdateConditions(request, {.distanceTotalInUnits = 550, .canPlacePetMount = true}), nullptr);
    EXPECT_TRUE(request.Has(Flag::PetMount));

    config.placementConfigList = {Script({"4"})};
    config.placementConfigList[0].range = {100, -1};
    EXPECT_EQ(config.UpdateConditions(request, {.distanceTotalInUnits = 99}), nullptr);
    // A huge distance still fires, as the end of -1 sets no upper limit.
    EXPECT_NE(config.UpdateConditions(request, {.distanceTotalInUnits = 1e7f}), nullptr);
}

TEST(LevelRhythm, ReportsABadScriptCharacter) {
    TestEngine engine;
    LevelConfig config;
    config.placementConfigList = {Script({"x"})};
    LevelSegmentCondition request;
    config.UpdateConditions(request, {});
    // An unknown character is reported and then counts as intensity 0 without flags, so the
    // request stays usable.
    EXPECT_EQ(request.intensityRangeMin, 0);
    EXPECT_EQ(request.flags, Flag::None);
    EXPECT_TRUE(engine.TakeError("invalid level config entry (x) at position: 0"));
}
