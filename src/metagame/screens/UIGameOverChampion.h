#pragma once

#include <memory>

#include "engine/animation/Tween.h"
#include "engine/audio/Sounds.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/framework/UIPanel.h"

class MissionReward;
class ParticleEmitter;
class UIGameOver;
class UIInventoryZabuLevel;
class UILettersZabuElement;
class UIMissionElementReward;

/// Zabu's level as a bar that fills with kudos, up to level 9 and then towards the extra rewards past it.
class UIChampionProgress : public Component {
public:
    /// From the saved kudos, at once.
    void Refresh();
    void RefreshKudosProgress(int kudosHave, int kudosNeed);
    Sequence FillProgressAnim(float targetAmount, float duration);
    Sequence PlayLevelUpAnim(int level);
    Sequence ResetProgressAnim();
    void SetNextLevel(int level);
    void RefreshExtraReward(const std::shared_ptr<MissionReward>& reward);
    void PlayRewardEffects();
    /// The next extra reward's icon, where the rewards it pays fly from.
    Frame* rewardRt() const;
    /// The rising tone of the fill under way, if any.
    const SoundHandle& progressSound() const { return _progressSound; }

private:
    Ref<Label> _textKudosProgress, _textNextLevel;
    Ref<Image> _progressImage;                     ///< The bar's fill.
    Ref<Group> _progressCanvasGroup;               ///< Fades the bar out between runs of kudos.
    Ref<UIInventoryZabuLevel> _zabuLevel;          ///< The level badge, which pops as a level is gained.
    Ref<UIMissionElementReward> _nextLevelReward;  ///< The next extra reward's badge, with how many it pays.
    Ref<Frame> _rtProgressBar;                     ///< Swells while it fills.
    Ref<ParticleEmitter> _particlesProgressBar, _particlesProgressEdge, _particlesProgressBurst;
    AUTHORED(Component, _textKudosProgress, _textNextLevel, Required(_progressImage), _progressCanvasGroup,
             Required(_zabuLevel), Required(_nextLevelReward), _rtProgressBar, _particlesProgressBar,
             _particlesProgressEdge, _particlesProgressBurst)

    SoundHandle _progressSound;
};

/// The first page after a champion run: its kudos are paid and fill Zabu's level bar, and past the top they earn more.
class UIGameOverMissionsChampion : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void Initialize() { shouldProgressMissions = true; }

    Sequence ProgressSequence();
    Sequence GiveRewardsSequence(UIMissionElementReward* elem, std::shared_ptr<MissionReward> kudosReward);

    bool isShowingProgress = false;
    bool shouldProgressMissions = false;

private:
    void OnCreate() override;

    Ref<UIGameOver> gameOverPanel;
    Ref<Label> _textDistance, _textBananas, _textKudosStars;
    Ref<UIChampionProgress> _progress;
    Ref<UIMissionElementReward> _collectedKudos;  ///< The run's kudos, which fly from here as they are paid.
    Ref<UILettersZabuElement> _lettersZABU;       ///< Z, A, B, U, and the second payment that all four bring.
    AUTHORED(UIPanel, gameOverPanel, _textDistance, _textBananas, _textKudosStars, Required(_progress),
             Required(_collectedKudos), Required(_lettersZABU))

    SequenceHandle _sequence;
};
