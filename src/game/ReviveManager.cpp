/*
 * Carries the hero from his death either back into the run or to the game-over screen.
 * StartReviveSequence picks one of two sequences, for land or under water; each asks CanRevive
 * which screen to offer, waits until that screen has gone and then reads _progressType. A revive
 * puts him back in the level, and anything else goes to EndRun. _isReviving stays set through all
 * of this and keeps a second death from starting another sequence.
 */
#include "game/ReviveManager.h"

#include "characters/hero/PlayerZabu.h"
#include "characters/hero/states/SwimStates.h"
#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "engine/animation/Animator.h"
#include "foundation/events/CharacterEvents.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/ZabuGhost.h"
#include "game/audio/AudioHelper.h"
#include "game/camera/LevelCamera.h"
#include "game/camera/VirtualCameraManager.h"
#include "level/generation/LevelSegmentController.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/events/PlaylistManager.h"
#include "metagame/missions/Mission.h"
#include "metagame/missions/MissionsManager.h"
#include "services/Analytics.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIOverlays.h"
#include "ui/hud/UIHud.h"

REGISTER(ReviveManager);

// Used just as pointers in typeid, so declarations are enough. They must stay outside the unnamed
// namespace, or they would name different types and the panel lookups would not match.
class UIGameOver;
class UIRevive;
class UIReviveFree;

namespace {

constexpr float kOfferDelay = 3;             ///< Game seconds from the death to the offer.
constexpr float kUnderwaterEndDelay = 1.5f;  ///< Game seconds before an underwater death without an offer ends the run.
constexpr float kReviveSoundFade = 0.5f;
constexpr int kFreeReviveCoinLimit = 80;  ///< A player this rich pays for a revive.
constexpr std::string_view kFreeReviveMission = "M-00028";

/// How a revived hero swims off under water.
constexpr float kSwimBoostDuration = 1.5f;
constexpr float kSwimBoostHeight = 10;
constexpr float kSwimBoostSpeed = 2;

// Call this before switching to the state, so that the values are in place when it begins. A hero
// without that state is left as he is.
void SetUpSwimBoost(PlayerZabu& player) {
    auto* boost = player.GetState<PlayerZabuState_SwimBoost>(ZabuState::SwimBoost);
    if (!boost) return;
    boost->duration = kSwimBoostDuration;
    boost->targetHeight = kSwimBoostHeight;
    boost->moveSpeedMultipier = kSwimBoostSpeed;
}

/// Through the base, as the revive needs nothing of the run controller's own.
ICharacterController& Controller(PlayableCharacter& character) {
    return character.controller();
}

/// Hidden while he lies dead, and back once he runs again.
void ShowPauseButton(bool shown) {
    if (!UI::hud) return;
    if (shown) {
        UI::hud->AddInGameLayoutStyle(HudLayoutFlag::Pause);
    } else {
        UI::hud->RemoveInGameLayoutStyle(HudLayoutFlag::Pause);
    }
}

// The running level has the say; the scene is asked when there is no level.
bool IsLevelUnderwater() {
    return Game::level ? Game::level->isUnderwater() : Game::scene->isUnderwater();
}

// A restart counts as still offered. The wait for the screen to go then does not end, and the
// sequence does not go on to EndRun in the middle of the restart.
bool IsOffered(UIPanel* panel) {
    return panel->isVisible || (UI::menu && UI::menu->IsPanelInStack(panel)) || Game::isRestarting;
}

}  // namespace

void ReviveManager::Initialize() {
    Game::Register(this);
    Tavrin::EventSystem::Register(this);
}

// Returns the screen to offer, or null when the run must end. In an event mission in the treetops
// the free revive is offered while lifeReviveCount is 0, without asking canRevive. Elsewhere
// canRevive comes first, and a player who can pay gets the paid screen even if an advert would be
// possible.
UIPanel* ReviveManager::CanRevive() {
    GameInfo& info = *Game::info;
    if (Game::eventMissions->isEventMissionActive() && Game::scene->currentSceneId == SceneId::Level_Treetops) {
        return info.lifeReviveCount > 0 ? nullptr : UI::GetPanel(typeid(UIReviveFree*));
    }
    if (!info.canRevive()) return nullptr;
    if (info.canPayForRevive()) return UI::GetPanel(typeid(UIRevive*));
    return CanShowReviveAdvert() ? UI::GetPanel(typeid(UIReviveFree*)) : nullptr;
}

bool ReviveManager::CanShowReviveAdvert() {
    if (Game::eventMissions->isEventMissionActive()) return true;
    const Mission* mission = Game::missions->GetActiveMissionWithId(kFreeReviveMission);
    // Outside events the advert serves one mission: it must be active and unfinished, no such
    // revive may have been counted yet, and the player must hold fewer than 80 coins. With 80
    // exactly, there is no offer.
    return Game::stats->GetStatCount(StatId::RevivedWithAdvert_NormalMission) == 0 && mission &&
           !mission->isCompleted() && Game::save->GetDataById(GameDataId::kCoin) < kFreeReviveCoinLimit;
}

void ReviveManager::StartReviveSequence() {
    if (_isReviving || (UI::menu && UI::menu->IsPanelInStack(UI::TryGetPanel(typeid(UIGameOver*))))) return;
    player = Game::player;
    // Cleared for each death, so an earlier revive cannot be taken for an answer to this offer. If
    // the screen closes without a choice, the value is still None and the run ends.
    _progressType = ProgressType::None;
    // Nothing is being revived at this point, so this just resets the camera. It must come before
    // the death camera is activated, or it would switch that off again.
    StopReviveSequence();
    VirtualCameraManager::Activate(VirtualCameraId::Death);
    ShowPauseButton(false);
    StartSequence(IsLevelUnderwater() ? UnderwaterSequence() : DefaultSequence());
}

// The sequences, the tweens, the angel and the sound are separate things, and each has to be
// stopped by itself. The camera is reset even when no revive was under way.
void ReviveManager::StopReviveSequence() {
    if (_isReviving) {
        _isReviving = false;
        Sequences::StopAll(*this);
        sequence.Kill();
        if (Game::zabuGhost) Game::zabuGhost->SetVisible(false);
        reviveSound.Stop();
        reviveSound = {};
    }
    VirtualCameraManager::Activate(VirtualCameraId::None);
}

Sequence ReviveManager::DefaultSequence() {
    _isReviving = true;
    if (UI::hud) UI::hud->RemoveInGameLayoutStyle(HudLayoutFlag::Pause);
    co_await WaitSeconds(kOfferDelay);

    UIPanel* revivePanel = CanRevive();
    if (revivePanel) {
        if (UI::menu) UI::menu->GoTo(revivePanel, false, true);
        // Returns as soon as the angel's flight has begun, so the flight goes on while the offer
        // is up.
        co_await PlayAngel();
        co_await WaitForOffer(revivePanel);
    }

    if (_progressType != ProgressType::Revive) {
        EndRun();
        co_return;
    }

    ShowPauseButton(true);
    reviveSound.Stop(kReviveSoundFade);
    // The handle is emptied once the fade has begun, so a later StopReviveSequence does not reach
    // this sound.
    reviveSound = {};
    Game::audio->Play_2D("Zabu_Revive_Use");
    Game::audio->Play_2D("Zabu_Voice_Revive_Use");
    PlayerRevivedEvent{}.CallEvent();
    if (UI::hud) UI::hud->AddInGameLayoutStyle(HudLayoutFlag::Pause);
    // _isReviving is cleared after the move, so a death reported while he is being moved does not
    // start a second sequence.
    co_await MoveToSafePosition();
    _isReviving = false;
}

Sequence ReviveManager::WaitForOffer(UIPanel* revivePanel) {
    // The screen comes up only once the HUD has gone.
    if (UI::menu) co_await WaitUntil([revivePanel] { return IsOffered(revivePanel); });
    co_await WaitWhile([revivePanel] { return IsOffered(revivePanel); });
    // The menu finishes taking it away in this frame; the next screen must come after, or it goes with it.
    co_await NextFrame();
}

// Without an angel or a player this ends at once, and the offer goes ahead without the show.
Sequence ReviveManager::PlayAngel() {
    ZabuGhost* angel = Game::zabuGhost;
    if (!angel || !player) co_return;
    constexpr float kLowest = -4;
    const bool isTreetops = Game::scene->currentSceneId == SceneId::Level_Treetops;
    const float highest = isTreetops ? -7 : 6, depthOffset = isTreetops ? -5 : -3;

    Vec3 position = player->object().position();
    // A hero who fell to y -10 gets his angel at -4.
    position.y = std::max(position.y, kLowest);
    angel->SetInitialPosition(position);
    Object* light = angel->lightFX;
    light->SetActive(true);
    light->SetPosition({position.x, 30, 0});
    Tweens::Scale(light, Vec3(2), 0.1f).WithEase(Ease::InOutQuad);

    co_await WaitSeconds(0.2f);
    angel->SetVisible(true);
    if (auto* heroAnimator = player->GetComponentInChildren<Animator>()) angel->SetInitialState(*heroAnimator);
    co_await NextFrame();

    angel->PlayReviveAnimation();
    reviveSound = Game::audio->Play_2D("Zabu_Revive_Angel");
    // The upper limit applies to the flight, not to where the angel first appears. Outside the
    // treetops, a hero at y 9 is taken as 6, so the path leads from 9 up to 12, 7 units behind
    // him.
    position.y = std::min(position.y, highest);
    const float behind = position.x - 7;
    const std::array path{Vec3(behind, position.y + 3, position.z + depthOffset),
                          Vec3(behind, position.y + 6, position.z + depthOffset)};
    sequence.Kill();
    sequence = Tweens::Group(this)
                   .Append(Tweens::Move(light, {behind, 20, 0}, 1.65f).WithEase(Ease::InOutQuad))
                   .Join(Tweens::Path(angel->ghost, path, Game::config->reviveTimeOutDuration).WithEase(Ease::Linear))
                   .Append(Tweens::Move(angel->ghost, {behind, topY, 0}, 0.5f).WithEase(Ease::InBack))
                   .Append(Tweens::Move(light, {behind, 50, 0}, 0.2f).WithEase(Ease::InOutQuad))
                   .Join(Tweens::Scale(light, Vec3(0), 0.2f).WithEase(Ease::InQuad))
                   .AppendCallback([] {
                       // Looks the angel up again instead of keeping the pointer, as it may be
                       // gone by the time the flight is over.
                       if (Game::zabuGhost) Game::zabuGhost->SetVisible(false);
                   });
}

Sequence ReviveManager::UnderwaterSequence() {
    _isReviving = true;
    if (UI::hud) UI::hud->RemoveInGameLayoutStyle(HudLayoutFlag::Pause);
    if (UIPanel* revivePanel = CanRevive()) {
        if (UI::menu) UI::menu->GoTo(revivePanel, false, true);
        co_await WaitForOffer(revivePanel);
    } else {
        co_await WaitSeconds(kUnderwaterEndDelay);
    }

    if (_progressType != ProgressType::Revive) {
        EndRun();
        co_return;
    }

    PlayerRevivedEvent{}.CallEvent();
    if (UI::hud) UI::hud->AddInGameLayoutStyle(HudLayoutFlag::Pause);
    // In a playlist he is moved to a safe position; otherwise he swims on from where he died, with
    // his depth set back to 0.
    if (Game::playlist->activePlaylist()) {
        co_await MoveToSafePosition();
    } else if (player) {
        const Vec3 position = player->object().position();
        Controller(*player).MoveTo({position.x, position.y, 0});
        player->SetInvulnerable(false, -1, true);
        SetUpSwimBoost(*player);
        player->ChangeState(ZabuState::SwimBoost);
    }

    ShowPauseButton(true);
    VirtualCameraManager::Activate(VirtualCameraId::None);
    if (Game::levelCamera) Game::levelCamera->SetShouldFollowTarget(true);
    _isReviving = false;
}

// Covers the screen, moves the hero, his distance tracking and the camera together, then uncovers
// it. The wait for the overlay keeps the jump out of sight.
Sequence ReviveManager::MoveToSafePosition() {
    UITransitionOverlay* overlay = UI::transitionOverlay;
    if (overlay) {
        overlay->Show();
        co_await WaitWhile([overlay] { return overlay->isTransitioning(); });
    }
    PlayerMovedToSafePositionEvent{}.CallEvent();
    if (!player) co_return;

    // Without a level to ask, he comes down where he fell.
    Vec3 position = Game::level ? Game::level->NextSafeLandPosition() : player->lastDeathPosition;
    // On land he comes in at topY and drops into the level in the jump state; under water he
    // starts at the height of the safe position itself.
    float height = topY;
    ICharacterController& controller = Controller(*player);
    if (IsLevelUnderwater()) {
        SetUpSwimBoost(*player);
        player->ForceState(ZabuState::SwimBoost);
        controller.SetVelocityUp(0);
        controller.MoveTo(position);
        player->SetInvulnerable(false, -1, true);
        height = position.y;
    } else {
        controller.SetVelocityUp(0);
        controller.MoveTo({position.x, topY, position.z});
        player->ChangeState(ZabuState::Jump);
    }

    VirtualCameraManager::Activate(VirtualCameraId::None);
    const Vec3 landing{position.x, height, position.z};
    player->object().SetPosition(landing);
    // Distances ahead are measured from this point, so it has to move with him. If it kept the old
    // x, GetPositionForRealDistance would be off by the length of the jump.
    player->trackingDistancePosition = landing;
    if (Game::levelCamera) Game::levelCamera->SnapToPosition(landing);
    if (overlay) overlay->Hide();
}

// The run is completed before the game-over screen is called up, so the screen opens on a finished
// run. Once that panel is in the menu's stack, StartReviveSequence refuses to start, even though
// _isReviving is cleared here.
void ReviveManager::EndRun() {
    Game::info->RunCompleted();
    if (UI::menu) UI::menu->GoTo(UI::GetPanel(typeid(UIGameOver*)), true, true);

    // Where the first event day's tour of three worlds ends.
    const EventMission* eventMission = Game::eventMissions->activeEventMission();
    if (eventMission && eventMission->missionId == "EM-W1-D1") {
        switch (Game::scene->currentSceneId) {
            case SceneId::Level_Underwater:
                Analytics::Send(Analytics::EventType::EventMissionE1M1GameOverUnderwater);
                break;
            case SceneId::Level_Beach: Analytics::Send(Analytics::EventType::EventMissionE1M1GameOverBeach); break;
            case SceneId::Level_Jungle: Analytics::Send(Analytics::EventType::EventMissionE1M1GameOverJungle); break;
            // Ending in another world sends nothing.
            default: break;
        }
    }
    _isReviving = false;
}
