#pragma once

#include <functional>

#include "characters/entities/LevelEntity.h"
#include "foundation/GameEnums.h"
#include "foundation/events/GameEvents.h"

class LevelCamera;
class PlayerZabu;
class Timeline;
class VirtualCamera;

/// Stages the start of a world in its intro segment: the hero on his mark, the camera on him, the cut-scene, and at
/// its cue, the hand-over. The game intro also waits for the player and begins the run.
class LevelIntro : public LevelEntity {
public:
    /// Placing the intro segment resets it, and so starts the intro.
    void OnReset() override;

    /// The cut-scene's cues.
    void OnLevelIntroStartPlay();
    void OnLevelIntroStartMusic();

    /// What the start-play cue runs.
    std::function<void()> levelIntroStartPlay;

    void StartPlayGameIntro();
    void StartPlayAfterTransition();
    void StartPlayTreeTops();
    void StartPlayFinish();

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnSceneLoadFinished(const SceneLoadCompletedEvent&);
    HANDLES(LevelEntity, OnSceneLoadFinished)

    Sequence IntroSequence(LevelIntroType type);
    Sequence WaitForStartPlay();
    void TryPlayDirector(LevelIntroType type);
    /// Sets him off at his running speed, plus what the intro adds.
    void LaunchPlayer();
    PlayerZabu* hero() const;
    LevelCamera* camera() const;

    Ref<Object> startPosition;
    Vec2 endAddedVelocity;  ///< Per step.
    Ref<LevelCamera> levelCamera;
    Ref<Timeline> timelineIdle;
    Ref<Timeline> timelineIntro;
    Ref<Timeline> timelineIntroClassic;
    Ref<VirtualCamera> virtualCameraIdle;
    AUTHORED(LevelEntity, Required(startPosition), endAddedVelocity, levelCamera, timelineIdle, timelineIntro,
             timelineIntroClassic, virtualCameraIdle)
    CALLABLE(LevelEntity, OnLevelIntroStartPlay, OnLevelIntroStartMusic)

    Tavrin::BulkEventRegistration eventRegistration;
};
