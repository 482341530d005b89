#pragma once

#include "engine/core/Component.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"

class FriendScore;
class ParticleEmitter;
class SimpleAnimate;
class SpriteRenderer;
class WorldLabel;

/// A sign beside the track at a distance of the run: some way past the start, at the player's record, or at a
/// friend's best. It stands where the track built so far reaches that distance, and moves when more is built.
class DistanceMarker : public Component {
public:
    NESTED_ENUM(Positioning, FixedDistance, PlayerBest, FriendScore);

    void Hide();
    /// Displayed metres; false when there is no distance to show.
    bool TryShowAtDistance(int64_t distance);
    bool TryShowAtDistanceReal(double distanceReal);
    bool RefreshPlacement();
    /// A friend marker at the friend's best, with the friend's picture.
    void Initialize(const FriendScore* friendScore);
    /// The HUD's arrows towards the markers ahead.
    static void HideHudMarkers();

    Positioning positioning = Positioning::FixedDistance;
    double placementDistanceReal = 0;  ///< 0 for none.

private:
    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    void OnPickNextSegment(LevelPickNextSegmentEvent&) { RefreshPlacement(); }
    void OnGameRestart(GameRestartEvent&) { Hide(); }
    void OnLevelIntroFinish(LevelIntroFinishEvent&);
    void OnBeatRecord(PlayerBeatDistanceRecordEvent&);

    Ref<SpriteRenderer> _icon;
    Ref<WorldLabel> _text;
    Ref<Object> balloon;
    Ref<SimpleAnimate> simpleAnimate;
    Ref<ParticleEmitter> P_Reached;
    float _fixedDistance = 0;  ///< World units past the end of the intro.
    AUTHORED(Component, _icon, _text, balloon, simpleAnimate, P_Reached, positioning, _fixedDistance)
    HANDLES(Component, (OnPickNextSegment, VeryHigh), (OnGameRestart, VeryHigh), OnLevelIntroFinish, OnBeatRecord)

    std::optional<Tavrin::BulkEventRegistration> bulkEventRegistration;
};
