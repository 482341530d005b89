/*
 * Fills and animates the reward badge, and shows which letters were collected and where they sit.
 * PlayEffects leaves the badge active but transparent, so Refresh has to run with a reward before
 * it can be seen again.
 */
#include "metagame/screens/pause/UIMissionElementReward.h"

#include <algorithm>

#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Format.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiTweens.h"
#include "game/Game.h"
#include "metagame/missions/MissionReward.h"
#include "ui/framework/UIInventory.h"

REGISTER(UIMissionElementReward);
REGISTER(UILettersZabuElement);

void UIMissionElementReward::Refresh(const MissionReward* reward) {
    if (reward) {
        _icon->sprite = reward->icon;
        // Brings back the alpha that PlayEffects faded to 0; SetVisibleReward restores only that
        // of the amount.
        _icon->color = Color{1, 1, 1, 1};
        if (_textAmount) {
            if (reward->amount >= 2) {
                _textAmount->SetFormatted("X{0}", reward->amount);
            } else {
                _textAmount->SetText({});
            }
        }
    }
    SetVisibleReward(reward != nullptr);
}

void UIMissionElementReward::SetVisibleReward(bool visible) {
    _icon->object().SetActive(visible);
    if (_iconEmpty) _iconEmpty->object().SetActive(!visible && !_textCenter);
    if (_textAmount) {
        _textAmount->object().SetActive(visible);
        _textAmount->color.a = visible ? 1.0f : 0.0f;
    }
    if (_textCenter) _textCenter->object().SetActive(!visible);
}

void UIMissionElementReward::PlayEffects() {
    if (_particles) _particles->Play();
    // Starts the fade from full opacity even if an earlier one had already emptied the icon.
    _icon->color.a = 1;
    Tweens::Fade(_icon.get(), 0, 0.35f).Unscaled();
    if (_textAmount) Tweens::Fade(_textAmount.get(), 0, 0.35f).Unscaled();
}

void UILettersZabuElement::SetLettersVisible(ZABULetter letters) {
    for (const LetterInfo& info : letterInfos) info.icon->object().SetActive(HasAny(letters, info.letter));
}

Vec2 UILettersZabuElement::GetLetterPosition(ZABULetter letter) const {
    for (const LetterInfo& info : letterInfos) {
        // The order of letterInfos decides, not that of the mask: given several letters, the first
        // listed entry among them is returned.
        if (HasAny(letter, info.letter)) return Vec2(info.icon->frame().worldPivot());
    }
    return Vec2(0);
}
