#pragma once

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/Tween.h"
#include "engine/audio/SoundId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/framework/UIPanel.h"
#include "ui/framework/UIPanelTransitions.h"

class MissionReward;
class UIButton;
class UIGameOver;
class UIGameOverReward;

/// The offer on the last capsule: more for it, coins in place of it, or the same again.
class UIGameOverRewardIncreaseRewardButton : public Component {
public:
    NESTED_ENUM(ButtonType, IncreaseReward, AlwaysCoins, DoubleReward);

    bool isTransitioning() const { return _transition && _transition->IsTransitioning(); }
    void Show(ButtonType buttonType, bool instant);
    void Hide(bool instant);
    void PressActiveButton();

    Ref<Image> iconReward;

private:
    Ref<UIPanelTransitionGeneric> _transition;
    Ref<Object> _lookIncrease, _lookAlwaysCoins, _lookDouble;
    AUTHORED(Component, iconReward, _transition, _lookIncrease, _lookAlwaysCoins, _lookDouble)

    Ref<UIButton> activeButton;
};

/// How the reward page opens one kind of reward. Each kind decides whether a tap opens it and whether it pays.
class UIGameOverRewardAnim : public Component {
public:
    virtual void Initialize(std::shared_ptr<MissionReward> reward);
    virtual Sequence OpenSequence(UIGameOverReward& parent, std::shared_ptr<MissionReward> reward,
                                  bool isLastReward) = 0;
    virtual void PlayOpenSoundEffect() { TryPlaySoundEffect(_sfxOpen); }
    void PlayShowSoundEffect() { TryPlaySoundEffect(_sfxShow); }
    void Hide(bool instant);

    bool isVisible = false;

protected:
    static void TryPlaySoundEffect(const SoundId& sfx);
    void OnCreate() override;
    /// Plays a state and waits for its end; a state that the animator lacks takes no time.
    Sequence PlayState(AnimationName state);
    /// What every kind does last: the last reward stays, any other waits for a tap and goes.
    Sequence CommonEnding(UIGameOverReward& parent, bool isLastReward);

    Ref<Group> _canvasGroup;  ///< Unless content names another, that of its own object.
    Ref<Animator> _animator;
    Ref<Image> _imageRewardIcon;
    Ref<Label> _textRewardName;  ///< What the reward is, by name or amount.
    SoundId _sfxShow, _sfxOpen;
    AUTHORED(Component, _canvasGroup, _animator, _imageRewardIcon, _textRewardName, _sfxShow, _sfxOpen)

    TweenHandle _fade;
};

/// A coin or banana capsule: a tap bursts it, the amount counts up and is paid, and the last one may offer more.
class UIGameOverRewardAnimBurst : public UIGameOverRewardAnim {
public:
    void Initialize(std::shared_ptr<MissionReward> reward) override;
    Sequence OpenSequence(UIGameOverReward& parent, std::shared_ptr<MissionReward> reward, bool isLastReward) override;
    void PlayOpenSoundEffect() override;
    /// Called by the "Open" state at the moment the capsule bursts.
    void OnAnimationEvent();
    TweenHandle RewardCounter(std::string gameDataId, int from, int to);
    Sequence ReshuffleCapsuleSequence();
    Sequence UpgradeToAlwaysCoinsCapsuleSequence();

    bool preventTapAnywhereToContinue() const { return isVisible && _watchVideoButtonVisible; }
    const std::shared_ptr<MissionReward>& reward() const { return _reward; }

private:
    void Spawn(const std::vector<Ref<ParticleEmitter>>& effect, int amount);

    std::vector<Ref<ParticleEmitter>> _particleBananas, _particleCoins;
    Ref<Label> _textRewardAmount;
    float burstAt = 0.35f;  ///< Of the "Open" state, where it bursts unless an event of the state says so first.
    AUTHORED(UIGameOverRewardAnim, _particleBananas, _particleCoins, _textRewardAmount, burstAt)
    CALLABLE(UIGameOverRewardAnim, OnAnimationEvent)

    std::shared_ptr<MissionReward> _reward;
    Ref<UIGameOverReward> _parent;
    bool _capsuleOpened = false;
    bool _watchVideoButtonVisible = false;
};

/// Shows its reward, and pays it at the tap that opens it, or at once when it has nothing to open.
class UIGameOverRewardAnimSimple : public UIGameOverRewardAnim {
public:
    Sequence OpenSequence(UIGameOverReward& parent, std::shared_ptr<MissionReward> reward, bool isLastReward) override;
};

/// A capsule that held a discount: the item it is for, and how much it takes off.
class UIGameOverRewardAnimCoupon : public UIGameOverRewardAnimSimple {
public:
    void Initialize(std::shared_ptr<MissionReward> reward) override;

private:
    Ref<Image> _imageShopItemIcon;
    Ref<Label> _textDiscount, _textDescription;
    AUTHORED(UIGameOverRewardAnimSimple, _imageShopItemIcon, _textDiscount, _textDescription)
};

/// Shows what was won without paying it: it was paid where it was won.
class UIGameOverRewardAnimSpecial : public UIGameOverRewardAnim {
public:
    Sequence OpenSequence(UIGameOverReward& parent, std::shared_ptr<MissionReward> reward, bool isLastReward) override;

private:
    Ref<Object> _coupon;
    Ref<Image> _imageShopItemIcon;
    Ref<Label> _textShopItemName, _textDiscount, _textDescription;
    AUTHORED(UIGameOverRewardAnim, _coupon, _imageShopItemIcon, _textShopItemName, _textDiscount, _textDescription)
};

/// The trophy of the event that has just been finished.
class UIGameOverRewardAnimTrophy : public UIGameOverRewardAnim {
public:
    Sequence OpenSequence(UIGameOverReward& parent, std::shared_ptr<MissionReward> reward, bool isLastReward) override;

private:
    Ref<Image> _imageIcon;
    Ref<Label> _textDescription;
    AUTHORED(UIGameOverRewardAnim, _imageIcon, _textDescription)
};

/// The page on which the won rewards are opened one at a time.
class UIGameOverReward : public UIPanel {
public:
    void Show(bool instant = false) override;
    void Hide(bool instant = false) override;
    void OnInputAction(InputAction inputAction) override;
    /// Until a tap anywhere on the game-over screen.
    Sequence WaitForTap();
    void SetTapHint(bool in);
    UIGameOverRewardIncreaseRewardButton* increaseButton() const { return _buttonIncreaseReward; }

    bool isOpeningRewards = false;

private:
    void OnCreate() override;
    Sequence OpeningSequence();
    UIGameOverRewardAnim* SlotFor(const MissionReward& reward) const;
    std::vector<UIGameOverRewardAnim*> slots() const;

    Ref<UIGameOverRewardAnim> _animShopUnlock, _animChampionUnlock, _animPetUnlock, _animSpecialReward;
    Ref<UIGameOverRewardAnimBurst> _animCapsuleBurst;
    Ref<UIGameOverRewardAnim> _animCapsuleCoupon, _animCapsuleHeart, _animNorthPoleTicket, _animScepterOfKingPart,
        _animEventTrophy, _animReviveHeart, _animTreasureMapReward;
    Ref<UIGameOver> gameOverPanel;
    Ref<UIPanelTransitionGeneric> _tapToContinue;
    Ref<UIGameOverRewardIncreaseRewardButton> _buttonIncreaseReward;
    AUTHORED(UIPanel, Required(_animShopUnlock), _animChampionUnlock, _animPetUnlock, _animSpecialReward,
             Required(_animCapsuleBurst), _animCapsuleCoupon, _animCapsuleHeart, _animNorthPoleTicket,
             _animScepterOfKingPart, _animEventTrophy, _animReviveHeart, _animTreasureMapReward, gameOverPanel,
             _tapToContinue, _buttonIncreaseReward)

    SequenceHandle _opening, _increase;
};
