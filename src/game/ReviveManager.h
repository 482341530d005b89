#pragma once

#include "engine/animation/Tween.h"
#include "engine/audio/Sounds.h"
#include "foundation/events/GameEvents.h"
#include "game/Manager.h"

class PlayerZabu;
class UIPanel;

/// Sees the hero through a death: offers a revive, then puts him back on the track or ends the run.
class ReviveManager : public Manager {
public:
    NESTED_ENUM(ProgressType, None, Revive, TimeOut, NotAvailable);

    /// Where the angel leaves the screen, and where a revived hero drops in from.
    static constexpr float topY = 25;

    void Initialize() override;

    /// Ignored while one is running, and once the game is over.
    void StartReviveSequence();
    /// Abandons the death, banking nothing, and gives the view back to the level's camera.
    void StopReviveSequence();
    /// The offer has been accepted. The screen must say so before it closes.
    void ReviveConsumed() { _progressType = ProgressType::Revive; }

    /// The screen that offers a revive now, or null when there is to be none. Asking may use up a perk.
    static UIPanel* CanRevive();
    /// Whether a player without hearts gets a revive for free.
    static bool CanShowReviveAdvert();

    bool isReviving() const { return _isReviving; }
    ProgressType progressType() const { return _progressType; }

private:
    Sequence DefaultSequence();
    Sequence UnderwaterSequence();
    /// Until the screen has come up and gone again, or a restart has taken it away.
    static Sequence WaitForOffer(UIPanel* revivePanel);
    Sequence PlayAngel();
    Sequence MoveToSafePosition();
    void EndRun();

    void OnGameRestart(const GameRestartEvent&) { StopReviveSequence(); }
    void OnSceneActivated(const SceneActivatedEvent&) { StopReviveSequence(); }
    HANDLES(Manager, OnGameRestart, OnSceneActivated)

    bool _isReviving = false;
    ProgressType _progressType = ProgressType::None;
    Ref<PlayerZabu> player;
    TweenGroup sequence;
    SoundHandle reviveSound;
};
