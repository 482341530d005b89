#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/Label.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"
#include "ui/framework/UIPanel.h"

class UIHudElementRecordDistance;

// clang-format off
/// Which parts of the HUD show. A part shows when its own flags share a bit with the active set.
FLAGS(HudLayoutFlag, None = 0, Dash = 1, Bananas = 2, Distance = 4, Pause = 8, DistanceMarker = 16, Checkpoints = 32,
      PowerupPickupMagnet = 64, PowerupWaterBounce = 128, Kudos = 256, ChampionScore = 512, AdventureDistance = 1024,
      GhostPlayerName = 2048, Boar = 4096, Toucan = 8192, Snake = 16384, Penguin = 32768, Turtle = 65536,
      Kangaroo = 131072, GameModeAdventure = 3103, GameModeChampion = 2843, GameModeDailyEvent = 59, Pets = 258048);
// clang-format on

/// A part of the HUD that fades in and out with the layout flags.
class UIHudElement : public Component {
public:
    using LayoutStyleFlag = HudLayoutFlag;

    virtual void SetVisible(bool visible, bool instant);
    bool isTransitioning() const { return sequence.isPlaying(); }

    LayoutStyleFlag styleFlags = LayoutStyleFlag::None;
    bool isVisible = true;  ///< Stays true while it fades out.
    /// What the last SetVisible asked for, which a flag set again during the fade-out must be compared with.
    bool isVisibleAsked = true;

protected:
    void OnCreate() override;

    Ref<Group> canvasGroup;  ///< Unless content names another, that of its own object.
    AUTHORED(Component, styleFlags, canvasGroup)

    TweenHandle sequence;
};

/// What the player sees during a run: distance, counters, pause button and the parts that the run switches on.
class UIHud : public UIPanel {
public:
    using LayoutStyleFlag = HudLayoutFlag;
    NESTED_ENUM(LayoutStyle, Pause, InGame);

    /// The flags with which a run of the active mode starts.
    static LayoutStyleFlag GetDefaultLayoutStyleFlags();

    using UIPanel::Show;
    void Show(LayoutStyle layoutStyle, bool instant);
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    bool isTransitioning() const override;
    void OnInputAction(InputAction inputAction) override;

    /// May be given negative flags: -9 clears all but Pause.
    void AddInGameLayoutStyle(int flags) { SetInGameFlags(inGameLayoutStyleFlags | LayoutStyleFlag(flags)); }
    void AddInGameLayoutStyle(LayoutStyleFlag flags) { AddInGameLayoutStyle(int(flags)); }
    void RemoveInGameLayoutStyle(int flags) { SetInGameFlags(inGameLayoutStyleFlags & ~LayoutStyleFlag(flags)); }
    void RemoveInGameLayoutStyle(LayoutStyleFlag flags) { RemoveInGameLayoutStyle(int(flags)); }
    LayoutStyleFlag layoutFlags() const { return inGameLayoutStyleFlags; }
    LayoutStyle layoutStyle() const { return currentLayoutStyle; }

    void AddBananaToCounter();
    void AddKudosToCounter();
    void AddKudosStarToCounter(int value);

    void RefreshHudElements();
    /// The first whose flags are exactly these.
    UIHudElement* GetHudElement(LayoutStyleFlag flag) const;
    /// Null where the HUD has none.
    class UIDistanceMarkers* distanceMarkers() const;

    int bananaCount() const { return bananaCountShown; }

private:
    void OnCreate() override;
    void OnDestroy() override { registration.Unregister(); }
    void Update() override;
    void OnApplicationPause(bool paused) override;

    void SetInGameFlags(LayoutStyleFlag flags);
    void RefreshLayoutElements(bool instant);
    void RefreshDistance();
    void RefreshMagnet();
    void RefreshChampionScore();
    void RefreshMultiplier();
    void RefreshCounts();
    void ChangeCounter(int amount, Label* text, Graphic* icon, int& counter);
    void OpenPause();

    void OnPlayerStartRun(const PlayerStartRunEvent&);
    void OnLevelIntroFinish(const LevelIntroFinishEvent&);
    void OnGameInfoReset(const GameInfoResetToDefaultEvent&);
    HANDLES(UIPanel, (OnPlayerStartRun, VeryHigh), OnLevelIntroFinish, OnGameInfoReset)

    Ref<Label> scoreText, scoreMultiplierText, distanceText, bananaCounterText, kudosCounterText, kudosDistanceText;
    Ref<Object> scoreMultiplierRoot;
    Ref<Graphic> bananaIcon, kudosIcon;
    Ref<UIHudElementRecordDistance> recordDistance;
    Ref<UIHudElement> _distanceMarkers;
    std::vector<Ref<UIHudElement>> elements;  ///< Unless content lists them, all below it.
    AUTHORED(UIPanel, scoreText, scoreMultiplierText, distanceText, bananaCounterText, kudosCounterText,
             kudosDistanceText, scoreMultiplierRoot, bananaIcon, kudosIcon, recordDistance, _distanceMarkers, elements)

    static constexpr LayoutStyleFlag pauseLayoutStyleFlags = LayoutStyleFlag::None;
    LayoutStyleFlag inGameLayoutStyleFlags = GetDefaultLayoutStyleFlags();
    LayoutStyle currentLayoutStyle = LayoutStyle::InGame;

    int64_t scoreShown = -1, distanceTraveledShown = -1;
    int scoreMultiplierShown = -1, bananaCountShown = -1, kudosCountShown = -1;
    int64_t kudosDistanceShown = -1;
    Tavrin::BulkEventRegistration registration;
};
