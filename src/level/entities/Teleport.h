#pragma once

#include "characters/entities/LevelEntity.h"
#include "foundation/GameEnums.h"
#include "foundation/ObjectiveEvent.h"

class ClipPlayer;
class FXRef;
#include "data/stats/StatId.h"

/// A vehicle in a teleport segment: a rocket, submarine, cannon, digger, airplane or lava boat. When the hero runs
/// into it, it sets off at the run's pace and carries him to another world.
class TeleportAnimation : public LevelEntity {
public:
    /// What the target world makes of the vehicle.
    struct Kind {
        ObjectiveEvent use = ObjectiveEvent::None;
        ObjectiveEvent pass = ObjectiveEvent::None;
    };
    static Kind KindOf(SceneId teleportToScene);
    /// How fast the departure plays at a run speed.
    static float PlaySpeed(float globalSpeedModifier);

    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;

    /// The departure's cue: the screen may be covered now.
    void OnTeleportStartTransition() { isStartTransitionReady = true; }
    /// Of this kind, over the player's lifetime; -1 for no world.
    int teleporterUsedCount() const;

    SceneId teleportToScene = SceneId::None;
    bool isTimelinePlaying = false;
    bool isStartTransitionReady = false;

private:
    static Sequence WaitForCue(Ref<TeleportAnimation> self);

    LevelIntroType levelIntroType = LevelIntroType::Submarine_Underwater;
    Ref<ClipPlayer> director;
    Ref<ClipPlayer> idle;
    Ref<Object> visuals;
    Ref<FXRef> fxDestroy;
    Ref<Object> hintEnter;
    AUTHORED(LevelEntity, teleportToScene, levelIntroType, Required(director), idle, visuals, Required(fxDestroy),
             hintEnter)
    CALLABLE(LevelEntity, OnTeleportStartTransition)
};

/// A bare volume that takes the hero to another world at once.
class TeleportTrigger : public LevelEntity {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    SceneId teleportToScene = SceneId::None;
    LevelIntroType transitionType = LevelIntroType::None;
    AUTHORED(LevelEntity, teleportToScene, transitionType)
};
