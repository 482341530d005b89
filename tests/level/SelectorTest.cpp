/*
 * Checks how a level's segment selectors answer a request. Each test spawns a level from an inline
 * list of segments, hands a selector a LevelSegmentCondition, and looks at the verdict, the
 * segment handed back and, in places, the flags left in the request, which a selector may rewrite.
 * The totem selector keeps its progress in static members that outlive a test, so the tests that
 * use it call Reset once the level is up and before they set the distance.
 */
#include "level/LevelFixture.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentLinked.h"

using Flag = LevelSegmentCondition::Flag;

namespace {

// Three teleports share two targets, so a count of targets differs from a count of segments. Both
// bonuses carry Bonus and only one adds GoldenBanana, so which of them comes back shows whether
// that upgrade was heeded.
constexpr std::string_view kTeleports = R"(
  - {name: Intro, LevelSegment: {segmentId: 1, endPos: 25, conditions: {flags: [Intro]}}}
  - {name: A, LevelSegment: {segmentId: 4, endPos: 30, conditions: {intensity: 1}}}
  - {name: ToBeach, LevelSegment: {segmentId: 20, endPos: 30, teleportTarget: Level_Beach, conditions: {flags: [Teleport]}}}
  - {name: ToSnow, LevelSegment: {segmentId: 21, endPos: 30, teleportTarget: Level_Snow, conditions: {flags: [Teleport]}}}
  - {name: ToSnowToo, LevelSegment: {segmentId: 22, endPos: 30, teleportTarget: Level_Snow, conditions: {flags: [Teleport]}}}
  - {name: Bonus, LevelSegment: {segmentId: 30, endPos: 30, conditions: {flags: [Bonus]}}}
  - {name: Golden Banana Bonus, LevelSegment: {segmentId: 31, endPos: 30, conditions: {flags: [Bonus, GoldenBanana]}}}
)";

LevelSegmentCondition Asking(Flag flags) {
    LevelSegmentCondition request;
    request.flags = flags;
    return request;
}

}  // namespace

class Selectors : public LevelFixture {};

TEST_F(Selectors, TeleportsRotateThroughTheirTargetsAndSurviveAShorterList) {
    LevelSegmentController& level = SpawnLevel(kTeleports);
    LevelSegmentSelectorTeleport& teleport = *level.selectorTeleport;
    ASSERT_EQ(teleport.teleportTargets.size(), 2u) << "a target is listed once however many segments lead there";
    EXPECT_TRUE(teleport.canPlace());

    std::set<SceneId> reached;
    // Four picks over two targets leave room for each to come up twice. The request is built anew
    // each time because the selector strips RequireDash from the one it is given.
    for (int i = 0; i < 4; ++i) {
        LevelSegmentCondition request = Asking(Flag::Teleport | Flag::RequireDash);
        LevelSegment* segment = nullptr;
        ASSERT_TRUE(teleport.TrySelectLevelSegment(request, segment));
        EXPECT_EQ(request.flags, Flag::Teleport);
        reached.insert(segment->teleportTarget);
    }
    EXPECT_EQ(reached.size(), 2u);

    LevelSegmentCondition plain = Asking(Flag::None);
    LevelSegment* none = nullptr;
    EXPECT_FALSE(teleport.TrySelectLevelSegment(plain, none));

    // An index such as a longer list could have left behind: 7 is past the end of these two
    // targets. Initialize has to bring it back into range before the next pick uses it.
    teleport.teleportTargetIndex = 7;
    teleport.Initialize();
    EXPECT_EQ(teleport.teleportTargetIndex, 0);
    LevelSegmentCondition request = Asking(Flag::Teleport);
    LevelSegment* segment = nullptr;
    EXPECT_TRUE(teleport.TrySelectLevelSegment(request, segment));
}

TEST_F(Selectors, TheTopTotemPlacesItsFirstBonusAtEightyMetresAndEveryFiveHundredAfter) {
    Game::save->data.gameData["Upgrade_Totem_3"] = 1;
    LevelSegmentController& level = SpawnLevel(kTeleports);
    LevelSegmentSelectorBonusJungleTotem::Reset();
    // Real distance runs at two units to the shown metre, so the 80 metres of the test's name are
    // 160 here.
    EXPECT_FLOAT_EQ(LevelSegmentSelectorBonusJungleTotem::nextTargetDistanceReal, 160);

    GameInfo& info = *Game::info;
    LevelSegmentCondition request;
    LevelSegment* segment = nullptr;
    // Total and current-level distance move together, so the outcome does not depend on which of
    // them is read. 150 falls short of the target of 160, and 170 is past it.
    info.distanceTraveledRealTotal = info.distanceTraveledRealCurrentLevel = 150;
    EXPECT_FALSE(level.selectorBonusJungleTotem->TrySelectLevelSegment(request, segment));
    info.distanceTraveledRealTotal = info.distanceTraveledRealCurrentLevel = 170;
    ASSERT_TRUE(level.selectorBonusJungleTotem->TrySelectLevelSegment(request, segment));
    EXPECT_EQ(segment->name(), "Bonus") << "without the golden banana upgrade";
    // The next target is counted from the last target, not from where the bonus was granted: 160 +
    // 1000 (500 metres) = 1160, where counting from 170 would give 1170.
    EXPECT_FLOAT_EQ(LevelSegmentSelectorBonusJungleTotem::nextTargetDistanceReal, 1160);

    // While a ride's request is in force, or a bonus is still on the track, none comes.
    info.distanceTraveledRealTotal = 2000;
    // At 2000 the target of 1160 is well behind, so distance is no reason to refuse; the ride's
    // flag in the request is.
    LevelSegmentCondition riding = Asking(Flag::PetRideBoar);
    EXPECT_FALSE(level.selectorBonusJungleTotem->TrySelectLevelSegment(riding, segment));
    // Segment 30 is the plain Bonus of kTeleports. canPlace takes no request, so this refusal
    // cannot come from the ride's flag above.
    level.PlaceSegment(level.GetLevelSegmentById(30));
    EXPECT_FALSE(level.selectorBonusJungleTotem->canPlace());
}

TEST_F(Selectors, AFirstGoldenBananaBonusIsTheOneNamedForIt) {
    Game::save->data.gameData["Upgrade_Totem_1"] = 1;
    Game::save->data.gameData["Upgrade_GoldenBanana_1"] = 1;
    LevelSegmentController& level = SpawnLevel(kTeleports);
    LevelSegmentSelectorBonusJungleTotem::Reset();
    // Far enough that the first bonus is due, so the pick turns on the upgrades alone. Both bonus
    // segments would answer to the Bonus flag.
    Game::info->distanceTraveledRealTotal = Game::info->distanceTraveledRealCurrentLevel = 1000;
    LevelSegmentCondition request;
    LevelSegment* segment = nullptr;
    ASSERT_TRUE(level.selectorBonusJungleTotem->TrySelectLevelSegment(request, segment));
    EXPECT_EQ(segment->name(), "Golden Banana Bonus");
    EXPECT_FALSE(LevelSegmentSelectorBonusJungleTotem::shouldPlace) << "the first totem gives one bonus a run";
}

TEST_F(Selectors, ALinkedSegmentDocksOntoItsDummyAndLeavesThePlacementBehind) {
    LevelSegmentController& level = SpawnLevel(R"(
  - {name: Intro, LevelSegment: {segmentId: 1, endPos: 25, conditions: {flags: [Intro]}}}
  - {name: Dock, LevelSegmentLinkedDummy: {segmentId: 41, endPos: 30}}
  - {name: Raft, LevelSegmentLinked: {segmentId: 40, endPos: 30, _linkedSegment: Dock, _placementOffset: [-20, 0, 0]}}
)");
    const Vec3 before = level.placementPosition();
    LevelSegment* raft = level.PlaceSegment(level.GetLevelSegmentById(40));
    ASSERT_NE(raft, nullptr);
    EXPECT_EQ(level.placementPosition(), before) << "a linked segment leaves the placement where it was";
    EXPECT_EQ(raft->segmentType(), LevelSegment::SegmentType::Linked);
    // The pick is random, so a single draw could miss the dummy by luck; twenty draws make a
    // wrongly eligible one very likely to show.
    for (int i = 0; i < 20; ++i) {
        const LevelSegment* weighted = level.selectorDefault->PickSegmentRandomWeighted(Asking(Flag::None));
        ASSERT_NE(weighted, nullptr);
        EXPECT_NE(weighted->segmentId, 41) << "nothing picks the dummy by chance";
    }
}

TEST_F(Selectors, AMountAskedForWithADashIsAMountAloneAndDecidesThePickEvenWhenNoneIsFound) {
    LevelSegmentController& level = SpawnLevel(R"(
  - {name: Intro, LevelSegment: {segmentId: 1, endPos: 25, conditions: {flags: [Intro]}}}
  - {name: Mount, LevelSegment: {segmentId: 70, endPos: 40, conditions: {flags: [PetMount, SafeToLand]}}}
)");
    LevelSegmentSelectorPetRide& petRide = *level.selectorPetRide;
    level.sceneInfo().canPlacePetRide = false;
    // The same request serves both tries, refused while the pet is locked and granted after. Its
    // flags are compared only after the second, when RequireDash must be gone.
    LevelSegmentCondition request = Asking(Flag::PetMount | Flag::RequireDash);
    LevelSegment* segment = nullptr;
    EXPECT_FALSE(petRide.TrySelectLevelSegment(request, segment)) << "not while the world's pet is locked";

    level.sceneInfo().canPlacePetRide = true;
    ASSERT_TRUE(petRide.TrySelectLevelSegment(request, segment));
    EXPECT_EQ(request.flags, Flag::PetMount);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->name(), "Mount");

    // RequireDash is what sets the two requests apart: with it the mount is picked here, without
    // it the selector declines. A granted request has lost that flag and so looks just like this
    // one. The segment pointer was filled by the earlier pick, so only the return value counts.
    LevelSegmentCondition bare = Asking(Flag::PetMount);
    EXPECT_FALSE(petRide.TrySelectLevelSegment(bare, segment)) << "a bare mount falls through to the history";
}
