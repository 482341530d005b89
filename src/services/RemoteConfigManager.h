#pragma once

#include "game/Manager.h"

/// Switches and numbers that can change without a new version, with local defaults. Every getter reads the
/// service's current value.
class RemoteConfigManager : public Manager {
public:
    /// The keys in order, with their defaults as text.
    static const std::vector<std::pair<std::string_view, std::string_view>>& defaults();

    void Initialize() override;

    /// Null before start-up, for those that may ask earlier: they take false and 0.
    static inline Ref<RemoteConfigManager> instance;

    bool disableAdMobMediation() const { return GetBool("disableAdMobMediation"); }
    bool useInAppReview() const { return GetBool("useInAppReview"); }
    bool festivityHalloween() const { return GetBool("festivityHalloween"); }
    bool festivityChristmas() const { return GetBool("festivityChristmas"); }
    int askRepeatTutorial() const { return GetInt("askRepeatTutorial"); }
    bool doubleCapsuleRewards() const { return GetBool("doubleCapsuleRewards"); }
    int noPiranhasInJungleForFirstMissions() const { return GetInt("noPiranhasInJungleForFirstMissions"); }

    /// The service's conversions: "true" or a number other than 0 is true; an integer keeps its low 32 bits.
    static bool ToBool(std::string_view text);
    static int ToInt(std::string_view text);

private:
    bool GetBool(std::string_view key) const;
    int GetInt(std::string_view key) const;
};
