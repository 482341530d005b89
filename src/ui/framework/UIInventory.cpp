/*
 * Shows the saved counts of bananas, hearts and coins, and the Zabu level with its progress bar.
 * Both displays remember what they last showed and compare it with the current value, so a refresh
 * without a change starts no new animation.
 */
#include "ui/framework/UIInventory.h"

#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/UiTweens.h"
#include "foundation/AnimatorExtensions.h"
#include "game/Game.h"

REGISTER(UIInventory);
REGISTER(UIInventoryZabuLevel);

void UIInventory::SetEnabled(bool enable) {
    if (enable) Refresh(true);
    if (enable && ZabuLevel) {
        // Forced, because the Refresh above skips a level equal to the one last shown.
        ZabuLevel->RefreshLevel(GameDataUtil::GetZabuLevel());
        ZabuLevel->SetVisible(false, true);
    }
    Component::SetEnabled(enable);
}

void UIInventory::Refresh(bool instant) {
    if (ZabuLevel) ZabuLevel->Refresh();
    RefreshCounter(bananas, Game::save->GetDataById(GameDataId::kBanana), _textBananas, instant);
    RefreshCounter(hearts, Game::save->GetDataById(GameDataId::kHeart), _textHearts, instant);
    RefreshCounter(coins, Game::save->GetDataById(GameDataId::kCoin), _textCoins, instant);
}

void UIInventory::RefreshCounter(Counter& counter, int countTotal, Label* label, bool instant) {
    // A count that a pause has frozen must not greet the next screen.
    if (instant) counter.counting.Complete();
    if (countTotal == counter.countShown) return;
    // The new total is stored at once, while the label may still be counting. A repeated call with
    // the same total therefore leaves the running count alone, and a further change counts on from
    // this total.
    const int from = std::exchange(counter.countShown, countTotal);
    counter.counting.Kill();
    if (!label) return;
    if (instant) return label->SetNumber(countTotal);

    constexpr float kSecondsPerUnit = 0.1f, kLongest = 1;
    // From 20 to 24 takes 0.4 s; a difference of ten or more takes the full second.
    const float duration = std::min(std::abs(float(countTotal) - from) * kSecondsPerUnit, kLongest);
    counter.counting = Tweens::Between(label, from, countTotal, duration, [label](int now) { label->SetNumber(now); });
}

void UIInventoryZabuLevel::RefreshLevel(float level) {
    constexpr float kTopLevel = 9;
    levelShown = level;
    // Level 3.75 fills three quarters of the bar, and the label reads 3.
    if (levelProgress) levelProgress->fill = level - std::floor(level);
    if (!textLevel) return;
    textLevel->SetFormatted(level == kTopLevel ? "{0}<line-height=25%><br><size=25%>MAX</size>" : "{0}", int(level));
}

void UIInventoryZabuLevel::Refresh() {
    if (const float level = GameDataUtil::GetZabuLevel(); level != levelShown) RefreshLevel(level);
}

void UIInventoryZabuLevel::RefreshProgressbar(float level) {
    Tweens::Kill(levelProgress);
    // From 3.75 to 4.25 the bar fills to the top in 0.5 s, and "LevelUp" plays once that time is
    // over. Within one level, as from 3.25 to 3.75, it moves to the new share instead.
    if (int(level) > int(levelShown)) {
        const float duration = level - levelShown;
        Tweens::Fill(levelProgress, 1, duration).Unscaled();
        tween.Kill();
        tween = Tweens::After(this, duration, [this] { animator->Play("LevelUp", 0.0f); }).Unscaled();
    } else {
        const float share = level - std::floor(level);
        Tweens::Fill(levelProgress, share, share);
    }
    Log::Info("Progress Zabu level from {0:0.00} to {1:0.00}", levelShown, level);
    levelShown = level;
}

void UIInventoryZabuLevel::SetVisible(bool visible, bool instant) {
    if (visible) RefreshLevel(GameDataUtil::GetZabuLevel());
    // Starting at 1 puts the animation at its end, so the state is reached without being seen to
    // play.
    animator->Play(visible ? "Show" : "Hide", instant ? 1.0f : 0.0f);
}

Sequence UIInventoryZabuLevel::SetVisibleSequence(bool visible) {
    const AnimationName state = visible ? "Show" : "Hide";
    animator->Play(state);
    co_await AnimatorExtensions::WaitWhilePlaying(animator, state);
}

Sequence UIInventoryZabuLevel::PlayLevelUpAnim(float level) {
    const AnimationName state = "LevelUp";
    // Recorded before the animation, so a Refresh during it finds this level already shown.
    levelShown = level;
    animator->Play(state, 0.0f);
    co_await AnimatorExtensions::WaitWhilePlaying(animator, state);
}

void UIInventoryZabuLevel::ResetAnimation() {
    if (animator) animator->Play("Reset", 1.0f);
}
