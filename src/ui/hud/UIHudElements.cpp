/*
 * Drives the parts of the HUD that change during a run, and the countdown that precedes its
 * resuming. Most of them register with the event system on creation and react to game events,
 * while the record distance and the dash meter read their numbers from Game::info as it advances.
 * Handlers that need a part shown or hidden change layout flags on UI::hud, which is checked for
 * null first. Timed steps run as sequences or tweens, and their endings hand control back.
 */
#include "ui/hud/UIHudElements.h"

#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "foundation/AnimatorExtensions.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/audio/AudioHelper.h"
#include "level/generation/LevelSegmentLinked.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsManager.h"
#include "services/FriendsManager.h"
#include "ui/framework/UI.h"

REGISTER(UIHudElementRecordDistance);
REGISTER(UIHudElementCheckpoints);
REGISTER(UIHudElementKudosStars);
REGISTER(UIDashMeter);
REGISTER(UIHudPetElement);
REGISTER(UIBoarMeter);
REGISTER(UICountdown);

// Friends and the player's own record compete for the nearest mark ahead. Only marks strictly
// above the distance count, so one just reached is not picked again: at 500, with friends at 650
// and 800 and a record of 700, it picks 650, and at 650 it picks 700. On a tie the friend wins.
// When it returns false the old target stays, and the caller must clear it.
bool UIHudElementRecordDistance::PickDistanceRecord() {
    if (!Game::info) return false;
    const int64_t distance = Game::info->distanceTraveledTotal();
    // The nearest friend ahead; the first in the list among equals.
    const FriendScore* ahead = nullptr;
    if (const FriendsManager* friends = FriendsManager::instance) {
        for (const auto& each : friends->friendsScores) {
            if (each->GetScore() > distance && (!ahead || each->GetScore() < ahead->GetScore())) ahead = each.get();
        }
    }
    const int64_t record = Game::info->distanceTraveledRecord();
    if (distance < record && (!ahead || record < ahead->GetScore())) {
        targetDistance = record;
        if (textPlayerName) textPlayerName->SetText({});
        if (iconPlayer) iconPlayer->overrideSprite = {};
        currentScore = ScoreType::Personal;
        return true;
    }
    if (!ahead) return false;
    targetDistance = ahead->GetScore();
    if (textPlayerName) textPlayerName->SetText(ahead->GetPlayerName());
    if (iconPlayer) iconPlayer->overrideSprite = ahead->iconSprite;
    currentScore = ScoreType::Friend;
    return true;
}

int64_t UIHudElementRecordDistance::distanceToTarget() const {
    return targetDistance - (Game::info ? Game::info->distanceTraveledTotal() : 0);
}

void UIHudElementRecordDistance::Refresh() {
    // The raw distance is compared with the clamped one last shown. Beyond the target, say at -5
    // against a shown 0, they differ, so later calls still get to the check below and can start
    // the sequence once the part is visible and its fade is over.
    if (targetDistance == -1 || recordDistanceShown == distanceToTarget()) return;
    const int64_t shown = std::max<int64_t>(distanceToTarget(), 0);
    recordDistanceShown = shown;
    textDistance->SetFormatted("{0}M", shown);
    if (!reachedSequence && shown <= 0 && isVisible && !isTransitioning())
        reachedSequence = StartSequence(ReachedSequence());
}

void UIHudElementRecordDistance::ShowState(AnimationName state) {
    if (animator) animator->CrossFade(state, 0);
    if (content) content->alpha = state == AnimationName("Hide") ? 0.0f : 1.0f;
}

// Plays the state for the beaten mark, then moves on to the next one. Without an animator nothing
// is waited for. When no mark is left, targetDistance becomes -1, which keeps Refresh from
// overwriting the new-best text.
Sequence UIHudElementRecordDistance::ReachedSequence() {
    const AnimationName reached = currentScore == ScoreType::Friend ? "FriendRecord" : "NewRecord";
    ShowState(reached);
    if (animator) co_await AnimatorExtensions::WaitWhilePlaying(animator, reached);
    if (PickDistanceRecord()) {
        ShowState("Show");
        if (animator) co_await AnimatorExtensions::WaitWhilePlaying(animator, "Show");
    } else {
        targetDistance = -1;
        if (textPlayerName) textPlayerName->SetText({});
        textDistance->SetTerm("Menu/GAMEOVER_RESULT_NEW_BEST");
        if (iconPlayer) iconPlayer->overrideSprite = {};
        currentScore = ScoreType::NewRecord;
        ShowState("Show");
    }
}

void UIHudElementRecordDistance::Start() {
    if (animator) animator->CrossFade("Hide", 0, 1.0f);
}

// The state follows the target and not the argument: with no target the content goes to "Hide"
// even when the part is asked to show.
void UIHudElementRecordDistance::SetVisible(bool visible, bool instant) {
    UIHudElement::SetVisible(visible, instant);
    ShowState(targetDistance == -1 ? "Hide" : "Show");
}

void UIHudElementCheckpoints::OnCreate() {
    UIHudElement::OnCreate();
    registration = Tavrin::EventSystem::Register(this);
}

void UIHudElementCheckpoints::ShowCount() {
    textCheckpoints->SetFormatted("{0} / {1}", count, total);
    if (animator) animator->Play("Reached", 0.0f);
}

void UIHudElementCheckpoints::OnEventMissionStartRun(const EventMissionStartRunEvent&) {
    count = 0;
    const EventMission* mission = Game::eventMissions ? Game::eventMissions->activeEventMission() : nullptr;
    // The finish counts as one more: 4 checkpoints give a total of 5, and the finish shows 5 / 5.
    // Without an active mission or playlist the former total is kept.
    if (mission && mission->playlist) total = mission->playlist->totalAmountOfCheckpoints + 1;
}

void UIHudElementCheckpoints::OnCheckpoint(const EventMissionCheckpointEvent&) {
    ++count;
    if (UI::hud) {
        UI::hud->RemoveInGameLayoutStyle(HudLayoutFlag::Distance);
        UI::hud->AddInGameLayoutStyle(HudLayoutFlag::Checkpoints);
    }
    ShowCount();
}

void UIHudElementCheckpoints::OnEventMissionFinishRun(const EventMissionFinishRunEvent&) {
    ++count;
    ShowCount();
}

void UIHudElementCheckpoints::OnGameRestart(const GameRestartEvent&) {
    if (!UI::hud) return;
    UI::hud->AddInGameLayoutStyle(HudLayoutFlag::Distance);
    UI::hud->RemoveInGameLayoutStyle(HudLayoutFlag::Checkpoints);
}

void UIDashMeter::OnCreate() {
    UIHudElement::OnCreate();
    registration = Tavrin::EventSystem::Register(this);
}

void UIDashMeter::Update() {
    if (dashing || !Game::info) return;
    dashAmount = Game::info->dashMeter;
    IMG_DashMeter->fill = dashAmount;
    constexpr float kFadeSpeed = 4;  ///< The light comes on over a quarter of a second.
    if (dashAmount >= 1) {
        if (!dashAvailable) alphaOffset = Time::time();
        dashAvailable = true;
        alpha = Time::time() - alphaOffset;
    } else {
        alpha = 0;
        dashAvailable = false;
    }
    if (IMG_DashAvailable)
        IMG_DashAvailable->color = Color(1, 1, 1, dashAvailable ? std::min(alpha * kFadeSpeed, 1.f) : 0);
    if (IMG_DashAvailableGlow) {
        // A triangle wave with a period of half a second: after 0.125 s the glow is 0.5, after
        // 0.25 s it is 1 and after 0.5 s it is 0 again. While the meter is not full alpha is 0,
        // which gives 0 here too.
        const float pingPong = 1 - std::abs(std::fmod(alpha * kFadeSpeed, 2.0f) - 1);
        IMG_DashAvailableGlow->color = Color(1, 1, 1, pingPong);
    }
}

// While dashing is set, Update leaves the images alone and the drain tween owns them. A second
// dash kills the first tween together with its ending, which would otherwise clear the flag while
// the new drain still runs.
void UIDashMeter::OnPlayerAction(const PlayerZabuActionEvent& event) {
    if (event.action != PlayerZabuAction::Dash) return;
    dashing = true;
    constexpr Color kDashing{1, 0.3f, 0.3f, 1};
    constexpr float kDrainSeconds = 2.0f / 3;
    for (Image* image : {IMG_DashAvailable.get(), IMG_DashAvailableGlow.get(), IMG_DashMeter.get()}) {
        if (image) image->color = kDashing;
    }
    IMG_DashMeter->fill = 1;
    tween.Kill();
    tween = Tweens::Group(this);
    tween.Append(Tweens::Fill(IMG_DashMeter.get(), 0, kDrainSeconds));
    tween.AppendCallback([this] {
        dashing = false;
        for (Image* image : {IMG_DashAvailable.get(), IMG_DashAvailableGlow.get()}) {
            if (image) image->color = Color(1, 1, 1, 0);
        }
        IMG_DashMeter->color = kWhite;
    });
}

HudLayoutFlag UIHudPetElement::GetPetLayoutStyleFlag(PetRideType type) {
    using enum HudLayoutFlag;
    switch (type) {
        case PetRideType::Toucan: return Toucan;
        case PetRideType::Boar: return Boar;
        case PetRideType::Snake: return Snake;
        case PetRideType::Penguin: return Penguin;
        case PetRideType::Turtle: return Turtle;
        case PetRideType::Kangaroo: return Kangaroo;
        default: return None;
    }
}

void UIHudPetElement::OnCreate() {
    UIHudElement::OnCreate();
    // Pets combines the six animal flags, so the part shows for whichever animal is ridden.
    // Whatever styleFlags held before is overwritten.
    styleFlags = HudLayoutFlag::Pets;
    registration = Tavrin::EventSystem::Register(this);
}

void UIHudPetElement::OnPetRideHit(const PetRideHitEvent& event) {
    for (const Info& info : infos) info.petIcon->SetActive(info.petRideType == event.petRideType);
    const int lives = event.freeHitTotal - event.hitCount;
    lives > 0 ? textLives->SetNumber(lives) : textLives->SetText({});
    const HudLayoutFlag flag = GetPetLayoutStyleFlag(event.petRideType);
    if (!UI::hud) return;
    if (lives > 0) return UI::hud->AddInGameLayoutStyle(flag);
    // With no lives left the flag goes at once if the part is already hiding or has no dead
    // sequence. Otherwise it stays set until that sequence completes, so that the part is still on
    // screen while it plays.
    if ((hideSequence && hideSequence->isPlaying()) || !deadSequence) return UI::hud->RemoveInGameLayoutStyle(flag);
    deadSequence->completed.DisconnectAll();
    deadSequence->completed.Connect(this, [this, flag] {
        UIHudElement::SetVisible(false, true);
        deadSequence->completed.DisconnectAll();
        if (UI::hud) UI::hud->RemoveInGameLayoutStyle(flag);
    });
    deadSequence->Play();
}

// Authored sequences replace the base fade unless the change is instant. Showing makes the part
// visible first, so that showSequence can be seen; hiding keeps it visible until hideSequence
// completes. A second request to hide while that plays is ignored, so it does not start over.
void UIHudPetElement::SetVisible(bool visible, bool instant) {
    if (instant) return UIHudElement::SetVisible(visible, true);
    if (visible) {
        UIHudElement::SetVisible(true, true);
        for (Tavrin::Tween_Sequence* each : {hideSequence.get(), deadSequence.get()}) {
            if (each) each->Reset();
        }
        if (showSequence) {
            showSequence->Reset();
            showSequence->Play();
        }
        return;
    }
    if (!hideSequence) return UIHudElement::SetVisible(false, false);
    if (hideSequence->isPlaying()) return;
    hideSequence->completed.DisconnectAll();
    hideSequence->completed.Connect(this, [this] {
        UIHudElement::SetVisible(false, true);
        hideSequence->completed.DisconnectAll();
    });
    hideSequence->Reset();
    hideSequence->Play();
}

void UIBoarMeter::OnPetRideHit(const PetRideHitEvent& event) {
    progress->min = 0;
    progress->max = float(event.freeHitTotal);
    const float target = float(event.freeHitTotal - event.hitCount);
    // Only a drop is animated; a rise, as when a new ride refills the meter, is set at once.
    if (progress->value() > target) {
        Tweens::SliderValue(progress.get(), target, 0.15f).WithEase(Ease::OutQuad);
    } else {
        progress->SetValue(target);
    }
}

void UICountdown::Play(std::function<void()> onComplete) {
    Show(true);
    // Completing the count would run its ending, and so resume a run that was paused again meanwhile: a count that is
    // cut short ends without calling back.
    sequence.Kill();
    textNumber->SetText({});
    sequence = Tweens::Group(this);
    // Unscaled time keeps the count going while game time is stopped. With the default duration,
    // the blank start and three numbers take 1.6 seconds.
    sequence.Unscaled();
    sequence.AppendInterval(duration);
    for (const char* number : {"3", "2", "1"}) {
        sequence.AppendCallback([this, number] { textNumber->SetText(number); });
        sequence.Append(Tweens::PunchScale(&textNumber->object(), Vec3(1), duration, vibrato, elasticity));
    }
    sequence.AppendCallback([this, onComplete = std::move(onComplete)] {
        // The callback comes before Hide, which kills the very sequence this step belongs to.
        // Hiding the panel earlier drops this step, so onComplete is not called.
        if (onComplete) onComplete();
        Hide(true);
    });
    if (Game::audio) Game::audio->Play_2D("UI_Countdown");
}

void UICountdown::Hide(bool instant) {
    UIPanel::Hide(instant);
    sequence.Kill();
}
