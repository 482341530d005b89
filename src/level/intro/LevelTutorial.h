#pragma once

#include <vector>

#include "characters/entities/LevelEntity.h"
#include "foundation/GameEnums.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"

class LevelSegment;
class LevelSegmentController;

/// Where a step of the first-run tutorial begins: the hero running into it starts that step.
class LevelTutorial : public LevelEntity {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;

    TutorialId tutorialId = TutorialId::None;
    AUTHORED(LevelEntity, tutorialId)
};

/// Teaches the first run: lays the segment of each step in place of the random track, shows its prompt, and waits until
/// the player has done what it asks. Later runs may offer to repeat it.
class LevelTutorialController : public Component {
public:
    struct TutorialSegment {
        TutorialId tutorialId = TutorialId::None;
        Ref<LevelSegment> segment;
        AUTHORED_STRUCT(tutorialId, Required(segment))
    };

    void RequestLevelSegment(TutorialId id) { requestSegment = id; }
    /// Hands the run back to the ordinary track.
    void StopTutorial();

    TutorialId activeTutorial = TutorialId::None;
    TutorialId requestSegment = TutorialId::None;

private:
    void OnCreate() override;
    void OnDestroy() override;

    void OnLevelInitialized(const LevelInitializedEvent&);
    void OnPlayerStartRun(const PlayerStartRunEvent&);
    void OnPlayerTutorialEvent(const PlayerTutorialEvent& event);
    HANDLES(Component, OnLevelInitialized, (OnPlayerStartRun, High), OnPlayerTutorialEvent)

    void OnPickNextLevelSegment(LevelPickNextSegmentEvent& event);
    void RegisterPickHandler();
    void EnterTutorialMode();

    Sequence TutorialSequence(TutorialId id, Sequence check, TutorialId next);
    Sequence DashThroughObjects();
    Sequence Complete();
    Sequence SkipWatch();
    Sequence AskRepeat();
    using Mark = void (LevelTutorialController::*)(int);
    /// The marks on the prompt tick with each one.
    Sequence CountActions(PlayerZabuAction action, float above, Mark mark, int times = 3);
    /// Heights are the hero's when he lands.
    Sequence WaitForLanding(float above, float below, bool orRoll);
    Sequence CountGlides();
    Sequence WaitForFullDashMeter();

    // The tutorial panel and the chaser, which other parts of the game provide.
    void ShowPrompt(TutorialId id);
    void HidePrompt(bool instant);
    void SetJumpCount(int count);
    void SetJumpHighCount(int count);
    void SetGlideCount(int count);
    static void SendStep(int step, std::string_view analyticsType);

    Ref<LevelSegmentController> levelSegmentController;
    std::vector<TutorialSegment> tutorialSegments;
    AUTHORED(Component, levelSegmentController, tutorialSegments)

    Tavrin::EventRegistration pickNextSegmentEventRegistration;
    Tavrin::BulkEventRegistration bulkEventRegistration;
};
