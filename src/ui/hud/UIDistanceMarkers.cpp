#include "ui/hud/UIDistanceMarkers.h"

#include <algorithm>

#include "characters/ghosts/GhostPlayerManager.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "game/camera/LevelCamera.h"
#include "services/GameServicesFeatures.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/framework/UIOverlays.h"
#include "ui/framework/UIWidget.h"

REGISTER(UIDistanceMarkerElement);
REGISTER(UIDistanceMarkers);
REGISTER(UIGhostPlayerName);

namespace {

constexpr float kFadeSeconds = 0.25f;
constexpr float kShowWithin = 100;                    ///< World units ahead of the camera.
constexpr float kLeftmost = -500, kRightSlack = 210;  ///< Pixels beyond the screen's edges.

}  // namespace

void UIDistanceMarkerElement::OnCreate() {
    defaultSprite = icon->sprite;
}

void UIDistanceMarkerElement::SetUser(const ServicePlayer* player, Vec3 worldPosition, const Resource<Sprite>& sprite) {
    targetPosition = worldPosition;
    SetVisible(false, true);
    if (!player) return;
    if (user && user->id == player->id) return;
    user = *player;
    text->SetText(player->alias);
    icon->sprite = sprite ? sprite : defaultSprite;
}

void UIDistanceMarkerElement::SetVisible(bool visible, bool instant) {
    isVisible = visible;
    Tweens::Kill(canvasGroup.get());
    SetActive(visible);
    if (instant) {
        canvasGroup->alpha = visible ? 1.0f : 0.0f;
        return;
    }
    Tweens::Fade(canvasGroup.get(), visible ? 1.0f : 0.0f, kFadeSeconds).Unscaled();
}

void UIDistanceMarkerElement::UpdatePosition() {
    const Camera* camera = Game::levelCamera ? Game::levelCamera->camera() : nullptr;
    if (!user || !camera) return;
    const float ahead = targetPosition.x - Game::levelCamera->position().x;
    if (ahead > 0 && ahead < kShowWithin && !isVisible) SetVisible(true, false);
    if (!isVisible) return;
    const float x = Clamp(camera->WorldToScreen(targetPosition).x, kLeftmost, float(Screen::size().x) + kRightSlack);
    const Vec3 at = object().position();
    object().SetPosition({x, at.y, at.z});
    if (std::abs(x - kLeftmost) < 1e-3f) SetVisible(false, false);
}

void UIDistanceMarkers::OnCreate() {
    UIHudElement::OnCreate();
    element->SetActive(false);
}

void UIDistanceMarkers::AddUser(const ServicePlayer* player, Vec3 worldPosition, const Resource<Sprite>& icon) {
    UIDistanceMarkerElement* marker = nullptr;
    for (UIDistanceMarkerElement* each : elements) {
        if (player && each->user && each->user->id == player->id) marker = each;
    }
    // A marker whose player was forgotten at a restart is free for the next: without this, every run and every
    // visit to a world would add markers that nothing ever takes again.
    for (UIDistanceMarkerElement* each : elements) {
        if (!marker && !each->user) marker = each;
    }
    if (!marker) {
        Object& copy = element->object().Clone(element->object().parent());
        marker = copy.GetComponent<UIDistanceMarkerElement>();
        elements.push_back(marker);
        copy.SetActive(true);
    }
    marker->SetUser(player, worldPosition, icon);
    marker->UpdatePosition();
}

void UIDistanceMarkers::HideAllElements() {
    for (UIDistanceMarkerElement* each : elements) each->SetVisible(false, true);
}

void UIDistanceMarkers::ClearAllUsers() {
    for (UIDistanceMarkerElement* each : elements) each->ClearUser();
}

void UIDistanceMarkers::LateUpdate() {
    for (UIDistanceMarkerElement* each : elements) each->UpdatePosition();
}

void UIGhostPlayerName::OnCreate() {
    UIHudElement::OnCreate();
    registration = Tavrin::EventSystem::Register(this);
}

void UIGhostPlayerName::OnGameStartRun(const GameStartRunEvent&) {
    emptyFetches = 0;
    if (_playerNames.empty() && Game::ghostPlayerManager && Game::ghostPlayerManager->ShouldSpawnGhosts()) {
        RefreshRandomPlayerNames(true);
    }
}

void UIGhostPlayerName::OnGhostSpawned(const GhostSpawnedEvent& event) {
    ghostPlayer = event.ghostPlayer;
    const int count = static_cast<int>(_playerNames.size());
    // With no names there is nothing to step through; only a fetch can help.
    if (count > 0) {
        _playerNameIndex = (_playerNameIndex + 1) % count;
        ShowName();
    }
    if (count == 0 || _playerNameIndex >= count - 2) {
        emptyFetches = 0;
        RefreshRandomPlayerNames(true);
    }
}

void UIGhostPlayerName::ShowName() {
    // Other players chose these names: they are shown as they are, never read as markup.
    labelText->SetText(_playerNames[_playerNameIndex]);
}

void UIGhostPlayerName::RefreshRandomPlayerNames(bool playerCentered) {
    GameServicesFeatures* services = GameServicesFeatures::instance;
    if (isRefreshingLeaderboards || !services) return;
    isRefreshingLeaderboards = true;
    const auto done = [this](const std::vector<ServiceScore>& scores, const ServiceScore* local, bool success) {
        OnScoresLoaded(scores, local, success);
    };
    using Id = GameServicesFeatures::LeaderboardGlobalId;
    if (!hasLeaderboard) {
        GameServicesFeatures::Leaderboard* board = nullptr;
        if (!services->GeneralServicesChecks() || !services->TryGetLeaderboard(Id::DISTANCE, board) || !board) {
            isRefreshingLeaderboards = false;
            return;
        }
        hasLeaderboard = true;
        board->range = 25;
        if (playerCentered) {
            services->LoadScoresCenteredAroundLocalUser(board, GameService::UserScope::Global,
                                                        GameService::TimeScope::Week, done);
        } else {
            services->LoadTopScores(board, GameService::UserScope::Global, GameService::TimeScope::Week, done);
        }
    } else {
        services->LoadMoreScores(Id::DISTANCE, GameServicesFeatures::LeaderboardPageDirection::Next, done);
    }
}

void UIGhostPlayerName::OnScoresLoaded(const std::vector<ServiceScore>& scores, const ServiceScore* localUserScore,
                                       bool success) {
    if (success && !scores.empty()) {
        const std::string localId = localUserScore ? localUserScore->player.id : std::string();
        for (const ServiceScore& score : scores) {
            const ServicePlayer& player = score.player;
            if (player.id.empty() || player.id == localId) continue;
            const std::string& alias = player.alias;
            const bool blank = alias.find_first_not_of(" \t\r\n") == std::string::npos;
            if (blank || std::ranges::find(_playerNames, alias) != _playerNames.end()) continue;
            _playerNames.push_back(alias);
        }
        if (_playerNameIndex == -1 && !_playerNames.empty()) {
            _playerNameIndex = 0;
            ShowName();
        }
    }
    isRefreshingLeaderboards = false;
    // Pages that give no name are asked again, but only a few times in a row, so an empty board is not hammered.
    if (_playerNames.empty() && ++emptyFetches < kMaxEmptyFetches) RefreshRandomPlayerNames(false);
}

void UIGhostPlayerName::LateUpdate() {
    RefreshLabel();
}

void UIGhostPlayerName::RefreshLabel() {
    if (_playerNameIndex == -1) return;
    const Camera* camera = Game::levelCamera ? Game::levelCamera->camera() : nullptr;
    Frame& frame = Frame::Of(label->object());
    Frame* parent = frame.parentFrame();
    // The name stands over a runner that is there to be seen: not over one gone back to the pool, dead or dissolved,
    // nor over a screen that covers the run.
    const bool isGhostThere =
        ghostPlayer && ghostPlayer->object().activeInHierarchy() && !ghostPlayer->isDead() && ghostPlayer->isInView();
    // Over the runner as it is drawn: its model runs a little further from the lens than its body, and the body's
    // place on the screen lies off to the side of it, the further the more the runner is off the middle.
    const Vec3 pixel = isGhostThere && camera ? camera->WorldToScreen(SeenAt(*ghostPlayer)) : Vec3();
    if (!parent || pixel.z <= 0 || IsRunCovered()) {
        label->Hide(false);
        return;
    }
    // In a canvas world units are pixels, so the label slides along in screen space, kept within its parent.
    const Rect bounds = parent->screenRect();
    const float half = frame.width() / 2;
    const float x = Clamp(pixel.x, bounds.x + half, std::max(bounds.x + half, bounds.x + bounds.width - half));
    const Vec3 at = label->object().position();
    const float shown = label->isVisible() ? SmoothDamp(at.x, x, labelSmoothVelocity, 0.1f, Time::deltaTime()) : x;
    label->object().SetPosition({shown, at.y, at.z});
    label->Show(false);
}

Vec3 UIGhostPlayerName::SeenAt(const PlayerZabuGhost& ghost) {
    return ghost.visuals ? ghost.visuals->TransformPoint(ghost.config().colliderOffset) : ghost.positionCenter();
}

bool UIGhostPlayerName::IsRunCovered() {
    const auto* overlay = static_cast<const UIPanel*>(UI::transitionOverlay.get());
    return (UI::menu && UI::menu->isAnyActive()) || (overlay && overlay->isVisible);
}
