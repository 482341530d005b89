#pragma once

#include "engine/animation/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class Animator;

/// The hero's level as a number and a bar. Its animator has the states "Show", "Hide", "LevelUp" and "Reset".
class UIInventoryZabuLevel : public Component {
public:
    void RefreshLevel(float level);
    /// Follows the saved level.
    void Refresh();
    /// Moves the bar there, by way of "LevelUp" if a level is gained.
    void RefreshProgressbar(float level);

    void SetVisible(bool visible, bool instant);
    Sequence SetVisibleSequence(bool visible);
    Sequence PlayLevelUpAnim(float level);
    /// "LevelUp" calls it at the moment for the new number.
    void OnAnimationEvent() { RefreshLevel(levelShown); }
    void ResetAnimation();

    float levelShown = 1;

private:
    Ref<Animator> animator;
    Ref<Image> levelProgress;
    Ref<Label> textLevel;
    AUTHORED(Component, Required(animator), levelProgress, textLevel)
    CALLABLE(Component, OnAnimationEvent)

    TweenHandle tween;
};

/// The bar of bananas, hearts and coins, which counts along with the save while it is enabled.
class UIInventory : public Component {
public:
    /// Enabling also shows the amounts at once and hides the level badge.
    void SetEnabled(bool enable);
    void Refresh(bool instant);

    Ref<UIInventoryZabuLevel> ZabuLevel;

private:
    void Update() override { Refresh(false); }
    struct Counter {
        int countShown = -1;  ///< What it shows, or is counting toward.
        TweenHandle counting;
    };
    static void RefreshCounter(Counter& counter, int countTotal, Label* label, bool instant);

    Ref<Label> _textBananas, _textHearts, _textCoins;
    AUTHORED(Component, ZabuLevel, _textBananas, _textHearts, _textCoins)

    Counter bananas, hearts, coins;
};
