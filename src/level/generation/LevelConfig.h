#pragma once

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "level/generation/LevelSegmentCondition.h"

/// The rhythm of a level's track: how hard the next plain segment is, and when a pet or a teleport comes.
class LevelConfig : public Record {
public:
    static constexpr std::string_view infoHeader = "Click here for more details";
    static constexpr std::string_view infoBody =
        "The first entry whose range holds the distance, and whose repeat distance has passed, decides the next "
        "segment. Each of its intensities is a string: 0 to 5 ask for that intensity, P for a pet mount, T for a "
        "teleport; one character of it is drawn, so repeating one makes it likelier. The strings are used in turn. "
        "Ranges are distances in units, of the run or of the level; ranges of time are not supported.";

    /// The facts of one pick.
    struct PlacementInfo {
        float distanceTotalInUnits = 0;
        float distanceInLevelInUnits = 0;
        float globalSpeed = 0;
        bool canPlaceTeleport = false;
        bool canPlacePetMount = false;
        bool canDash = false;
    };

    struct PlacementConfig {
        NESTED_ENUM(RangeType, DistanceTotalInUnits, DistanceInLevelInUnits);
        NESTED_ENUM(RepeatType, Disabled, RepeatDistance);

        void ResetToDefault() { count = 0, lastPlacementValue = 0; }
        void RefreshLastPlacement(const PlacementInfo& info) { lastPlacementValue = GetGenericValue(info); }
        float GetGenericValue(const PlacementInfo& info) const;
        bool Match(const PlacementInfo& info);
        /// The next entry of the script, drawn: its intensity and flag.
        std::pair<int, LevelSegmentCondition::Flag> Next();
        bool isRepeating() const { return repeatType == RepeatType::RepeatDistance; }

        std::string name;
        int count = 0;
        float lastPlacementValue = 0;
        Vec2 range{0, 0};  ///< An end below 0 means none.
        RangeType rangeType = RangeType::DistanceTotalInUnits;
        Vec2 repeat{-1, -1};  ///< The spacing, drawn anew at each test.
        RepeatType repeatType = RepeatType::Disabled;
        int amount = -1;  ///< Below 0, no limit.
        bool hasTeleport = false;
        bool hasPetMount = false;
        std::vector<std::string> intensities;
        AUTHORED_STRUCT(name, range, rangeType, repeat, repeatType, amount, hasTeleport, hasPetMount,
                        Required(intensities))
    };

    void ResetToDefault();
    void RefreshLastPlacement(const PlacementInfo& info);
    /// Rewrites the request, and gives the entry that fired, if one did.
    PlacementConfig* UpdateConditions(LevelSegmentCondition& request, const PlacementInfo& info);

    std::vector<PlacementConfig> placementConfigList;  ///< In order of priority.
    AUTHORED(Record, placementConfigList)

private:
    void OnLoaded(const LoadContext& context) override;
};
