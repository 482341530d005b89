/*
 * Decides whether a segment serves a request by comparing two records of the same type, one
 * authored on the segment and one filled by the asker. The tests run from flags to intensity,
 * speed, intro type and unique name, and the first that fails ends the match.
 */
#include "level/generation/LevelSegmentCondition.h"

#include <utility>

#include "engine/base/Format.h"

using Flag = LevelSegmentCondition::Flag;

bool LevelSegmentCondition::Match(const LevelSegmentCondition& request) const {
    // Both sides are widened by what may differ, then must be equal. A SafeToLand segment (4)
    // serves a request for 0, as both sides give 4, but a RequireDash segment (2) does not, as 2
    // meets 0.
    if ((flags | (request.flags & optionalAskFlags)) != (request.flags | (flags & optionalHasFlags))) return false;
    if (intensity < request.intensityRangeMin || intensity > request.intensityRangeMax) return false;
    if (request.speed < speedRange.x || request.speed > speedRange.y) return false;
    if (intro() && levelIntroType >= LevelIntroType::GameIntro && levelIntroType != request.levelIntroType) {
        return false;
    }
    return !unique() || uniqueName == request.uniqueName;
}

void LevelSegmentCondition::ResetToDefault() {
    flags = Flag::None;
    chance = 100;
    intensity = 0;
    intensityRangeMin = 0;
    intensityRangeMax = 10;
    speedRange = {1, 2};
    levelIntroType = LevelIntroType::None;
}

void LevelSegmentCondition::SetPetRide(bool ridingPet, ZabuState state) {
    if (!ridingPet) {
        flags = flags & ~petRideFlags;
        return;
    }
    static constexpr std::pair<ZabuState, Flag> kRideFlags[] = {
        {ZabuState::RideBoar, Flag::PetRideBoar},       {ZabuState::RideBird, Flag::PetRideToucan},
        {ZabuState::RideTurtle, Flag::PetRideTurtle},   {ZabuState::RideSnake, Flag::PetRideSnake},
        {ZabuState::RidePenguin, Flag::PetRidePenguin}, {ZabuState::RideKangaroo, Flag::PetRideKangaroo}};
    for (const auto& [rideState, rideFlag] : kRideFlags) {
        // Flags of an earlier ride stay set, and a state outside the table adds nothing.
        if (rideState == state) flags |= rideFlag;
    }
}

std::string LevelSegmentCondition::ToString() const {
    return Format("flags: [{0}] transitionType: {1} speedRange: {2:0.00}-{3:0.00} intensity: {4}-{5}",
                  DescribeEnum(flags).ToString(static_cast<int64_t>(flags)), levelIntroType, speedRange.x, speedRange.y,
                  intensityRangeMin, intensityRangeMax);
}
