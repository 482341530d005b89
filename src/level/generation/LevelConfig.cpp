/*
 * Decides what the next track segment should be like. `UpdateConditions` asks the entries in list
 * order, and the first whose `Match` holds supplies an intensity and a flag through `Next`. Each
 * entry keeps its own `count` and `lastPlacementValue` between picks, so `ResetToDefault` is
 * needed to start the script afresh.
 */
#include "level/generation/LevelConfig.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"

REGISTER(LevelConfig);

using Flag = LevelSegmentCondition::Flag;

void LevelConfig::OnLoaded(const LoadContext& context) {
    for (const PlacementConfig& config : placementConfigList) {
        if (config.intensities.empty()) context.node.Fail("\"{0}\" has no intensities", config.name);
        for (const std::string& entry : config.intensities) {
            if (entry.empty()) context.node.Fail("\"{0}\" has an empty intensity", config.name);
            for (const char c : entry) {
                if (!(c >= '0' && c <= '5') && c != 'P' && c != 'T') {
                    context.node.Fail("\"{0}\": '{1}' is no intensity (0 to 5, P or T)", config.name, c);
                }
            }
        }
    }
}

void LevelConfig::ResetToDefault() {
    for (PlacementConfig& config : placementConfigList) config.ResetToDefault();
}

void LevelConfig::RefreshLastPlacement(const PlacementInfo& info) {
    for (PlacementConfig& config : placementConfigList) {
        // Only pet and teleport entries are moved up; their repeat spacing is then measured from
        // the present distance.
        if (config.hasPetMount || config.hasTeleport) config.RefreshLastPlacement(info);
    }
}

LevelConfig::PlacementConfig* LevelConfig::UpdateConditions(LevelSegmentCondition& request, const PlacementInfo& info) {
    request.ResetToDefault();
    request.speed = info.globalSpeed;
    request.Set(Flag::RequireDash, info.canDash);

    // Used when no entry fires: 1 to 5, as the upper end is left out, just as for the index drawn
    // in `Next`.
    int intensity = Random::Range(1, 6);
    PlacementConfig* fired = nullptr;
    for (PlacementConfig& config : placementConfigList) {
        if (!config.Match(info)) continue;
        const auto [nextIntensity, flag] = config.Next();
        request.flags |= flag;
        intensity = nextIntensity;
        fired = &config;
        break;
    }
    // Both ends take the same value, so a drawn '3' asks for 3 to 3.
    request.intensityRangeMin = std::max(intensity, 0);
    request.intensityRangeMax = std::min(intensity, 10);
    return fired;
}

float LevelConfig::PlacementConfig::GetGenericValue(const PlacementInfo& info) const {
    switch (rangeType) {
        case RangeType::DistanceTotalInUnits: return info.distanceTotalInUnits;
        case RangeType::DistanceInLevelInUnits: return info.distanceInLevelInUnits;
    }
    return -1;
}

bool LevelConfig::PlacementConfig::Match(const PlacementInfo& info) {
    if (hasTeleport && !info.canPlaceTeleport) return false;
    if (hasPetMount && !info.canPlacePetMount) return false;
    const float value = GetGenericValue(info);
    if (isRepeating()) {
        // With a last placement at 1000 and a drawn spacing of 250, 1200 is refused and 1250
        // passes. This test changes state, so `Match` should be called once per pick: a second
        // call at the same distance would measure from the new mark.
        if (value < lastPlacementValue + Random::Range(repeat.x, repeat.y)) return false;
        lastPlacementValue = value;
    }
    if (amount >= 0 && count >= amount) return false;
    if (value < range.x) return false;
    // A range of 100 to -1 holds from 100 onwards; both ends belong to the range.
    return value <= range.y || range.y < 0;
}

std::pair<int, Flag> LevelConfig::PlacementConfig::Next() {
    if (intensities.empty()) return {0, Flag::None};
    // With three strings, a count of 4 picks the second one. The same count is held against
    // `amount` in `Match`, so it must rise by one per firing and not wrap.
    const std::string& entry = intensities[count % intensities.size()];
    ++count;
    if (entry.empty()) return {0, Flag::None};
    const int index = Random::Range(0, static_cast<int>(entry.size()));
    const char c = entry[index];
    if (c >= '0' && c <= '5') return {c - '0', Flag::None};
    if (c == 'P') return {0, Flag::PetMount};
    if (c == 'T') return {0, Flag::Teleport};
    Log::Error("invalid level config entry ({0}) at position: {1}", entry, index);
    return {0, Flag::None};
}
