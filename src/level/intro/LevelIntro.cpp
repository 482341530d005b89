/*
 * Brings the hero and camera to the start position and leads from a level's intro into play.
 * OnReset starts IntroSequence, which branches on the intro type of the parent segment and stores
 * in levelIntroStartPlay how play is to begin. TryPlayDirector then runs a timeline, and
 * OnLevelIntroStartPlay calls the stored function. The paths into play meet in StartPlayFinish,
 * which announces the end of the intro.
 */
#include "level/intro/LevelIntro.h"

#include "characters/hero/PlayerZabu.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/CameraRig.h"
#include "engine/animation/Timeline.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/audio/MusicManager.h"
#include "game/camera/LevelCamera.h"
#include "level/generation/LevelSegment.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIOverlays.h"

REGISTER(LevelIntro);

using State = ZabuState;

void LevelIntro::OnCreate() {
    LevelEntity::OnCreate();
    eventRegistration = Tavrin::EventSystem::Register(this);
}

void LevelIntro::OnDestroy() {
    eventRegistration.Unregister();
}

PlayerZabu* LevelIntro::hero() const {
    return Game::player.get();
}

// A camera set on this intro takes precedence over the game's shared one; the result can still be
// null.
LevelCamera* LevelIntro::camera() const {
    return levelCamera ? levelCamera.get() : Game::levelCamera.get();
}

void LevelIntro::OnReset() {
    LevelEntity::OnReset();
    const LevelSegment* segment = GetParentLevelSegment();
    const LevelIntroType type = segment ? segment->conditions.levelIntroType : LevelIntroType::None;
    if (virtualCameraIdle) virtualCameraIdle->priority = 15;
    // Ends an intro that is still waiting from an earlier reset; otherwise two sequences could
    // both start the run.
    StopAllSequences();
    if (object().activeInHierarchy()) StartSequence(IntroSequence(type));
}

void LevelIntro::OnLevelIntroStartPlay() {
    if (levelIntroStartPlay) levelIntroStartPlay();
}

void LevelIntro::OnLevelIntroStartMusic() {
    LevelIntroStartMusicEvent{}.CallEvent();
}

void LevelIntro::OnSceneLoadFinished(const SceneLoadCompletedEvent&) {
    if (UI::transitionOverlay && UI::transitionOverlay->isVisible && object().activeInHierarchy()) {
        UI::transitionOverlay->Hide();
    }
}

Sequence LevelIntro::WaitForStartPlay() {
    co_await WaitUntil([] { return Game::info->isRunStart; });
}

Sequence LevelIntro::IntroSequence(LevelIntroType type) {
    PlayerZabu* player = hero();
    if (!player) {
        Log::Warning("{0}: there is no hero to start", object().path());
        co_return;
    }
    player->SetPosition(startPosition->position());
    player->controller().MoveTo(startPosition->position());
    if (LevelCamera* levelCamera = camera()) {
        levelCamera->SetTarget(&player->object());
        levelCamera->SetShouldFollowTarget(true);
        levelCamera->SnapToPosition(startPosition->position());
    }
    // The default way into play. Branches that need another replace it before TryPlayDirector,
    // which may call it at once when it finds no timeline.
    levelIntroStartPlay = [this] { StartPlayAfterTransition(); };

    switch (type) {
        // No timeline and no waiting: the run begins and the intro finishes within this same step.
        case LevelIntroType::None:
            player->ForceState(State::Idle);
            player->ChangeState(player->DefaultState());
            GameStartRunEvent{}.CallEvent();
            LevelIntroStartEvent{.introType = type}.CallEvent();
            StartPlayFinish();
            break;
        case LevelIntroType::GameIntro:
            player->ForceState(State::Idle);
            if (timelineIntro) {
                // Stopped and rewound, so that a repeated intro plays from its beginning once the
                // wait is over.
                timelineIntro->Stop();
                timelineIntro->Seek(0);
            }
            if (timelineIdle) timelineIdle->Play();
            co_await WaitForStartPlay();
            if (UI::menu) UI::menu->Clear();
            if (Game::music) Game::music->Stop(0.5f);
            levelIntroStartPlay = [this] { StartPlayGameIntro(); };
            GameStartRunEvent{}.CallEvent();
            TryPlayDirector(type);
            break;
        case LevelIntroType::DebugIntro:
            player->ForceState(State::Idle);
            co_await WaitForStartPlay();
            GameStartRunEvent{}.CallEvent();
            LevelIntroStartEvent{.introType = type}.CallEvent();
            StartPlayGameIntro();
            break;
        default:
            if (type == LevelIntroType::TreeTops) levelIntroStartPlay = [this] { StartPlayTreeTops(); };
            player->ForceState(State::TransitionDefault);
            co_await NextFrame();
            TryPlayDirector(type);
            break;
    }
    // The hero is fetched again because the sequence may have waited for many frames since the
    // first lookup.
    if (PlayerZabu* runner = hero()) runner->trackingDistancePosition = startPosition->position();
}

void LevelIntro::TryPlayDirector(LevelIntroType type) {
    LevelIntroStartEvent{.introType = type}.CallEvent();
    // Undoes the priority of 15 from OnReset, so that the idle camera gives way to the intro.
    if (virtualCameraIdle) virtualCameraIdle->priority = 0;
    if (timelineIdle) timelineIdle->Stop();

    Timeline* timeline = nullptr;
    // The perk is asked for only where a classic timeline exists to play. The search among the
    // children is made only when there is neither a classic nor an ordinary one.
    if (timelineIntroClassic) {
        timeline = Game::perks && Game::perks->TryUsePerk(PerkId::INTRO_SFX) ? timelineIntroClassic.get()
                                                                             : timelineIntro.get();
    } else {
        timeline = timelineIntro ? timelineIntro.get() : GetComponentInChildren<Timeline>();
    }
    if (timeline) return timeline->Play();

    Log::Warning("level intro director not found ({0})", Game::info->levelIntroType);
    // Without a timeline, play begins directly, so that the hero is not left in his intro state.
    OnLevelIntroStartPlay();
}

// Starts a new run, for both the game and the debug intro. Unlike the other two starts, it sets no
// launch velocity.
void LevelIntro::StartPlayGameIntro() {
    PlayerZabu* player = hero();
    Log::Info("the run starts");
    PlayerStartRunEvent{}.CallEvent();
    PlayerZabuActionEvent{.action = PlayerZabuAction::StartRun, .player = player}.CallEvent();
    if (Game::objectives) Game::objectives->Progress(ObjectiveEvent::Run_Start, 1);
    if (player) player->ChangeState(player->DefaultState());
    StartPlayFinish();
}

void LevelIntro::LaunchPlayer() {
    PlayerZabu* player = hero();
    if (!player) return;
    RunControllerK2D& controller = player->controller();
    // Replaces the velocity instead of adding to it: a moveSpeed of 10 with an added (2, 5) gives
    // (12, 5, 0).
    controller.SetVelocity(Vec3(controller.GetModifiedConfig().moveSpeed + endAddedVelocity.x, endAddedVelocity.y, 0));
}

void LevelIntro::StartPlayAfterTransition() {
    if (PlayerZabu* player = hero()) player->ChangeState(player->DefaultState());
    LaunchPlayer();
    StartPlayFinish();
}

void LevelIntro::StartPlayTreeTops() {
    // Forces the jump where the ordinary transition asks for the default state, so he enters this
    // world in the air.
    if (PlayerZabu* player = hero()) player->ForceState(State::Jump);
    LaunchPlayer();
    StartPlayFinish();
}

void LevelIntro::StartPlayFinish() {
    LevelIntroFinishEvent{}.CallEvent();
    if (UI::menu) UI::menu->Clear();
}
