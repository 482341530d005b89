/*
 * Places a marker in the level at a distance along the run, for a friend's score, the player's
 * best or a fixed distance. TryShowAtDistance, TryShowAtDistanceReal and the intro handler set
 * placementDistanceReal and then go through RefreshPlacement, which moves, shows and labels the
 * marker. Start hides it, and a successful placement brings it back.
 */
#include "level/entities/DistanceMarker.h"

#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/motion/SimpleAnimate.h"
#include "services/DistanceMarkerManager.h"
#include "services/FriendsManager.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIDistanceMarkers.h"

REGISTER(DistanceMarker);

void DistanceMarker::OnCreate() {
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
    if (DistanceMarkerManager* manager = DistanceMarkerManager::instance) manager->Register(*this);
    // A fixed-distance marker shows neither icon nor text.
    if (_icon) _icon->object().SetActive(positioning == Positioning::FriendScore);
    if (_text) _text->object().SetActive(positioning == Positioning::PlayerBest);
}

void DistanceMarker::OnDestroy() {
    if (bulkEventRegistration) bulkEventRegistration->Unregister();
    if (DistanceMarkerManager* manager = DistanceMarkerManager::instance) manager->Unregister(*this);
    bulkEventRegistration.reset();
}

void DistanceMarker::Start() {
    Hide();
    if (!balloon) return;
    const bool treetops = Game::scene && Game::scene->currentSceneId == SceneId::Level_Treetops;
    balloon->SetActive(treetops);
    if (simpleAnimate) simpleAnimate->SetEnabled(treetops);
}

void DistanceMarker::Hide() {
    object().SetActive(false);
}

bool DistanceMarker::TryShowAtDistance(int64_t distance) {
    const double perUnit = Game::config ? Game::config->displayedDistanceTraveledModifier : 0.5;
    // Turns displayed distance into real: at 0.5 per unit, 100 becomes 200, and RefreshPlacement
    // turns that back into "100 m" for the label. Both need the same fallback, or the label would
    // show another distance when there is no config.
    placementDistanceReal = static_cast<double>(distance) / perUnit;
    return RefreshPlacement();
}

bool DistanceMarker::TryShowAtDistanceReal(double distanceReal) {
    placementDistanceReal = distanceReal;
    return RefreshPlacement();
}

bool DistanceMarker::RefreshPlacement() {
    // A refusal leaves the marker where and as it was.
    if (placementDistanceReal <= 0 || !Game::info) return false;
    // Read before SetActive, so only a marker that was hidden pops up from nothing; one already
    // shown just moves.
    const bool wasShown = object().activeSelf();
    SetPosition(Game::info->GetPositionForRealDistance(placementDistanceReal));
    object().SetActive(true);
    if (!wasShown) {
        SetLocalScale(Vec3(0));
        Tweens::Scale(&object(), Vec3(1), 0.5f).WithEase(Ease::OutElastic, 2, 0.5f);
    }
    if (_text && positioning == Positioning::PlayerBest) {
        const double perUnit = Game::config ? Game::config->displayedDistanceTraveledModifier : 0.5;
        _text->SetFormatted("{0} m", static_cast<int64_t>(placementDistanceReal * perUnit));
    }
    return true;
}

void DistanceMarker::Initialize(const FriendScore* friendScore) {
    constexpr float kAvatarWidth = 280, kAvatarHeight = 180;
    if (!friendScore) return Log::Warning("unable to show distance for invalid friend score");
    // Comes before the score check, so a friend without a score still clears the HUD.
    HideHudMarkers();
    const int64_t score = friendScore->GetScore();
    if (score <= 0) return;
    TryShowAtDistance(score);
    if (UIDistanceMarkers* markers = UI::hud ? UI::hud->distanceMarkers() : nullptr) {
        markers->AddUser(&friendScore->score.player, object().position(), friendScore->iconSprite);
    }
    if (!_icon) return;
    _icon->SetEnabled(static_cast<bool>(friendScore->iconSprite));
    if (!friendScore->iconSprite) return;
    _icon->sprite = friendScore->iconSprite;
    const Vec2 size = friendScore->iconSprite->size;
    if (size.x <= 0 || size.y <= 0) return Log::Warning("friend avatar of {0} has no size", friendScore->playerId);
    // The smaller ratio fits the picture into the box without distorting it: 560 by 600 gives
    // min(0.5, 0.3) = 0.3, and so 168 by 180.
    const float scale = std::min(kAvatarWidth / size.x, kAvatarHeight / size.y);
    _icon->SetLocalScale(Vec3(scale, scale, 1));
}

void DistanceMarker::HideHudMarkers() {
    if (UIDistanceMarkers* markers = UI::hud ? UI::hud->distanceMarkers() : nullptr) markers->HideAllElements();
}

void DistanceMarker::OnLevelIntroFinish(LevelIntroFinishEvent&) {
    if (positioning != Positioning::FixedDistance || !Game::info) return;
    // Counts from where the run stands when the intro ends, in real and not displayed units: from
    // 200, a fixed distance of 300 places the marker at 500.
    placementDistanceReal = Game::info->distanceTraveledRealTotal + _fixedDistance;
    RefreshPlacement();
}

void DistanceMarker::OnBeatRecord(PlayerBeatDistanceRecordEvent&) {
    if (positioning == Positioning::PlayerBest && P_Reached) P_Reached->Play();
}
