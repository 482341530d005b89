/*
 * Drives the tutorial prompts and the timed questions about replaying and reviving. Both questions
 * use DrainBar, whose end sends an ordinary input action to the panel, so running out of time
 * takes the same path as declining by hand. That path ignores anything that comes while the panel
 * is not the active screen. Each countdown is killed before a new one starts.
 */
#include "ui/hud/UITutorials.h"

#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "services/Analytics.h"
#include "ui/framework/UI.h"

REGISTER(UITutorials);
REGISTER(UIReplayTutorial);
REGISTER(UIRevive);
REGISTER(UIReviveFree);

namespace {

/// Fills the bar from 1 to 0 after the configured delay, on game time, and then calls `ran_out`.
TweenHandle DrainBar(Image* bar, std::function<void()> ranOut) {
    bar->fill = 1;
    return Tweens::Fill(bar, 0, Game::config->reviveTimeOutDuration)
        .WithDelay(Game::config->reviveTimeOutDelay)
        .WithEase(Ease::Linear)
        .OnComplete([ranOut = std::move(ranOut)] { ranOut(); });
}

}  // namespace

void UITutorials::OnCreate() {
    UIPanel::OnCreate();
    for (const TutorialInfo& info : tutorials) info.tutorial->SetActive(false);
}

void UITutorials::Show(TutorialId tutorialId) {
    for (auto* row : {&jumpCheckmarks, &glideCheckmarks, &jumpHighCheckmarks}) Tick(*row, 0);
    // The old prompt goes off before the new one comes on. In the other order, showing the same
    // prompt twice would leave it hidden.
    if (Object* previous = GetTutorial(_activeTutorial)) previous->SetActive(false);
    if (Object* next = GetTutorial(tutorialId)) next->SetActive(true);
    _activeTutorial = tutorialId;
    // The bool picks the base class's Show, so this is no recursion.
    Show(false);
}

Object* UITutorials::GetTutorial(TutorialId tutorialId) const {
    for (const TutorialInfo& info : tutorials) {
        if (info.tutorialId == tutorialId) return info.tutorial;
    }
    // None is a normal result: Show then has nothing to switch, as on its first call when no entry
    // is listed for the starting id.
    return nullptr;
}

void UITutorials::Tick(std::span<const Ref<Toggle>> checkmarks, int count) {
    for (int i = 0; i < int(checkmarks.size()); ++i) {
        // Sets every box, not just the next: a count of 2 in a row of three gives on, on, off.
        // Zero clears the row, and a count beyond its length fills it.
        if (checkmarks[size_t(i)]) checkmarks[size_t(i)]->SetOnSilently(i < count);
    }
}

void UIReplayTutorial::Show(bool instant) {
    UIPanel::Show(instant);
    timeBar.Kill();
    timeBar = DrainBar(progressImage, [this] { OnInputAction(InputAction::Generic_Cancel); });
    Analytics::Send(Analytics::EventType::ReplayTutorialShown);
}

void UIReplayTutorial::OnInputAction(InputAction inputAction) {
    // Also stops a countdown that ends after another screen has taken over from giving an answer.
    if (!isActiveScreen()) return;
    switch (inputAction) {
        case InputAction::Generic_Submit: return Answer(PopupResponse::Accept);
        case InputAction::Generic_Back:
        case InputAction::Generic_Cancel: return Answer(PopupResponse::Cancel);
        default: return;
    }
}

void UIReplayTutorial::Answer(PopupResponse response) {
    // Listeners hear the answer before the menu goes back.
    onResponse(response);
    timeBar.Kill();
    response == PopupResponse::Accept ? UI::PlayClickSoundEffect() : UI::PlayBackSoundEffect();
    UI::menu->GoBack();
    Analytics::Send(response == PopupResponse::Accept ? Analytics::EventType::ReplayTutorialAccept
                                                      : Analytics::EventType::ReplayTutorialCancel);
}

void UIRevive::Show(bool instant) {
    UIPanel::Show(instant);
    RefreshCounters();
    StartTimeBar();
}

void UIRevive::StartTimeBar() {
    timeBar.Kill();
    // Without a bar there is no countdown, and the offer stays until the player decides.
    if (!progressImage) return;
    timeBar = DrainBar(progressImage, [this] { OnInputAction(InputAction::InGame_Continue); });
}

void UIRevive::Hide(bool instant) {
    UIPanel::Hide(instant);
    // The declining actions do not kill the countdown themselves; it ends here, when the panel is
    // hidden.
    timeBar.Kill();
}

void UIRevive::RefreshCounters() {
    if (isFree()) return;
    if (heartCounterText) heartCounterText->SetNumber(std::max(0, Game::save->GetDataById(GameDataId::kHeart)));
    if (heartCounterCost) heartCounterCost->SetText({});
}

void UIRevive::OnInputAction(InputAction inputAction) {
    if (!isActiveScreen()) return;
    switch (inputAction) {
        case InputAction::Generic_Submit:
            // Submit accepts the free offer only. One that costs a heart needs the explicit revive
            // action, so a general confirm press cannot spend it.
            if (!isFree()) return;
            [[fallthrough]];
        case InputAction::InGame_Revive:
            timeBar.Kill();
            UI::PlayClickSoundEffect();
            UI::menu->GoBack();
            if (Game::info) Game::info->ConsumeRevive(isFree());
            // Comes after ConsumeRevive, so that the text is read from the save as that call left
            // it.
            RefreshCounters();
            return;
        case InputAction::Generic_Back:
        case InputAction::Generic_Cancel:
        case InputAction::InGame_Continue: UI::menu->GoBack(); return;
        default: return;
    }
}
