#pragma once

#include <memory>
#include <vector>

#include "engine/content/Content.h"
#include "foundation/Timer.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/SceneManager.h"
#include "level/generation/LevelConfig.h"
#include "level/generation/LevelSegmentSelector.h"

class LevelSegment;
class PlayerZabu;

/// Lays the endless track of one world: copies of its segment templates, end to end ahead of the hero, recycled once
/// they are out of view. Its children are the templates.
class LevelSegmentController : public Component {
public:
    /// Where a level's track starts, far from the origin so that nothing is placed there by chance.
    static inline const Vec3 kStartPosition{-10000, 0, 0};
    static inline const Vec3 kViewHalfExtents{20, 500, 50};

    /// Starts the track again, from the intro.
    void Initialize();
    /// Lays a copy at the end of the track; null for a null template.
    LevelSegment* PlaceSegment(LevelSegment* segment);

    /// Where a revived hero is set down.
    Vec3 NextSafeLandPosition();
    /// Where the hero lands after a ride ended by a hit.
    Vec3 PlacePetRideFailed();
    void PlacePetRideFinish();
    void PlaceChoosePathSegment();

    bool IsInView(Vec3 point) const { return viewBounds.Contains(point); }
    bool IsInView(const Bounds& bounds) const { return viewBounds.Intersects(bounds); }
    template <class T>
    bool IsEntityOfTypeInView() const;
    LevelSegment* GetLevelSegmentAtPoint(Vec3 point) const;
    LevelSegment* GetLevelSegmentById(int segmentId) const;

    LevelSegment* activeLevelIntroSegment() const;
    LevelSegment* lastPlacedsegment() const;
    bool isPetFinishPlaced() const;
    SceneId world() const { return sceneId; }
    bool isUnderwater() const { return sceneId == SceneId::Level_Underwater; }
    SceneManager::SceneInfo& sceneInfo() const;
    bool shouldAskRepeatTutorial() const;
    const Timer& timeLevelStart() const { return _timeLevelStart; }

    PlayerZabu* player() const;
    const std::vector<Ref<LevelSegment>>& segmentsAll() const { return _segmentsAll; }
    const std::vector<LevelSegment*>& segmentsActive() const { return _segmentsActive; }
    const std::vector<LevelSegment*>& segmentsDuplicates() const { return _segmentsDuplicates; }
    Vec3 placementPosition() const { return _placementPosition; }
    const Bounds& view() const { return viewBounds; }
    const LevelConfig::PlacementInfo& placementInfo() const { return _placementInfo; }
    LevelSegmentCondition& currentConditions() { return _currentConditions; }
    LevelConfig* config() const { return _config.get(); }

    // Each asked in a fixed order; see Step.
    std::unique_ptr<LevelSegmentSelectorRandomWeighted> selectorDefault;
    std::unique_ptr<LevelSegmentSelectorDebugForce> selectorDebugForce;
    std::unique_ptr<LevelSegmentSelectorUniqueMission> selectorUniqueMission;
    std::unique_ptr<LevelSegmentSelectorPadding> selectorPadding;
    std::unique_ptr<LevelSegmentSelectorBonusJungleTotem> selectorBonusJungleTotem;
    std::unique_ptr<LevelSegmentSelectorHistory> selectorHistory;
    std::unique_ptr<LevelSegmentSelectorPetRide> selectorPetRide;
    std::unique_ptr<LevelSegmentSelectorTeleport> selectorTeleport;

private:
    /// The rules without which a world's track starves, or a revive has nowhere to land.
    void Check(const LoadContext& context) override;
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    void OnPlayerStartRun(const PlayerStartRunEvent&);
    void OnPlayerZabuAction(const PlayerZabuActionEvent& event);
    void OnTeleport(const SceneLoadStartEvent&);
    HANDLES(Component, OnPlayerStartRun, OnPlayerZabuAction, OnTeleport)

    void UpdateViewBounds();
    void RemoveOutOfViewSegments();
    LevelSegment* PickLastResort() const;
    /// A request for the flag at the run's speed, as the special placements make it.
    LevelSegmentCondition RequestFor(LevelSegmentCondition::Flag flag) const;
    Vec3 LandingPointOf(const LevelSegment& segment) const;

    Asset<LevelConfig> _config;
    SceneId sceneId = SceneId::Level_Jungle;
    std::vector<Ref<LevelSegment>> _segmentsAll;  ///< Unless content lists them, the templates among the children.
    AUTHORED_AS(Component, "config, sceneId, segmentsAll", Required(_config), sceneId, _segmentsAll)

    Ref<PlayerZabu> _player;  ///< The hero of the scene, once he is there.

    LevelPickNextSegmentEvent pickNextSegmentEvent;
    LevelPlacedSegmentEvent placedSegmentEvent;
    Timer _timeLevelStart{Timer::FixedTime};
    mutable SceneManager::SceneInfo* _sceneInfo = nullptr;
    std::vector<LevelSegment*> _segmentsDuplicates;  ///< Every copy ever made; none is destroyed.
    std::vector<LevelSegment*> _segmentsActive;      ///< On the track, in the order they were laid.
    Vec3 _placementPosition = kStartPosition;
    Bounds viewBounds{{}, kViewHalfExtents};
    LevelSegmentCondition _currentConditions;
    LevelConfig::PlacementInfo _placementInfo;
    Tavrin::BulkEventRegistration eventRegistration;
};

#include "level/generation/LevelSegment.h"

template <class T>
bool LevelSegmentController::IsEntityOfTypeInView() const {
    for (const LevelSegment* segment : _segmentsActive) {
        for (const Ref<LevelObject>& levelObject : segment->levelObjects()) {
            if (dynamic_cast<const T*>(levelObject.get()) && IsInView(levelObject->position())) return true;
        }
    }
    return false;
}
