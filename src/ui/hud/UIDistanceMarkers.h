#pragma once

#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/GameService.h"
#include "ui/hud/UIHud.h"

/// One other player's best distance ahead, sliding along the top of the screen with its place on the track.
class UIDistanceMarkerElement : public Component {
public:
    void SetUser(const ServicePlayer* player, Vec3 worldPosition, const Resource<Sprite>& icon);
    void SetVisible(bool visible, bool instant);
    void ClearUser() { user.reset(); }
    void UpdatePosition();

    std::optional<ServicePlayer> user;  ///< None for a free marker.
    bool isVisible = false;

private:
    void OnCreate() override;

    Ref<Group> canvasGroup;
    Ref<Image> icon;
    Ref<Label> text;
    AUTHORED(Component, Required(canvasGroup), Required(icon), Required(text))

    Vec3 targetPosition;
    Resource<Sprite> defaultSprite;
};

/// The markers of the players whose best distances lie ahead.
class UIDistanceMarkers : public UIHudElement {
public:
    void AddUser(const ServicePlayer* player, Vec3 worldPosition, const Resource<Sprite>& icon);
    void HideAllElements();
    void ClearAllUsers();

private:
    void OnCreate() override;
    void LateUpdate() override;

    Ref<UIDistanceMarkerElement> element;
    AUTHORED(UIHudElement, Required(element))

    std::vector<Ref<UIDistanceMarkerElement>> elements;
};

class PlayerZabuGhost;
class UIWidget;
struct GameStartRunEvent;
struct GhostSpawnedEvent;

/// Labels the ghost runner beside the hero with a real player's name from the week's distance leaderboard.
class UIGhostPlayerName : public UIHudElement {
public:
    /// Fetching again on pages that give no usable name stops after this many answers in a row.
    static constexpr int kMaxEmptyFetches = 3;

    void RefreshRandomPlayerNames(bool playerCentered);
    /// One page of the leaderboard has come: takes the names of other players from it.
    void OnScoresLoaded(const std::vector<ServiceScore>& scores, const ServiceScore* localUserScore, bool success);

    const std::vector<std::string>& playerNames() const { return _playerNames; }
    int playerNameIndex() const { return _playerNameIndex; }

private:
    void OnCreate() override;
    void OnDestroy() override { registration.Unregister(); }
    void LateUpdate() override;
    void RefreshLabel();
    void ShowName();
    /// A screen stands over the run: the pause, a revive offer, the game over, a trip's overlay.
    static bool IsRunCovered();
    /// Where the runner's model stands, which the player sees.
    static Vec3 SeenAt(const PlayerZabuGhost& ghost);

    void OnGameStartRun(const GameStartRunEvent&);
    void OnGhostSpawned(const GhostSpawnedEvent& event);
    HANDLES(UIHudElement, OnGameStartRun, OnGhostSpawned)

    Ref<UIWidget> label;
    Ref<Label> labelText;
    AUTHORED(UIHudElement, Required(label), Required(labelText))

    Ref<PlayerZabuGhost> ghostPlayer;
    std::vector<std::string> _playerNames;
    int _playerNameIndex = -1;
    float labelSmoothVelocity = 0;
    bool hasLeaderboard = false;
    bool isRefreshingLeaderboards = false;
    int emptyFetches = 0;
    Tavrin::BulkEventRegistration registration;
};
