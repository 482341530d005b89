#pragma once

#include <vector>

#include "foundation/RollingList.h"
#include "level/generation/LevelSegmentCondition.h"

class LevelSegment;
class LevelSegmentController;

/// Answers the generator's one question: is there a segment this one wants next, and which?
class LevelSegmentSelector {
public:
    explicit LevelSegmentSelector(LevelSegmentController& controller) : controller(controller) {
        s_segments.reserve(32);
    }
    virtual ~LevelSegmentSelector() = default;

    virtual bool canPlace() const { return true; }
    /// Sets a template, or null, and says whether the pick is decided. It may rewrite the request, which the
    /// selectors after it, and the next pick, then see.
    virtual bool TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) = 0;

    /// Among the templates that match, by their chance.
    LevelSegment* PickSegmentRandomWeighted(const LevelSegmentCondition& condition);

protected:
    /// The pick among what `s_segments` holds now.
    LevelSegment* PickFromCandidates() const;

    LevelSegmentController& controller;
    std::vector<LevelSegment*> s_segments;
};

/// The weighted pick for whatever is asked.
class LevelSegmentSelectorRandomWeighted : public LevelSegmentSelector {
public:
    using LevelSegmentSelector::LevelSegmentSelector;
    bool TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) override;
};

/// A developer's way to force a segment; in a player's game it never picks.
class LevelSegmentSelectorDebugForce : public LevelSegmentSelector {
public:
    using LevelSegmentSelector::LevelSegmentSelector;
    bool TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) override;

    LevelSegment* forceSegment = nullptr;
};

/// A quiet stretch between any two others while he is on foot.
class LevelSegmentSelectorPadding : public LevelSegmentSelector {
public:
    using LevelSegmentSelector::LevelSegmentSelector;
    bool TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) override;
    bool HasPetEnabledPadding() const;
};

/// The ordinary pick, which avoids its own last five.
class LevelSegmentSelectorHistory : public LevelSegmentSelector {
public:
    static constexpr int segmentHistoryLength = 5;

    using LevelSegmentSelector::LevelSegmentSelector;
    bool TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) override;

    RollingList<LevelSegment*> segmentsHistory{segmentHistoryLength};
};

/// The track of the ride he is on, and the pet mounts that the script asks for.
class LevelSegmentSelectorPetRide : public LevelSegmentSelector {
public:
    static constexpr int segmentHistoryLength = 5;

    using LevelSegmentSelector::LevelSegmentSelector;
    bool canPlace() const override;
    bool TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) override;

    RollingList<LevelSegment*> segmentsHistory{segmentHistoryLength};
};

/// The special segments that an active mission needs, in the right world, at the right distance and dress.
class LevelSegmentSelectorUniqueMission : public LevelSegmentSelector {
public:
    static constexpr std::string_view missionID_NorthPoleTicket2 = "M-00088";
    static constexpr std::string_view missionID_NorthPoleTicket3 = "M-00127";
    static constexpr std::string_view missionID_FirstToucanMission = "M-00006";
    static constexpr std::string_view missionID_FirstTurtleMission = "M-00023";
    static constexpr std::string_view missionID_TreasureMap2 = "M-A0002";
    static constexpr std::string_view missionID_TreasureMap4 = "M-A0004";
    static constexpr std::string_view detectiveHeadgearId = "Item_Headgear_Detective";

    using LevelSegmentSelector::LevelSegmentSelector;
    void Initialize();
    static bool IsMissionActive(std::string_view missionId);
    bool TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) override;

    bool shouldCheck_NorthPoleTicket2 = false;
    bool shouldCheck_NorthPoleTicket3 = false;
    bool shouldCheck_FirstToucanMission = false;
    bool shouldCheck_FirstTurtleMission = false;
    bool shouldCheck_TreasureMap2 = false;
    bool shouldCheck_TreasureMap4 = false;

private:
    /// The first template that matches, unless one placed already is what `isPlaced` looks for.
    bool TryUnique(const LevelSegmentCondition& request, bool (*isPlaced)(const LevelSegment&, std::string_view),
                   std::string_view name, LevelSegment*& newSegment);
};

/// Turns the script's T into a teleport, to worlds in a shuffled rotation that favours what missions need.
class LevelSegmentSelectorTeleport : public LevelSegmentSelector {
public:
    using LevelSegmentSelector::LevelSegmentSelector;
    void Initialize();
    bool canPlace() const override;
    bool TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) override;

    int teleportTargetIndex = 0;  ///< Kept across Initialize.
    std::vector<SceneId> teleportTargets;
};

/// The bonus stretches that the totem upgrades buy, at distances that the highest one sets. Its state is shared by
/// every world of a run.
class LevelSegmentSelectorBonusJungleTotem : public LevelSegmentSelector {
public:
    using LevelSegmentSelector::LevelSegmentSelector;
    static void Reset();
    static void RefreshNextBonusTarget();
    static bool hasGoldenBananaUpgrade();
    bool canPlace() const override;
    bool TrySelectLevelSegment(LevelSegmentCondition& condition, LevelSegment*& newSegment) override;

    static inline bool shouldPlace = false;
    static inline int amountPlaced = 0;
    static inline double nextTargetDistanceReal = 0;
    static inline double lastTargetDistanceReal = 0;  ///< In shown metres.
};
