/*
 * Chooses the template for the next stretch of track, with a separate selector for each kind of
 * need: ordinary track, padding, pet rides, missions, teleports and bonuses. The selectors that
 * draw at random filter the controller's templates through Match into s_segments and pick from
 * there by weight, while the mission selector takes the first match. A result of true settles the
 * pick. The pet ride and teleport selectors may rewrite the caller's request on the way. The
 * mission and teleport selectors work from what Initialize gathered, so it has to run before they
 * are asked.
 */
#include "level/generation/LevelSegmentSelector.h"

#include "characters/hero/PlayerZabu.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "engine/base/Shutdown.h"
#include "foundation/ListExtensions.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/missions/Mission.h"
#include "metagame/missions/MissionsManager.h"

using Flag = LevelSegmentCondition::Flag;

namespace {

// Callers compare the result with > and >=, which is a test of numeric order and not of single
// bits: the highest bit set decides. Renumbering the Flag values would therefore change what those
// comparisons let through.
int32_t Signed(Flag flags) {
    return static_cast<int32_t>(flags);
}

bool isRidingPet() {
    return Game::player && Game::player->isRidingPet();
}

bool isExtendedDashing() {
    return Game::player && Game::player->isExtededDashing();
}

// A fresh request for selectors that leave the caller's own one untouched; the speed is read at
// the moment of the pick.
LevelSegmentCondition RequestAtRunSpeed(Flag flags) {
    LevelSegmentCondition request;
    request.flags = flags;
    request.speed = Game::info->globalSpeedModifier();
    return request;
}

}  // namespace

// These statics belong to no selector object, so destroying the selectors does not clear them.
// Unlike Reset, this does not go through RefreshNextBonusTarget, which needs Game::config.
AT_SHUTDOWN {
    LevelSegmentSelectorBonusJungleTotem::shouldPlace = false;
    LevelSegmentSelectorBonusJungleTotem::amountPlaced = 0;
    LevelSegmentSelectorBonusJungleTotem::nextTargetDistanceReal = 0;
    LevelSegmentSelectorBonusJungleTotem::lastTargetDistanceReal = 0;
}

// Leaves the matching templates in s_segments after the pick; the totem selector searches them
// again afterwards. The list is cleared first, so nothing from an earlier request takes part.
LevelSegment* LevelSegmentSelector::PickSegmentRandomWeighted(const LevelSegmentCondition& condition) {
    s_segments.clear();
    for (const Ref<LevelSegment>& segment : controller.segmentsAll()) {
        if (segment && segment->conditions.Match(condition)) s_segments.push_back(segment.get());
    }
    return PickFromCandidates();
}

// Does not filter or clear anything: the caller must have filled s_segments for the present
// request. The selectors read a null result as nothing to place.
LevelSegment* LevelSegmentSelector::PickFromCandidates() const {
    return Tavrin::ListExtensions::GetRandomWeighted(s_segments);
}

bool LevelSegmentSelectorRandomWeighted::TrySelectLevelSegment(LevelSegmentCondition& condition,
                                                               LevelSegment*& newSegment) {
    newSegment = PickSegmentRandomWeighted(condition);
    return newSegment != nullptr;
}

bool LevelSegmentSelectorDebugForce::TrySelectLevelSegment(LevelSegmentCondition&, LevelSegment*& newSegment) {
    newSegment = nullptr;
    return false;
}

// Also true while there is no player, since isRidingPet is false then.
bool LevelSegmentSelectorPadding::HasPetEnabledPadding() const {
    return !isRidingPet();
}

bool LevelSegmentSelectorPadding::TrySelectLevelSegment(LevelSegmentCondition&, LevelSegment*& newSegment) {
    newSegment = nullptr;
    const LevelSegment* last = controller.lastPlacedsegment();
    // A last segment that is padding itself blocks another, so two never follow each other through
    // this selector. With nothing placed yet, last is null and padding is allowed.
    if (!controller.sceneInfo().hasPadding || !HasPetEnabledPadding() || (last && last->conditions.padding())) {
        return false;
    }
    newSegment = PickSegmentRandomWeighted(RequestAtRunSpeed(Flag::Padding));
    return newSegment != nullptr;
}

bool LevelSegmentSelectorHistory::TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) {
    s_segments.clear();
    // While a linked segment is active, other linked templates are left out below, so this
    // selector never adds a second one beside it.
    const bool linkedOnTrack = std::ranges::any_of(controller.segmentsActive(), [](const LevelSegment* segment) {
        return segment->segmentType() == LevelSegment::SegmentType::Linked;
    });
    for (const Ref<LevelSegment>& segment : controller.segmentsAll()) {
        if (!segment || !segment->conditions.Match(condition)) continue;
        if (linkedOnTrack && segment->segmentType() == LevelSegment::SegmentType::Linked) continue;
        // Compared by segmentId and not by pointer, so a different template with the same id
        // counts as used too.
        const bool recent = std::ranges::any_of(
            segmentsHistory, [&](const LevelSegment* used) { return used->segmentId == segment->segmentId; });
        if (!recent) s_segments.push_back(segment.get());
    }
    // Only a successful pick enters the history. If all the matches are recent, say three matches
    // that are all among the last five, the result is null and false, and the history stays as it
    // was.
    newSegment = PickFromCandidates();
    if (newSegment) segmentsHistory.Add(newSegment);
    return newSegment != nullptr;
}

bool LevelSegmentSelectorPetRide::canPlace() const {
    return controller.sceneInfo().canPlacePetRide && !isExtendedDashing();
}

bool LevelSegmentSelectorPetRide::TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) {
    newSegment = nullptr;
    if (!canPlace()) return false;

    // Once the ride's finish is placed, this branch no longer applies even though he is still
    // riding. The player is known to exist here, because isRidingPet checks for it.
    if (isRidingPet() && !controller.isPetFinishPlaced()) {
        // The caller's request is replaced, not narrowed: whatever it asked for gives way to track
        // that suits the ride and the hero's current state. SafeToLand is cleared last, after
        // SetPetRide has filled in the request.
        condition.ResetToDefault();
        condition.SetPetRide(true, Game::player->CurrentState());
        condition.Set(Flag::SafeToLand, false);
        s_segments.clear();
        for (const Ref<LevelSegment>& segment : controller.segmentsAll()) {
            if (!segment || !segment->conditions.Match(condition)) continue;
            const bool recent = std::ranges::any_of(
                segmentsHistory, [&](const LevelSegment* used) { return used->segmentId == segment->segmentId; });
            if (!recent) s_segments.push_back(segment.get());
        }
        newSegment = PickFromCandidates();
        if (newSegment) {
            segmentsHistory.Add(newSegment);
        } else {
            Log::Warning("unable to pick pet ride segment that was not already placed");
            // A repeat from the history is preferred to leaving the ride without track. This draw
            // is not added to the history again.
            newSegment = Tavrin::ListExtensions::GetRandomWeighted(segmentsHistory);
        }
        return newSegment != nullptr;
    }

    if (Signed(condition.flags) > Signed(Flag::PetMount)) {
        condition.ResetToDefault();
        condition.flags = Flag::PetMount;
        newSegment = PickSegmentRandomWeighted(condition);
        return true;
    }
    return false;
}

// Remembers which missions were open at this moment, so that TrySelectLevelSegment can skip the
// others cheaply. A mission that becomes active later is not considered until this runs again.
void LevelSegmentSelectorUniqueMission::Initialize() {
    shouldCheck_NorthPoleTicket2 = IsMissionActive(missionID_NorthPoleTicket2);
    shouldCheck_NorthPoleTicket3 = IsMissionActive(missionID_NorthPoleTicket3);
    shouldCheck_FirstToucanMission = IsMissionActive(missionID_FirstToucanMission);
    shouldCheck_FirstTurtleMission = IsMissionActive(missionID_FirstTurtleMission);
    shouldCheck_TreasureMap2 = IsMissionActive(missionID_TreasureMap2);
    shouldCheck_TreasureMap4 = IsMissionActive(missionID_TreasureMap4);
}

bool LevelSegmentSelectorUniqueMission::IsMissionActive(std::string_view missionId) {
    // Asking HasActiveMissionWithId first ensures that the lookup below is made only for a mission
    // that is active. A missing missions manager counts as no mission.
    if (!Game::missions || !Game::missions->HasActiveMissionWithId(missionId)) return false;
    return !Game::missions->GetActiveMissionWithId(missionId)->isCompleted();
}

// Takes a plain function pointer, so the predicates cannot capture anything; that is why the name
// is handed through as an argument. The templates are tried in the controller's order without
// weights, and newSegment is left alone when the result is false.
bool LevelSegmentSelectorUniqueMission::TryUnique(const LevelSegmentCondition& request,
                                                  bool (*isPlaced)(const LevelSegment&, std::string_view),
                                                  std::string_view name, LevelSegment*& newSegment) {
    if (std::ranges::any_of(controller.segmentsActive(),
                            [&](const LevelSegment* segment) { return isPlaced(*segment, name); })) {
        return false;
    }
    for (const Ref<LevelSegment>& segment : controller.segmentsAll()) {
        if (segment && segment->conditions.Match(request)) {
            newSegment = segment.get();
            return true;
        }
    }
    return false;
}

// Tries the missions in a fixed order and stops at the first that yields a segment. Each test
// starts with the flag from Initialize and asks IsMissionActive again, because a mission may have
// been completed since. The request is ignored and left unchanged.
bool LevelSegmentSelectorUniqueMission::TrySelectLevelSegment(LevelSegmentCondition&, LevelSegment*& newSegment) {
    newSegment = nullptr;
    const SceneId scene = Game::scene ? Game::scene->currentSceneId : SceneId::None;
    const GameInfo& info = *Game::info;
    const int64_t distance = info.distanceTraveledTotal();
    const int64_t distanceInLevel = info.distanceTraveledCurrentLevel();
    const UserSettings& settings = Game::save->userSettings;
    const std::string& head = settings.playerHeadCustomizationId;
    const std::string& costume = settings.playerCostumeCustomizationId;
    const bool riding = isRidingPet();

    const auto uniqueNamed = [](std::string_view name) {
        LevelSegmentCondition request;
        request.flags = Flag::Unique;
        request.uniqueName = std::string(name);
        return request;
    };
    constexpr auto isUniqueNamed = [](const LevelSegment& segment, std::string_view name) {
        return segment.conditions.unique() && segment.conditions.uniqueName == name;
    };
    // Ignores the name, which it takes only to fit TryUnique: any pet mount already on the track
    // blocks another.
    constexpr auto isPetMount = [](const LevelSegment& segment, std::string_view) {
        return segment.conditions.Has(Flag::PetMount);
    };
    LevelSegmentCondition petMount;
    petMount.flags = Flag::PetMount;

    // The draw is made anew on each call that gets this far, and only 0.4 or less goes on. riding
    // has to stand before the reads through Game::player, since it is false when there is no
    // player.
    if (shouldCheck_NorthPoleTicket2 && scene == SceneId::Level_Underwater && Random::Value() <= 0.4f &&
        IsMissionActive(missionID_NorthPoleTicket2) && head == "Item_Headgear_Lucky" && riding &&
        Game::player->attachedToPlayer && Game::player->attachedToPlayer->typeName() == "PlayerTurtle" &&
        !controller.isPetFinishPlaced() &&
        TryUnique(uniqueNamed(missionID_NorthPoleTicket2), isUniqueNamed, missionID_NorthPoleTicket2, newSegment)) {
        return true;
    }
    // Both ends of the window count: 2000 and 2500 are still inside, 2501 is not.
    if (shouldCheck_NorthPoleTicket3 && distance >= 2000 && distance <= 2500 && !riding &&
        IsMissionActive(missionID_NorthPoleTicket3) && head == detectiveHeadgearId &&
        TryUnique(uniqueNamed(missionID_NorthPoleTicket3), isUniqueNamed, missionID_NorthPoleTicket3, newSegment)) {
        return true;
    }
    if (shouldCheck_FirstToucanMission && scene == SceneId::Level_Jungle && distance >= 200 && distance <= 300 &&
        !riding && IsMissionActive(missionID_FirstToucanMission) && TryUnique(petMount, isPetMount, {}, newSegment)) {
        return true;
    }
    // Measured within the current level, unlike the toucan's window above, which uses the run's
    // total. A hero who enters this world late in a run still gets his 200 to 300 stretch.
    if (shouldCheck_FirstTurtleMission && scene == SceneId::Level_Underwater && distanceInLevel >= 200 &&
        distanceInLevel <= 300 && !riding && IsMissionActive(missionID_FirstTurtleMission) &&
        TryUnique(petMount, isPetMount, {}, newSegment)) {
        return true;
    }
    // More than 2 means that the third level change is the first that qualifies.
    if (shouldCheck_TreasureMap2 && distance >= 1500 && info.levels.GetLevelChangeTotal() > 2 &&
        head == "Item_Headgear_Wizard" && costume == "Item_Costume_Wizard" && IsMissionActive(missionID_TreasureMap2) &&
        TryUnique(uniqueNamed(missionID_TreasureMap2), isUniqueNamed, missionID_TreasureMap2, newSegment)) {
        return true;
    }
    if (shouldCheck_TreasureMap4 && scene == SceneId::Level_Underwater && distance >= 1500 &&
        head == "Item_Headgear_Pirate" && costume == "Item_Costume_Swimsuit" &&
        IsMissionActive(missionID_TreasureMap4) &&
        TryUnique(uniqueNamed(missionID_TreasureMap4), isUniqueNamed, missionID_TreasureMap4, newSegment)) {
        return true;
    }
    newSegment = nullptr;
    return false;
}

// Collects each target world once, then adds entries for missions, so that a world in demand takes
// more turns in the rotation. With targets A and B and one open mission for B, the list becomes A,
// B, B before the shuffle.
void LevelSegmentSelectorTeleport::Initialize() {
    teleportTargets.clear();
    for (const Ref<LevelSegment>& segment : controller.segmentsAll()) {
        if (segment && segment->conditions.teleport() &&
            !Tavrin::ListExtensions::Contains(teleportTargets, segment->teleportTarget)) {
            teleportTargets.push_back(segment->teleportTarget);
        }
    }
    // A shorter list than last time must not leave the rotation pointing past its end.
    if (teleportTargetIndex >= static_cast<int>(teleportTargets.size())) teleportTargetIndex = 0;
    // With one target or none there is nothing to rotate, so mission entries and the shuffle are
    // skipped.
    if (teleportTargets.size() < 2) return;

    const SceneId scene = Game::scene ? Game::scene->currentSceneId : SceneId::None;
    if (Game::missions) {
        for (const Mission* mission : Game::missions->activeMissions()) {
            // Only unfinished missions that must be done in one run and name a world add an entry.
            if (!mission->inOneRun() || mission->level == SceneId::None || mission->isCompleted()) continue;
            if (Tavrin::ListExtensions::Contains(teleportTargets, mission->level)) {
                teleportTargets.push_back(mission->level);
            } else if (scene == SceneId::Level_Jungle) {
                // From the Jungle, the way to a world that no teleport here reaches goes through its neighbour.
                if (mission->level == SceneId::Level_Australia) teleportTargets.push_back(SceneId::Level_Underground);
                if (mission->level == SceneId::Level_Snow) teleportTargets.push_back(SceneId::Level_Treetops);
                if (mission->level == SceneId::Level_Beach) teleportTargets.push_back(SceneId::Level_Underwater);
            }
        }
    }
    ArrayExtensions::Shuffle(teleportTargets);
    // A freshly loaded world does not send the hero straight back where he came from.
    const SceneId previous = Game::scene ? Game::scene->previousSceneId : SceneId::None;
    // Rotating keeps the shuffled order: A, A, B with A as the previous world becomes B, A, A. The
    // count of moves ends the loop even if the list holds nothing but the previous world.
    for (size_t moves = 0; moves < teleportTargets.size() && teleportTargets.front() == previous; ++moves) {
        std::rotate(teleportTargets.begin(), teleportTargets.begin() + 1, teleportTargets.end());
    }
}

bool LevelSegmentSelectorTeleport::canPlace() const {
    return controller.sceneInfo().hasTeleport && !isExtendedDashing() && !teleportTargets.empty();
}

bool LevelSegmentSelectorTeleport::TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) {
    newSegment = nullptr;
    if (!canPlace() || !condition.teleport()) return false;

    condition.ResetToDefault();
    condition.flags = Flag::Teleport;
    if (teleportTargetIndex >= static_cast<int>(teleportTargets.size())) teleportTargetIndex = 0;
    const SceneId target = teleportTargets[teleportTargetIndex];
    // The index moves on before a template is looked for. Every entry gets its turn before the
    // list is shuffled again, but the first of the new order may equal the last of the old. A
    // single entry stays at index 0.
    if (teleportTargets.size() > 1 && ++teleportTargetIndex >= static_cast<int>(teleportTargets.size())) {
        teleportTargetIndex = 0;
        ArrayExtensions::Shuffle(teleportTargets);
    }

    s_segments.clear();
    for (const Ref<LevelSegment>& segment : controller.segmentsAll()) {
        if (segment && segment->conditions.Match(condition) && segment->teleportTarget == target) {
            s_segments.push_back(segment.get());
        }
    }
    newSegment = PickFromCandidates();
    if (!newSegment) {
        Log::Error("failed to find teleport segment for target ({0})\n{1}", target, condition.ToString());
        // Drops the wish for this target and accepts any matching teleport, so the script's
        // request can still be met.
        newSegment = PickSegmentRandomWeighted(condition);
    }
    return newSegment != nullptr;
}

// The zeros must be in place before the refresh, which reads amountPlaced and
// lastTargetDistanceReal to work out the first target.
void LevelSegmentSelectorBonusJungleTotem::Reset() {
    shouldPlace = false;
    amountPlaced = 0;
    nextTargetDistanceReal = 0;
    lastTargetDistanceReal = 0;
    RefreshNextBonusTarget();
}

// Sets the next target from the highest totem and the bonuses placed so far. Dividing by the
// modifier turns shown metres into real distance: at a modifier of 0.5, 480 shown metres are 960
// real units. The first totem gives a single bonus, at 480.
void LevelSegmentSelectorBonusJungleTotem::RefreshNextBonusTarget() {
    const double metresPerUnit = Game::config->displayedDistanceTraveledModifier;
    const std::string& totem = GameDataUtil::HighestTotemUpgrade();
    if (totem == "Upgrade_Totem_1") {
        shouldPlace = amountPlaced == 0;
        nextTargetDistanceReal = 480 / metresPerUnit;
    } else if (totem == "Upgrade_Totem_2" || totem == "Upgrade_Totem_3") {
        shouldPlace = true;
        // For the third totem the targets fall at 80, 580 and 1080 shown metres, for the second at
        // 480, 980 and 1480. lastTargetDistanceReal keeps the round numbers, so the 20 metres are
        // not subtracted twice.
        const double step = totem == "Upgrade_Totem_3" && amountPlaced == 0 ? 100 : 500;
        // The bonus comes 20 shown metres before each round target.
        nextTargetDistanceReal = (lastTargetDistanceReal + step - 20) / metresPerUnit;
        lastTargetDistanceReal += step;
    } else {
        shouldPlace = false;
    }
}

bool LevelSegmentSelectorBonusJungleTotem::hasGoldenBananaUpgrade() {
    return Game::save->HasDataById("Upgrade_GoldenBanana_1");
}

// Holds the bonus back during an active golden banana or an extended dash, and while another bonus
// segment is active.
bool LevelSegmentSelectorBonusJungleTotem::canPlace() const {
    return !Game::info->powerupGoldenBanana.isActive() && !isExtendedDashing() &&
           std::ranges::none_of(controller.segmentsActive(),
                                [](const LevelSegment* segment) { return segment->conditions.bonus(); });
}

bool LevelSegmentSelectorBonusJungleTotem::TrySelectLevelSegment(LevelSegmentCondition& condition,
                                                                 LevelSegment*& newSegment) {
    newSegment = nullptr;
    const LevelSegment* last = controller.lastPlacedsegment();
    const int32_t lastFlags = last ? Signed(last->conditions.flags) : 0;
    const bool possible = canPlace();
    const GameInfo& info = *Game::info;
    // Neither the request nor the last placed segment may reach PetMount in numeric order. Both
    // distances are in real units, and the hero must be strictly beyond the target and beyond 100
    // in this level.
    if (Signed(condition.flags) >= Signed(Flag::PetMount) || lastFlags >= Signed(Flag::PetMount) || !possible ||
        !shouldPlace || !(nextTargetDistanceReal < info.distanceTraveledRealTotal) ||
        !(info.distanceTraveledRealCurrentLevel > 100)) {
        return false;
    }

    // Has to be counted before RefreshNextBonusTarget runs below: the count ends the first totem's
    // single bonus and moves the third totem from its step of 100 to 500.
    ++amountPlaced;
    const bool golden = hasGoldenBananaUpgrade();
    newSegment = PickSegmentRandomWeighted(RequestAtRunSpeed(golden ? Flag::Bonus | Flag::GoldenBanana : Flag::Bonus));
    if (golden && Game::stats && Game::stats->GetStatCount(StatId::GoldenBananasPickedup) <= 0) {
        // Until the first golden banana has been picked up, a segment named for it replaces the
        // weighted pick. s_segments still holds the matches of that pick, so the replacement fits
        // the same request; if none has the name, the pick stands.
        for (LevelSegment* candidate : s_segments) {
            if (candidate->name().find("Golden Banana") != std::string::npos) {
                newSegment = candidate;
                break;
            }
        }
    }
    // The target moves on even if no template was found, so the next attempt waits for the next
    // distance.
    RefreshNextBonusTarget();
    return newSegment != nullptr;
}
