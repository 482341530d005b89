/*
 * Runs the playtest form from opening to post. Showing it remembers whether the game was paused,
 * pauses it and clears the previous answers; hiding it puts the remembered state back. Submitting
 * gathers the chosen category, the comment, the player's place and the UTC time into key and value
 * pairs, posts them, and then leaves the screen. The screenshot is a separate path that shares
 * nothing with the post.
 */
#include "ui/menus/UIFeedbackForm.h"

#include "characters/hero/PlayerZabu.h"
#include "engine/base/DateTime.h"
#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/camera/LevelCamera.h"
#include "level/generation/LevelSegment.h"
#include "level/generation/LevelSegmentController.h"
#include "platform/Platform.h"
#include "platform/SystemShell.h"
#include "platform/desktop/ServiceSettings.h"
#include "ui/framework/UI.h"

REGISTER(UIFeedbackForm);

std::string UIFeedbackForm::levelName() const {
    return Game::scene ? std::string(EnumName(Game::scene->currentSceneId)) : "unknown";
}

std::string UIFeedbackForm::segmentName() const {
    if (!Game::level) return "unknown";
    const bool isDead = Game::player && Game::player->isDead();
    Vec3 point;
    // A dead player is placed by the point of death, since the camera may be elsewhere by then.
    // Otherwise the level camera stands in for the player.
    if (isDead) {
        point = Game::player->lastDeathPosition;
    } else if (Game::levelCamera) {
        point = Game::levelCamera->position();
    }
    const LevelSegment* segment = Game::level->GetLevelSegmentAtPoint(point);
    return segment ? segment->object().name() : "unknown";
}

void UIFeedbackForm::Show(bool instant) {
    UIPanel::Show(instant);
    // Read before the pause below, or Hide would always leave the game paused. A game that was
    // already paused stays so after the form closes.
    previousPauseState = Game::isPaused();
    Game::SetPaused(true);
    if (labelLevel) labelLevel->SetText(levelName());
    if (labelSegment) labelSegment->SetText(segmentName());
    for (Toggle* toggle : toggleGroup->toggles()) toggle->SetOnSilently(false);
    inputField->SetText({});
}

void UIFeedbackForm::Hide(bool instant) {
    // The start-up hide follows no showing, and must leave the game running.
    const bool wasShown = isVisible;
    UIPanel::Hide(instant);
    if (wasShown) Game::SetPaused(previousPauseState);
}

void UIFeedbackForm::OnInputAction(InputAction inputAction) {
    switch (inputAction) {
        case InputAction::Generic_Submit:
            Send();
            UI::menu->GoBack();
            return;
        case InputAction::Generic_Exit: UI::menu->GoBack(); return;
        case InputAction::InGame_Share: Platform::system().OpenAddress(sheetAddress); return;
        default: return;
    }
}

std::vector<std::pair<std::string, std::string>> UIFeedbackForm::FormFields() const {
    std::string category;
    // With no toggle chosen, or a toggle without a label, the category is posted as an empty
    // string.
    if (const Toggle* chosen = toggleGroup->activeToggle()) {
        if (const Label* name = chosen->GetComponentInChildren<Label>()) category = name->text();
    }
    // One reading serves all five parts, so they cannot disagree when a minute or a day turns
    // between them. A date key of "d" is posted as "d_year", "d_month" and "d_day".
    const DateTime now = WallClock::UtcNow();
    return {
        {keys.category, category},
        {keys.comment, inputField->text()},
        {keys.level, levelName()},
        {keys.segment, segmentName()},
        {keys.distance, std::to_string(Game::info ? Game::info->distanceTraveledTotal() : 0)},
        {keys.date + "_year", std::to_string(now.year())},
        {keys.date + "_month", std::to_string(now.month())},
        {keys.date + "_day", std::to_string(now.day())},
        {keys.time + "_hour", std::to_string(now.hour())},
        {keys.time + "_minute", std::to_string(now.minute())},
    };
}

void UIFeedbackForm::Start() {
    renderTexture = std::make_shared<RenderTexture>(Vec2i(1280, 720));
}

void UIFeedbackForm::TakeScreenshot() {
    Camera* camera = Game::levelCamera ? Game::levelCamera->camera() : nullptr;
    if (!camera || !renderTexture) return;
    // The camera's own target is set aside for one render and must be put back, or the camera
    // would go on drawing into the texture.
    const std::shared_ptr<RenderTexture> screen = std::exchange(camera->target, renderTexture);
    camera->Render();
    camera->target = screen;
}

void UIFeedbackForm::Send() {
    // Nobody waits for the answer.
    const std::string& address = ServiceSettings::current().feedbackForm;
    if (address.empty()) return Log::Info("no feedback form is set; the feedback stays here");
    Platform::network().PostForm(address, FormFields(), [](const HttpAnswer&) {});
}
