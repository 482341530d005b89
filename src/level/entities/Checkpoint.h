#pragma once

#include "characters/entities/LevelEntity.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/MetagameEvents.h"
#include "foundation/events/RunEvents.h"

class Animator;
class FXRef;

/// A gate in the segments of an event mission. It counts itself and pays bananas; over a whole playlist they come to
/// 25.
class Checkpoint : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

    /// What the n-th of t checkpoints pays.
    static int Payout(int checkpointCount, int totalCheckpoints);

private:
    Ref<Animator> animator;
    Ref<FXRef> FX_Triggered;
    AUTHORED(LevelEntity, animator, Required(FX_Triggered))
};

/// The kudos-star gate of champion mode. It stands on the track at the next kudos distance, whatever segment is
/// there, and moves on once it has left the view.
class Checkpoint_Kudos : public LevelEntity {
public:
    void OnReset() override {}
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Refresh();

    int currentPlacementDistance = 0;  ///< Displayed metres.
    int rewardAmount = 0;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnGameStartRun(GameStartRunEvent&) { Refresh(); }
    void OnPickNextSegment(LevelPickNextSegmentEvent&) { Refresh(); }
    void OnGameRestart(GameRestartEvent&) { Refresh(); }

    Ref<Animator> animator;
    Ref<FXRef> FX_Triggered;
    AUTHORED(LevelEntity, animator, Required(FX_Triggered))
    HANDLES(LevelEntity, OnGameStartRun, (OnPickNextSegment, VeryHigh), (OnGameRestart, VeryHigh))

    std::optional<Tavrin::BulkEventRegistration> bulkEventRegistration;
};

/// The finish line of an event mission's run.
class EventFinish : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    Ref<FXRef> FX_Finish_Failed;
    Ref<FXRef> FX_Finish_Success;
    Ref<FXRef> FX_Idle;
    AUTHORED(LevelEntity, Required(FX_Finish_Failed), Required(FX_Finish_Success), Required(FX_Idle))
};
