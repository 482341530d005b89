#pragma once

#include <string>

#include "engine/core/Fields.h"
#include "foundation/GameEnums.h"

/// What a segment is and when it may be placed; the same record, filled by the generator, is what it asks for.
struct LevelSegmentCondition {
    // clang-format off
    NESTED_FLAGS(Flag,
        None = 0, Intro = 1, RequireDash = 2, SafeToLand = 4, Tutorial = 8, Teleport = 16, Padding = 32, Bonus = 64,
        Unique = 128, EventMission = 256, GoldenBanana = 512,
        PetMount = 65536, PetFailed = 131072, PetFinish = 262144, PetChoosePath = 524288,
        PetRideBoar = 8388608, PetRideToucan = 16777216, PetRideTurtle = 33554432, PetRideSnake = 67108864,
        PetRidePenguin = 134217728, PetRideKangaroo = 268435456);
    // clang-format on

    /// A request may carry these without demanding them.
    static const Flag optionalAskFlags;
    /// A segment may carry this without being asked for it.
    static const Flag optionalHasFlags;
    static const Flag petRideFlags;

    /// Called on a segment's conditions: whether they serve the request.
    bool Match(const LevelSegmentCondition& request) const;
    /// Leaves the speed and the unique name.
    void ResetToDefault();
    /// Adds the track flag of the ride he is on, or with false clears all six.
    void SetPetRide(bool ridingPet, ZabuState state);

    /// Read as a signed word, the flags lie above a bare pet mount: any ride flag, or a mount with something more.
    bool petRide() const { return static_cast<int32_t>(flags) > static_cast<int32_t>(Flag::PetMount); }
    bool Has(Flag flag) const { return HasAll(flags, flag); }
    void Set(Flag flag, bool on) { flags = on ? flags | flag : flags & ~flag; }

    bool intro() const { return Has(Flag::Intro); }
    bool safeToLand() const { return Has(Flag::SafeToLand); }
    bool teleport() const { return Has(Flag::Teleport); }
    bool padding() const { return Has(Flag::Padding); }
    bool bonus() const { return Has(Flag::Bonus); }
    bool unique() const { return Has(Flag::Unique); }

    std::string ToString() const;

    Flag flags = Flag::None;
    int chance = 100;  ///< Weight among the segments that match.
    int intensity = 0;
    int intensityRangeMin = 0;
    int intensityRangeMax = 10;
    Vec2 speedRange{1, 2};  ///< The run speeds a segment suits, both ends included.
    float speed = 1;        ///< A request's run speed.
    LevelIntroType levelIntroType = LevelIntroType::None;
    std::string uniqueName;
    AUTHORED_STRUCT(flags, chance, intensity, intensityRangeMin, intensityRangeMax, speedRange, speed, levelIntroType,
                    uniqueName)
};

inline constexpr LevelSegmentCondition::Flag LevelSegmentCondition::optionalAskFlags =
    Flag::RequireDash | Flag::GoldenBanana;
inline constexpr LevelSegmentCondition::Flag LevelSegmentCondition::optionalHasFlags = Flag::SafeToLand;
inline constexpr LevelSegmentCondition::Flag LevelSegmentCondition::petRideFlags =
    Flag::PetRideBoar | Flag::PetRideToucan | Flag::PetRideTurtle | Flag::PetRideSnake | Flag::PetRidePenguin |
    Flag::PetRideKangaroo;
