/*
 * Keeps the display of a run in step with the game: which elements show and what numbers they
 * carry. One set of layout flags for play and one for pause are matched against the flags of each
 * element, and RefreshLayoutElements changes those that differ. Update polls Game::info for
 * distance, score and multiplier, and remembered values spare setting the same number again. The
 * banana and kudos counters instead step as the overlays' particles land, and are set to the true
 * totals on Show and on a reset.
 */
#include "ui/hud/UIHud.h"

#include <numbers>

#include "engine/base/Random.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/ReviveManager.h"
#include "game/SceneManager.h"
#include "game/audio/AudioHelper.h"
#include "services/AdmobManager.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIDistanceMarkers.h"
#include "ui/hud/UIHudElements.h"
#include "ui/hud/UIPickupOverlay.h"

REGISTER(UIHudElement);
REGISTER(UIHud);

namespace {

constexpr float kElementFadeSeconds = 0.35f;
constexpr float kMagnetBlinkFrom = 5;  ///< Seconds left.

// How a counter jumps when a pickup reaches it.
constexpr float punchScale = 0.65f, punchScaleRandomnessFactor = 0.5f, punchScaleDuration = 0.8f;
constexpr int punchScaleVibrato = 5;
constexpr float punchScaleElasticity = 0.35f;
constexpr float punchRotation = 20, punchRotationDuration = 0.65f;
constexpr int punchRotationVibrato = 2;
constexpr float punchRotationElasticity = 0.35f;

}  // namespace

// A group named beforehand wins over one on this object, and one is added if neither exists, so
// SetVisible can use it unchecked.
void UIHudElement::OnCreate() {
    if (!canvasGroup) canvasGroup = GetComponent<Group>();
    if (!canvasGroup) canvasGroup = &object().AddComponent<Group>();
}

// isVisibleAsked changes at once, while isVisible stays true until a fade out has ended. Killing
// the old fade first keeps its completion from switching off an element that has been asked back
// in the meantime.
void UIHudElement::SetVisible(bool visible, bool instant) {
    sequence.Kill();
    isVisibleAsked = visible;
    // The group may sit on another object than this component, and it is that object which is
    // switched on and off.
    Object& shown = canvasGroup->object();
    if (instant) {
        isVisible = visible;
        shown.SetActive(visible);
        canvasGroup->alpha = visible ? 1.0f : 0.0f;
        return;
    }
    if (visible) {
        isVisible = true;
        shown.SetActive(true);
        // Unscaled, so that the fade still runs while game time stands still.
        sequence = Tweens::Fade(canvasGroup.get(), 1, kElementFadeSeconds).Unscaled();
    } else {
        sequence = Tweens::Fade(canvasGroup.get(), 0, kElementFadeSeconds).Unscaled().OnComplete([this] {
            isVisible = false;
            canvasGroup->object().SetActive(false);
        });
    }
}

// The elements a run starts with, by game mode; every mode without a case of its own gets the
// adventure set.
UIHud::LayoutStyleFlag UIHud::GetDefaultLayoutStyleFlags() {
    using enum LayoutStyleFlag;
    switch (Game::activeGameMode) {
        case GameMode::Champion: return GameModeChampion;
        // Not the named set: the checkpoint counter takes over from the distance at the first checkpoint.
        case GameMode::DailyEvent: return Dash | Bananas | Distance | Pause | DistanceMarker | GhostPlayerName;
        default: return GameModeAdventure;
    }
}

void UIHud::OnCreate() {
    UIPanel::OnCreate();
    // A list that is already filled is kept; otherwise the children are gathered, inactive ones
    // too, since a hidden element must still be found to be shown.
    if (elements.empty()) RefreshHudElements();
    registration = Tavrin::EventSystem::Register(this);
}

void UIHud::RefreshHudElements() {
    elements.clear();
    for (UIHudElement* element : GetComponentsInChildren<UIHudElement>(Search::IncludeInactive)) {
        elements.push_back(element);
    }
}

// Matches the whole flag value, unlike RefreshLayoutElements, which accepts any shared bit: an
// element with two flags is not found by one of them.
UIHudElement* UIHud::GetHudElement(LayoutStyleFlag flag) const {
    for (UIHudElement* element : elements) {
        if (element && element->styleFlags == flag) return element;
    }
    return nullptr;
}

// Null if the element is unset or of another class.
UIDistanceMarkers* UIHud::distanceMarkers() const {
    return dynamic_cast<UIDistanceMarkers*>(_distanceMarkers.get());
}

void UIHud::Show(LayoutStyle layoutStyle, bool instant) {
    const bool wasVisible = isVisible;
    currentLayoutStyle = layoutStyle;
    // Runs before the panel shows, so a hidden HUD appears with its elements already in place; on
    // a visible one they fade to the new layout.
    RefreshLayoutElements(!wasVisible);
    if (!isVisible) Show(instant);
}

void UIHud::Show(bool instant) {
    // The panel comes first because the score and multiplier refreshes do nothing while isVisible
    // is false.
    UIPanel::Show(instant);
    RefreshDistance();
    RefreshCounts();
    RefreshChampionScore();
    RefreshMultiplier();
    const auto follow = [this](UIPickupOverlay* overlay, void (UIHud::*bump)()) {
        if (!overlay) return;
        overlay->attractor().Clear();
        // Showing twice without a hide between must not leave two connections, or each landing
        // pickup would count double.
        overlay->attractor().particleReachedTarget.Disconnect(this);
        overlay->attractor().particleReachedTarget.Connect(this, [this, bump] { (this->*bump)(); });
        overlay->Show(true);
    };
    follow(UI::pickupOverlay, &UIHud::AddBananaToCounter);
    follow(UI::pickupOverlay_kudos, &UIHud::AddKudosToCounter);
}

void UIHud::Hide(bool instant) {
    UIPanel::Hide(instant);
    RefreshLayoutElements(instant);
    for (UIPickupOverlay* overlay : {UI::pickupOverlay.get(), static_cast<UIPickupOverlay*>(UI::pickupOverlay_kudos)}) {
        if (overlay) overlay->attractor().particleReachedTarget.Disconnect(this);
    }
}

// A layout change fades elements while the panel itself stands still, so both are asked.
bool UIHud::isTransitioning() const {
    const auto isFading = [](const UIHudElement* element) { return element && element->isTransitioning(); };
    return std::ranges::any_of(elements, isFading) || UIPanel::isTransitioning();
}

void UIHud::SetInGameFlags(LayoutStyleFlag flags) {
    inGameLayoutStyleFlags = flags;
    RefreshLayoutElements(false);
}

void UIHud::RefreshLayoutElements(bool instant) {
    const LayoutStyleFlag active =
        currentLayoutStyle == LayoutStyle::InGame ? inGameLayoutStyleFlags : pauseLayoutStyleFlags;
    for (UIHudElement* element : elements) {
        if (!element) continue;
        const bool show = HasAny(active, element->styleFlags);
        // Compared with what was last asked, not with isVisible, so an element already fading out
        // is not told to hide again. Elements of a hidden HUD switch at once.
        if (show != element->isVisibleAsked) element->SetVisible(show, instant || !isVisible);
    }
}

void UIHud::Update() {
    if (!Game::info) return;
    RefreshDistance();
    RefreshMagnet();
    if (HasAny(inGameLayoutStyleFlags, LayoutStyleFlag::PowerupWaterBounce) && !Game::info->powerupWaterBounceActive) {
        RemoveInGameLayoutStyle(LayoutStyleFlag::PowerupWaterBounce);
    }
    RefreshChampionScore();
    RefreshMultiplier();
}

// In champion mode the second text counts down to the checkpoint: with one at 500 and a distance
// of 420 it reads "80M".
void UIHud::RefreshDistance() {
    if (!Game::info) return;
    const int64_t distance = Game::info->distanceTraveledTotal();
    if (distance != distanceTraveledShown && distanceText) {
        distanceTraveledShown = distance;
        distanceText->SetFormatted("{0} m", distance);
    }
    if (Game::activeGameMode == GameMode::Champion) {
        const auto checkpoint = GameConfig::GetKudosCheckpointConfigForDistance(distance);
        if (!checkpoint || !kudosDistanceText) return;
        const int64_t remaining = checkpoint->distance - distance;
        if (remaining == kudosDistanceShown) return;
        kudosDistanceShown = remaining;
        kudosDistanceText->SetFormatted("{0}M", remaining);
    } else if (Game::activeGameMode == GameMode::Adventure && recordDistance &&
               HasAny(inGameLayoutStyleFlags, LayoutStyleFlag::AdventureDistance)) {
        recordDistance->Refresh();
    }
}

void UIHud::RefreshMagnet() {
    if (!HasAny(inGameLayoutStyleFlags, LayoutStyleFlag::PowerupPickupMagnet)) return;
    if (!Game::info->pickupMagnetActive) return RemoveInGameLayoutStyle(LayoutStyleFlag::PowerupPickupMagnet);

    UIHudElement* icon = nullptr;
    for (UIHudElement* element : elements) {
        if (element && HasAny(element->styleFlags, LayoutStyleFlag::PowerupPickupMagnet)) icon = element;
    }
    // A fade in or out drives the same alpha, so the blink waits until it is over.
    if (!icon || icon->isTransitioning()) return;
    const float remaining = Game::info->timePickupMagnetRemaining();
    Group& group = *icon->GetComponent<Group>();
    // An extended magnet must not stay dim from the blink that it interrupted.
    if (remaining >= kMagnetBlinkFrom) {
        group.alpha = 1;
        return;
    }
    constexpr float kBlinksPerSecond = 1.1f, pi = std::numbers::pi_v<float>;
    // The phase follows the time left, not the frames. At 5 seconds the angle is 11 pi + pi, whose
    // cosine is 1, so the blink starts from full alpha without a jump; at 0 it is pi, which gives
    // alpha 0. One blink lasts about 0.91 seconds.
    group.alpha = std::cos(remaining * pi * kBlinksPerSecond * 2 + pi) * 0.5f + 0.5f;
}

void UIHud::RefreshChampionScore() {
    if (!isVisible || Game::activeGameMode != GameMode::Champion || !Game::info || !scoreText) return;
    const int64_t score = Game::info->championScore();
    if (score == scoreShown) return;
    scoreShown = score;
    scoreText->SetNumber(score);
}

void UIHud::RefreshMultiplier() {
    if (!isVisible || Game::activeGameMode != GameMode::Champion || !Game::info) return;
    const int level = Game::info->zabuLevel;
    if (level == scoreMultiplierShown) return;
    scoreMultiplierShown = level;
    if (scoreMultiplierText) scoreMultiplierText->SetFormatted("x{0}", level);
    // A multiplier of one changes nothing, so its display is hidden until level 2.
    if (scoreMultiplierRoot) scoreMultiplierRoot->SetActive(level > 1);
}

// Overwrites whatever the landing pickups have added up with the real totals. Update leaves this
// out, so that the numbers keep pace with the particles.
void UIHud::RefreshCounts() {
    if (!Game::info) return;
    if (Game::info->bananasCollected != bananaCountShown && bananaCounterText) {
        bananaCountShown = Game::info->bananasCollected;
        bananaCounterText->SetNumber(bananaCountShown);
    }
    if (Game::info->kudosCollected != kudosCountShown && kudosCounterText) {
        kudosCountShown = Game::info->kudosCollected;
        kudosCounterText->SetNumber(kudosCountShown);
    }
}

// Only the text is held at zero, not the counter: with 2 shown, a change of -5 stores -3 and
// displays 0, and RefreshCounts puts the total right later.
void UIHud::ChangeCounter(int amount, Label* text, Graphic* icon, int& counter) {
    counter += amount;
    if (text) text->SetNumber(std::max(counter, 0));
    if (icon) {
        Object& target = icon->object();
        // Ends a punch still under way, so that quick pickups do not stack their punches on a
        // half-scaled icon.
        Tweens::Complete(&target);
        // At most 0.325 either way. It is added to x and taken from y, so the icon stretches one
        // way as it shrinks the other, each punch between 0.325 and 0.975.
        const float wobble =
            Random::Range(-punchScale * punchScaleRandomnessFactor, punchScale * punchScaleRandomnessFactor);
        Tweens::PunchScale(&target, {punchScale + wobble, punchScale - wobble, 0}, punchScaleDuration,
                           punchScaleVibrato, punchScaleElasticity);
        Tweens::PunchRotation(&target, {0, 0, Random::Range(-punchRotation, punchRotation)}, punchRotationDuration,
                              punchRotationVibrato, punchRotationElasticity);
    }
    if (text) {
        Object& target = text->object();
        Tweens::Complete(&target);
        Tweens::PunchScale(&target, {punchScale, punchScale, 0}, punchScaleDuration, punchScaleVibrato,
                           punchScaleElasticity);
    }
}

void UIHud::AddBananaToCounter() {
    ChangeCounter(1, bananaCounterText, bananaIcon, bananaCountShown);
}

void UIHud::AddKudosToCounter() {
    ChangeCounter(1, kudosCounterText, kudosIcon, kudosCountShown);
    if (Game::audio) Game::audio->Play_2D("Kudos_Collect_End");
}

// Adds the whole value in one step and, unlike a single kudos, plays no sound here.
void UIHud::AddKudosStarToCounter(int value) {
    ChangeCounter(value, kudosCounterText, kudosIcon, kudosCountShown);
}

void UIHud::OnInputAction(InputAction inputAction) {
    // Ignores input while the HUD is not settled or a scene loads, so a pause cannot open halfway
    // through either.
    if (!isSettled() || (Game::scene && Game::scene->isLoading())) return;
    if (inputAction != InputAction::Generic_Back) return;
    if (ReviveManager* revive = Game::revive; revive && revive->isReviving()) return;
    OpenPause();
}

void UIHud::OpenPause() {
    // Without a pause screen there would be no way back into the run.
    if (!UI::pause) return;
    UI::PlayClickSoundEffect();
    UI::OpenPauseScreen();
    Game::SetPaused(true);
}

void UIHud::OnApplicationPause(bool paused) {
    if (!paused || Game::isPaused() || !Game::info || !Game::info->isRunActive) return;
    const AdmobManager* ads = Game::ads;
    // Showing an advert can itself send the app to the background, which must not open the pause
    // screen.
    if (!ads || ads->isShowingAdvert) return;
    // As the back key does: not while a revive is under way or a scene loads.
    OnInputAction(InputAction::Generic_Back);
}

void UIHud::OnPlayerStartRun(const PlayerStartRunEvent&) {
    // Only stores the flags; the elements follow at the next layout refresh, such as the Show
    // after the level intro.
    inGameLayoutStyleFlags = GetDefaultLayoutStyleFlags();
    if (recordDistance) recordDistance->PickDistanceRecord();
}

void UIHud::OnLevelIntroFinish(const LevelIntroFinishEvent&) {
    if (!isVisible) Show(LayoutStyle::InGame, false);
}

void UIHud::OnGameInfoReset(const GameInfoResetToDefaultEvent&) {
    RefreshCounts();
    for (UIPickupOverlay* overlay : {UI::pickupOverlay.get(), static_cast<UIPickupOverlay*>(UI::pickupOverlay_kudos)}) {
        // Particles still in flight belong to the old counts and would add to the fresh ones on
        // landing.
        if (overlay) overlay->attractor().Clear();
    }
    if (!HasAny(inGameLayoutStyleFlags, LayoutStyleFlag::Pets)) return;
    inGameLayoutStyleFlags &= ~LayoutStyleFlag::Pets;
    RefreshLayoutElements(true);
}
