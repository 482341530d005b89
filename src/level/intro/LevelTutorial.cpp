/*
 * Runs the tutorial as a chain of steps handed on through two ids. requestSegment names the lesson
 * whose segment goes down at the next pick. When the hero runs into the trigger in it, a
 * PlayerTutorialEvent starts that step, which becomes activeTutorial. The step waits as a sequence
 * for the player's action, then sets requestSegment to its successor. StopTutorial ends the chain,
 * whether finished, skipped or declined, and switches back on what EnterTutorialMode switched off.
 */
#include "level/intro/LevelTutorial.h"

#include "characters/hero/PlayerZabu.h"
#include "characters/hero/states/PlayerZabuState.h"
#include "data/objectives/Objective.h"
#include "data/save/SaveDataSystem.h"
#include "foundation/events/WaitForEvent.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "level/entities/MovingHazard.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/events/EventMissionsManager.h"
#include "services/AnalyticsEvents.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIHud.h"
#include "ui/hud/UITutorials.h"

REGISTER(LevelTutorial);
REGISTER(LevelTutorialController);

namespace {

/// Every step shows its prompt for at least this long, however quickly it is done.
constexpr float kMinStepSeconds = 1;
constexpr float kGlideSeconds = 0.4f;
constexpr float kSkipWatchSeconds = 0.5f;
constexpr float kCompleteSeconds = 3;

// Can be null, so callers test it before use.
PlayerZabu* Hero() {
    return Game::player.get();
}

// The live settings, not a copy: a change counts at once, but is stored only by SaveUserSettings.
UserSettings& Settings() {
    return Game::save->userSettings;
}

// Does nothing when there is no hazard, or when it is not a MovingHazard.
void SetChaser(MovingHazard::State state) {
    if (auto* chaser = dynamic_cast<MovingHazard*>(Game::movingHazard.get())) chaser->ChangeState(state);
}

}  // namespace

void LevelTutorial::OnPlayerEnter(PlayableCharacter& player) {
    // Only the hero himself, not a ghost runner or a pet.
    if (&player != static_cast<PlayableCharacter*>(Game::player.get())) return;
    // One event object serves every trigger, so the id has to be written before each call.
    static PlayerTutorialEvent event;
    event.tutorialId = tutorialId;
    event.CallEvent();
}

void LevelTutorialController::OnCreate() {
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
}

// The pick handler has a registration of its own because it is held only while a lesson or the
// repeat question runs.
void LevelTutorialController::OnDestroy() {
    bulkEventRegistration.Unregister();
    pickNextSegmentEventRegistration.Unregister();
}

// Drops whatever an earlier run left waiting. requestSegment may keep its old value: without the
// pick handler nothing reads it, and OnPlayerStartRun sets it before registering the handler
// again.
void LevelTutorialController::OnLevelInitialized(const LevelInitializedEvent&) {
    StopAllSequences();
    // The track laid before the next run is the ordinary one: a lesson laid now would lie ahead of its first step.
    pickNextSegmentEventRegistration.Unregister();
    activeTutorial = TutorialId::None;
    Objective::IgnoreTutorialEvents(false);
    HidePrompt(true);
}

void LevelTutorialController::RegisterPickHandler() {
    pickNextSegmentEventRegistration =
        LevelPickNextSegmentEvent::Register<&LevelTutorialController::OnPickNextLevelSegment>(this);
}

void LevelTutorialController::OnPlayerStartRun(const PlayerStartRunEvent&) {
    pickNextSegmentEventRegistration.Unregister();
    UserSettings& settings = Settings();
    // Event missions and champion mode count the tutorial as done, so it neither starts nor asks
    // here.
    if ((Game::eventMissions && Game::eventMissions->isEventMissionActive()) || Game::isGameModeChampion()) {
        settings.tutorialCompleted = true;
        return;
    }
    if (!settings.tutorialCompleted) {
        // Start is no step of its own. It gets past the None and AskRepeat check in
        // OnPlayerTutorialEvent, yet differs from GameJump, so the first trigger is accepted.
        activeTutorial = TutorialId::Start;
        RegisterPickHandler();
        requestSegment = TutorialId::GameJump;
        EnterTutorialMode();
    } else if (levelSegmentController && levelSegmentController->shouldAskRepeatTutorial()) {
        activeTutorial = TutorialId::AskRepeat;
        RegisterPickHandler();
        requestSegment = TutorialId::AskRepeat;
        EnterTutorialMode();
        StartSequence(AskRepeat());
    }
}

// StopTutorial reverses each of these, so a switch added here needs its counterpart there.
void LevelTutorialController::EnterTutorialMode() {
    if (PlayerZabu* hero = Hero()) {
        hero->isTrackingDistance = false;
        hero->SetJumpDownEnabled(false);
        hero->isDashingEnabled = false;
    }
    Objective::IgnoreTutorialEvents(true);
    // Only the pause button stays while the lesson runs.
    if (UI::hud) UI::hud->RemoveInGameLayoutStyle(~static_cast<int>(HudLayoutFlag::Pause));
}

// Lays the first entry with the requested id. The id stays the same until the step is done, so a
// slow player gets the same lesson again at each pick. An id without an entry places nothing.
void LevelTutorialController::OnPickNextLevelSegment(LevelPickNextSegmentEvent&) {
    for (const TutorialSegment& entry : tutorialSegments) {
        if (entry.tutorialId != requestSegment) continue;
        if (levelSegmentController) levelSegmentController->PlaceSegment(entry.segment.get());
        return;
    }
}

void LevelTutorialController::OnPlayerTutorialEvent(const PlayerTutorialEvent& event) {
    if (activeTutorial == TutorialId::None || activeTutorial == TutorialId::AskRepeat) return;
    // The flag can turn true in mid-lesson; a trigger then ends the lesson without waiting for
    // SkipWatch.
    if (Settings().tutorialCompleted) return StopTutorial();
    // Only the lesson asked for begins, so one laid before, or by another run, never comes out of turn.
    if (event.tutorialId == activeTutorial || event.tutorialId != requestSegment) return;

    PlayerZabu* hero = Hero();
    const auto dropThrough = [hero](bool enabled) {
        if (hero) hero->SetJumpDownEnabled(enabled);
    };
    const auto dashing = [hero](bool enabled) {
        if (hero) hero->isDashingEnabled = enabled;
    };
    using Id = TutorialId;
    using Action = PlayerZabuAction;
    int step = 0;
    std::string_view analytics;
    switch (event.tutorialId) {
        case Id::GameJump:
            SetChaser(MovingHazard::State::Tutorial_KeepDistance);
            // Started with the first step only, and runs beside all later ones until the sequences
            // are stopped.
            StartSequence(SkipWatch());
            StartSequence(TutorialSequence(
                Id::GameJump, CountActions(Action::Jump, -kInfinity, &LevelTutorialController::SetJumpCount),
                Id::GameJumpPlatform));
            step = 0, analytics = "Tutorial_Jump";
            break;
        case Id::GameJumpPlatform:
            dropThrough(false);
            SetChaser(MovingHazard::State::Tutorial_KeepDistance);
            // Done by landing above height 6. Dropping through is off, so he stays up once he is
            // there.
            StartSequence(
                TutorialSequence(Id::GameJumpPlatform, WaitForLanding(6, kInfinity, false), Id::GameJumpDown));
            step = 1, analytics = "Tutorial_JumpPlatform";
            break;
        case Id::GameJumpDown:
            dropThrough(true);
            SetChaser(MovingHazard::State::Tutorial_KeepDistance);
            // Done by landing below height 4, where a rolling landing counts too.
            StartSequence(TutorialSequence(Id::GameJumpDown, WaitForLanding(-kInfinity, 4, true), Id::GameJumpHigh));
            step = 2, analytics = "Tutorial_JumpDown";
            break;
        case Id::GameJumpHigh:
            dropThrough(true);
            SetChaser(MovingHazard::State::Tutorial_KeepDistance);
            // Asks for three drops, each begun above height 2.
            StartSequence(TutorialSequence(
                Id::GameJumpHigh, CountActions(Action::JumpDown, 2, &LevelTutorialController::SetJumpHighCount),
                Id::GameGlide));
            step = 3, analytics = "Tutorial_JumpHigh";
            break;
        case Id::GameGlide:
            dropThrough(false);
            SetChaser(MovingHazard::State::Tutorial_KeepDistance);
            StartSequence(TutorialSequence(Id::GameGlide, CountGlides(), Id::GameDashFillMeter));
            step = 4, analytics = "Tutorial_Glide";
            break;
        case Id::GameDashFillMeter:
            dropThrough(true);
            dashing(false);
            Game::info->ResetToDefault();
            // EnterTutorialMode left only the pause button; the dash display returns here, where
            // it is first needed.
            if (UI::hud) UI::hud->AddInGameLayoutStyle(HudLayoutFlag::Dash | HudLayoutFlag::Pause);
            SetChaser(MovingHazard::State::Tutorial_CatchUp);
            StartSequence(TutorialSequence(Id::GameDashFillMeter, WaitForFullDashMeter(), Id::GameDash));
            step = 5, analytics = "Tutorial_DashFillMeter";
            break;
        case Id::GameDash:
            dashing(true);
            SetChaser(MovingHazard::State::Tutorial_CatchUp);
            StartSequence(TutorialSequence(Id::GameDash, CountActions(Action::Dash, -kInfinity, nullptr, 1),
                                           Id::GameDashFillMeterAgain));
            step = 6, analytics = "Tutorial_Dash";
            break;
        case Id::GameDashFillMeterAgain:
            dropThrough(true);
            // Dashing stays off while the meter fills, and the step after turns it on.
            dashing(false);
            SetChaser(MovingHazard::State::Tutorial_CatchUp);
            StartSequence(
                TutorialSequence(Id::GameDashFillMeterAgain, WaitForFullDashMeter(), Id::GameDashThroughObjects));
            step = 7, analytics = "Tutorial_DashFillMeterAgain";
            break;
        case Id::GameDashThroughObjects:
            dashing(true);
            SetChaser(MovingHazard::State::Tutorial_CatchUp);
            StartSequence(DashThroughObjects());
            step = 8, analytics = "Tutorial_DashThroughObjects";
            break;
        case Id::GameComplete:
            StartSequence(Complete());
            step = 9, analytics = "Tutorial_Complete";
            break;
        // Ids that are not steps, such as Start, report nothing.
        default: return;
    }
    SendStep(step, analytics);
}

// The common shape of a step: show the prompt, wait for the check, hide the prompt, ask for the
// next segment. activeTutorial keeps this id afterwards, until the next step begins.
Sequence LevelTutorialController::TutorialSequence(TutorialId id, Sequence check, TutorialId next) {
    activeTutorial = id;
    ShowPrompt(id);
    const float shownAt = Time::unscaledTime();
    co_await check;
    // Counted from when the prompt appeared, not from when the check ended: a check done after 0.3
    // seconds waits some 0.7 more, one that took 5 goes straight on.
    co_await WaitUntil([shownAt] { return Time::unscaledTime() - shownAt > kMinStepSeconds; });
    HidePrompt(false);
    // Comes last, so no later lesson can be laid or started while this one is still being shown.
    requestSegment = next;
}

// Waits for the action the given number of times, with the hero above the given height; -kInfinity
// accepts any height. The mark is set to 0 first, then to 1, 2 and so on. Without a mark nothing
// is counted on screen.
Sequence LevelTutorialController::CountActions(PlayerZabuAction action, float above, Mark mark, int times) {
    if (mark) (this->*mark)(0);
    for (int count = 1; count <= times; ++count) {
        Tavrin::WaitForEvent<PlayerZabuActionEvent> done([action, above](const PlayerZabuActionEvent& event) {
            return event.action == action && event.player && event.player->position().y > above;
        });
        co_await done;
        if (mark) (this->*mark)(count);
    }
}

// Both bounds are exclusive: with above at 6, landing at exactly 6 does not count. A landing
// outside them leaves the step waiting, and infinity leaves a side open.
Sequence LevelTutorialController::WaitForLanding(float above, float below, bool orRoll) {
    Tavrin::WaitForEvent<PlayerZabuActionEvent> done([above, below, orRoll](const PlayerZabuActionEvent& event) {
        const bool lands =
            event.action == PlayerZabuAction::Land || (orRoll && event.action == PlayerZabuAction::LandRoll);
        const float height = event.player ? event.player->position().y : 0;
        return lands && event.player && height > above && height < below;
    });
    co_await done;
}

Sequence LevelTutorialController::CountGlides() {
    SetGlideCount(0);
    // The count goes up inside the loop, so the marks read 1, 2, 3 and the loop ends at 4.
    for (int count = 1; count <= 3;) {
        // A glide counts once he has been in it for long enough, however it began.
        co_await WaitUntil([] {
            const PlayerZabuState* glide = Hero() ? Hero()->GetState<PlayerZabuState>(ZabuState::Glide) : nullptr;
            return glide && Hero()->isGliding() && glide->TimeInState() > kGlideSeconds;
        });
        SetGlideCount(count++);
        // Without waiting for the glide to end, one long glide would be counted three times. The
        // third must end as well before the step is done.
        co_await WaitWhile([] { return Hero() && Hero()->isGliding(); });
    }
}

Sequence LevelTutorialController::WaitForFullDashMeter() {
    co_await WaitUntil([] { return Game::info->canDash(); });
}

// Stands apart from TutorialSequence because it freezes the scene: hero paused, chaser idle, until
// the player swipes right. The swipe is read from the input itself, as no action event is awaited
// here, and the prompt has no minimum time.
Sequence LevelTutorialController::DashThroughObjects() {
    activeTutorial = TutorialId::GameDashThroughObjects;
    ShowPrompt(TutorialId::GameDashThroughObjects);
    if (PlayerZabu* hero = Hero()) hero->SetPaused(true);
    SetChaser(MovingHazard::State::Idle);
    co_await WaitUntil([] { return Game::input && Game::input->SwipeRight(); });
    if (PlayerZabu* hero = Hero()) hero->SetPaused(false);
    SetChaser(MovingHazard::State::Move);
    HidePrompt(false);
    requestSegment = TutorialId::GameComplete;
}

Sequence LevelTutorialController::Complete() {
    activeTutorial = TutorialId::GameComplete;
    ShowPrompt(TutorialId::GameComplete);
    // Real seconds, so the closing prompt lasts as long whatever the game's time scale.
    co_await WaitRealSeconds(kCompleteSeconds);
    HidePrompt(false);
    // Cleared before the flag is set, so that SkipWatch's condition does not hold for a lesson
    // that was finished.
    activeTutorial = TutorialId::None;
    Settings().tutorialCompleted = true;
    Game::save->SaveUserSettings();
    StopTutorial();
}

// Looks twice a second for tutorialCompleted turning true while a lesson is active, which means
// that it was skipped. The step -1 sends the skip event without a step number.
Sequence LevelTutorialController::SkipWatch() {
    for (;;) {
        co_await WaitSeconds(kSkipWatchSeconds);
        if (activeTutorial != TutorialId::None && Settings().tutorialCompleted) {
            StopTutorial();
            SendStep(-1, "Tutorial_Skip");
            co_return;
        }
    }
}

Sequence LevelTutorialController::AskRepeat() {
    co_await WaitSeconds(1);
    // Counted and saved before the question opens, so it counts whatever the answer is.
    ++Settings().tutorialRepeatAsked;
    Game::save->SaveUserSettings();
    auto* question = UI::menu ? UI::menu->GoTo<UIReplayTutorial>(false, true) : nullptr;
    if (!question) co_return StopTutorial();  // Without the question on screen, the answer is no.
    question->onResponse.Connect(this, [this, question](PopupResponse response) {
        question->onResponse.Disconnect(this);
        if (response != PopupResponse::Accept) return StopTutorial();
        // The tutorial mode and the pick handler are already in place from OnPlayerStartRun, so
        // accepting only has to change these three values. With the flag still true, the first
        // trigger would stop the lesson.
        Settings().tutorialCompleted = false;
        activeTutorial = TutorialId::Start;
        requestSegment = TutorialId::GameJump;
    });
}

void LevelTutorialController::StopTutorial() {
    // From here on, triggers still lying ahead on the track are ignored.
    activeTutorial = TutorialId::None;
    StopAllSequences();
    pickNextSegmentEventRegistration.Unregister();
    if (PlayerZabu* hero = Hero()) {
        hero->isTrackingDistance = true;
        hero->SetJumpDownEnabled(true);
        hero->isDashingEnabled = true;
        hero->SetPaused(false);
    }
    Objective::IgnoreTutorialEvents(false);
    Game::info->ResetToDefault();
    if (UI::hud) UI::hud->AddInGameLayoutStyle(UIHud::GetDefaultLayoutStyleFlags());
    // Complete has already told the panel to hide when it comes here, so one in transition is left
    // alone.
    if (UI::tutorials && UI::tutorials->isVisible && !UI::tutorials->isTransitioning()) UI::tutorials->Hide();
    SetChaser(MovingHazard::State::Tutorial_KeepDistance);
    // Raised for a declined question and a skipped lesson too, not just for a finished one.
    LevelIntroFinishEvent{}.CallEvent();
    Settings().lastTimeStopTutorial = WallClock::UtcNow();
    Game::save->SaveUserSettings();
}

void LevelTutorialController::ShowPrompt(TutorialId id) {
    if (UI::tutorials) UI::tutorials->Show(id);
}

void LevelTutorialController::HidePrompt(bool instant) {
    if (UI::tutorials && UI::tutorials->isVisible) UI::tutorials->Hide(instant);
}

void LevelTutorialController::SetJumpCount(int count) {
    if (UI::tutorials) UI::tutorials->SetJumpCount(count);
}

void LevelTutorialController::SetJumpHighCount(int count) {
    if (UI::tutorials) UI::tutorials->SetJumpHighCount(count);
}

void LevelTutorialController::SetGlideCount(int count) {
    if (UI::tutorials) UI::tutorials->SetGlideCount(count);
}

// A negative step sends no step number. The name must match a value of Analytics::EventType, or
// the second event is silently left out.
void LevelTutorialController::SendStep(int step, std::string_view analytics) {
    if (step >= 0) Analytics::Report<Analytics::TutorialStepEvent>(step);
    if (const auto type = ParseEnum<Analytics::EventType>(analytics)) Analytics::Send(*type);
}
