/*
 * Handles the crossing of three kinds of gate: a checkpoint pays bananas, a kudos gate pays stars
 * and a finish line settles the event mission. Each OnPlayerEnter first turns away runners that
 * must not trigger it, such as ghost runners and the dead, and then plays its effects and hands
 * out its results. The kudos gate also places itself along the run through Refresh.
 */
#include "level/entities/Checkpoint.h"

#include "characters/hero/states/TransitionStates.h"
#include "engine/animation/Animator.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/generation/LevelSegmentController.h"
#include "level/generation/LevelSegmentLinked.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/events/PlaylistManager.h"
#include "metagame/missions/MissionsManager.h"
#include "services/Analytics.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIPickupOverlay.h"

REGISTER(Checkpoint);
REGISTER(Checkpoint_Kudos);
REGISTER(EventFinish);

using namespace EntityRules;

namespace {

const AnimationName kIdle{"Idle"};
const AnimationName kTriggered{"Triggered"};
// Shared by all checkpoints and refilled for each call, so its segment holds good only while the
// event is being handled.
EventMissionCheckpointEvent checkpointEvent;

constexpr int kCheckpointPay = 5;
constexpr int kPlaylistPay = 30;
/// The first day of the first event week, which the numbers follow more closely.
constexpr std::string_view kFirstEventMission = "EM-W1-D1";

bool IsInView(Vec3 point) {
    return Game::level && Game::level->IsInView(point);
}

}  // namespace

// One to six checkpoints pay 25 in all: with three, 5 + 5 + 15, and with six, five times 5 and
// then 0. Seven come to 30, as six pay 5 and the last pays 0. A count past the total pays nothing.
int Checkpoint::Payout(int checkpointCount, int totalCheckpoints) {
    if (checkpointCount < totalCheckpoints) return kCheckpointPay;
    // With more than six checkpoints the last would take bananas away.
    if (checkpointCount == totalCheckpoints) return std::max(kPlaylistPay - kCheckpointPay * totalCheckpoints, 0);
    return 0;
}

void Checkpoint::OnPlayerEnter(PlayableCharacter& player) {
    if (IsGhostRunner(player) || interactedWithPlayer || !player.isControlling() || player.isDead()) return;
    interactedWithPlayer = true;
    FX_Triggered->Play();
    if (animator) animator->SetTrigger(kTriggered);
    checkpointEvent.levelSegment = GetParentLevelSegment();
    checkpointEvent.CallEvent();
    const LevelSegmentPlaylist* playlist = Game::playlist ? Game::playlist->activePlaylist().get() : nullptr;
    if (!playlist) return;
    // The count is read after the event, so if a listener raises it, this gate is already
    // included; the other way round, the gate would be paid by the count before it.
    const int pay = Payout(Game::playlist->currentCheckpointCount(), playlist->totalAmountOfCheckpoints);
    if (pay > 0) player.AddPickup(pay, position(), true);
}

void Checkpoint::OnReset() {
    LevelEntity::OnReset();
    FX_Triggered->Stop(true, ParticleStop::StopEmittingAndClear);
    if (animator) animator->SetTrigger(kIdle);
}

void Checkpoint_Kudos::OnCreate() {
    LevelEntity::OnCreate();
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
}

void Checkpoint_Kudos::OnDestroy() {
    if (bulkEventRegistration) bulkEventRegistration->Unregister();
    bulkEventRegistration.reset();
}

void Checkpoint_Kudos::Refresh() {
    // Holds a value only if Game::info is there, which the use of Game::info further down relies
    // on.
    const auto next = Game::isGameModeChampion() && Game::info
                          ? GameConfig::GetKudosCheckpointConfigForDistance(Game::info->distanceTraveledTotal())
                          : std::nullopt;
    if (!next) {
        object().SetActive(false);
        return;
    }
    // A gate in view stays put with its present reward, so it does not jump before the player's
    // eyes; one that is inactive or out of view is placed anew.
    if (object().activeSelf() && IsInView(position())) return;
    currentPlacementDistance = next->distance;
    rewardAmount = next->rewardAmount;
    SetPosition(Game::info->GetPositionForDistance(currentPlacementDistance));
    object().SetActive(true);
}

void Checkpoint_Kudos::OnPlayerEnter(PlayableCharacter& player) {
    if (IsGhostRunner(player) || player.isGhost()) return;
    // Of all transitions, only the hero's extended dash may collect the stars.
    if (player.isTransitioning() && !(IsHero(player) && Game::player->isExtededDashing())) return;
    if (!Game::isGameModeChampion() || rewardAmount <= 0 || !player.isControlling() || player.isDead()) return;
    if (Game::info) Game::info->AddKudosStarsCollected(rewardAmount);
    if (UI::pickupOverlay_kudos) UI::pickupOverlay_kudos->AddPickup(player.position(), rewardAmount);
    FX_Triggered->Play();
    if (animator) animator->SetTrigger(kTriggered);
}

void EventFinish::OnPlayerEnter(PlayableCharacter& player) {
    if (player.isDead() || player.isTransitioning() || IsGhostRunner(player)) return;
    // The rider and the velocity are taken before DetachPlayer, so nothing below depends on what
    // it leaves in player. The velocity then goes on to the hero's finish state.
    PlayableCharacter& rider = player.attachedPlayer ? *player.attachedPlayer : player;
    const Vec3 velocity = player.velocity();
    if (player.attachedPlayer) {
        Report(ObjectiveEvent::Ride_Finish);
        player.DetachPlayer(rider, PlayableCharacter::DetachType::EventFinish, true);
        Analytics::Send(Analytics::EventType::PetFinish);
    }
    if (IsHero(rider)) {
        auto* finish =
            Game::player->ChangeState<PlayerZabuState_TransitionEventFinish>(ZabuState::TransitionEventFinish);
        if (finish) finish->velocityPreviousState = velocity;
    }
    Report(ObjectiveEvent::Pass_EventFinish);
    EventMissionFinishRunEvent().CallEvent();
    FX_Idle->Stop(true, ParticleStop::StopEmitting);

    EventMission* mission = Game::eventMissions ? Game::eventMissions->activeEventMission() : nullptr;
    if (!mission) return;
    ++mission->tries;
    if (Game::missions) Game::missions->IncreaseMissionMetaData(mission->missionId, {.tries = 1});
    // A mission without an objective counts as not reached.
    const bool reached = mission->objective && mission->objective->isReached();
    (reached ? FX_Finish_Success : FX_Finish_Failed)->Play();

    using Analytics::EventType;
    const auto send = [&](EventType type) { Analytics::Send(type, "EventMissionId", mission->missionId); };
    // A failed first try at kFirstEventMission sends EventMissionFinish, EventMissionFinishFirst,
    // EventMissionE1M1FinishFailMission and level_fail, in that order; a failure at another
    // mission sends just the first and the last.
    send(EventType::EventMissionFinish);
    if (mission->missionId == kFirstEventMission) {
        // Must follow IncreaseMissionMetaData: the first finish is known by a count of 1, which it
        // reaches only once this try has been added.
        if (Game::missions && Game::missions->GetMissionMetaData(mission->missionId).tries == 1) {
            send(EventType::EventMissionFinishFirst);
        }
        if (reached) {
            send(EventType::EventMissionComplete);
            send(EventType::EventMissionCompleteFirst);
        } else {
            send(EventType::EventMissionE1M1FinishFailMission);
        }
    } else if (reached) {
        send(EventType::EventMissionComplete);
    }
    send(reached ? EventType::level_completed : EventType::level_fail);
}

void EventFinish::OnReset() {
    LevelEntity::OnReset();
    // Either result may be showing, so both are cleared, and the idle effect that the finish
    // stopped starts again.
    FX_Finish_Failed->Stop(true, ParticleStop::StopEmittingAndClear);
    FX_Finish_Success->Stop(true, ParticleStop::StopEmittingAndClear);
    FX_Idle->Play();
}
