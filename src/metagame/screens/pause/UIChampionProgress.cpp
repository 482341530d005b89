/*
 * Draws the hero's kudos bar and what it leads to, in one of two modes chosen anew on each
 * Refresh: progress within the current level, or progress towards an extra reward when
 * GameDataUtil offers one. Refresh works out the numbers and passes them to the smaller setters,
 * and RefreshExtraReward swaps the reward badge against the next-level text. The badge and the row
 * of letters hold no rules of their own and show what they are given.
 */
#include "metagame/screens/pause/UIChampionProgress.h"

#include <algorithm>

#include "data/GameDataId.h"
#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "engine/base/Format.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"
#include "metagame/missions/MissionReward.h"
#include "ui/framework/UIInventory.h"

REGISTER(UIMissionElementReward);
REGISTER(UIChampionProgress);
REGISTER(UILettersZabuElement);

namespace {

constexpr int kZabuLevelLimit = 9;

}  // namespace

// A null reward leaves the last sprite and amount as they were and only hides them.
void UIMissionElementReward::Refresh(const MissionReward* reward) {
    if (reward) {
        _icon->sprite = reward->icon;
        _icon->color = Color{1, 1, 1, 1};
        if (_textAmount) {
            if (reward->amount >= 2) {
                _textAmount->SetFormatted("X{0}", reward->amount);
            } else {
                // An amount of 3 reads "X3"; 1 or less clears the text, so a number from an
                // earlier reward does not linger.
                _textAmount->SetText({});
            }
        }
    }
    SetVisibleReward(reward != nullptr);
}

void UIMissionElementReward::SetVisibleReward(bool visible) {
    _icon->object().SetActive(visible);
    // The empty icon is a fallback for badges without a centre text; where both exist, only the
    // text shows.
    if (_iconEmpty) _iconEmpty->object().SetActive(!visible && !_textCenter);
    if (_textAmount) _textAmount->object().SetActive(visible);
    if (_textCenter) _textCenter->object().SetActive(!visible);
}

void UIChampionProgress::Refresh() {
    const float level = GameDataUtil::GetZabuLevel();
    const int kudos = Game::save ? Game::save->GetDataById(GameDataId::kKudos) : 0;
    GameDataUtil::ExtraKudosRewardConfig config;
    if (GameDataUtil::TryGetKudosRewardAfterZabuLevelLimit(kudos, config, kZabuLevelLimit)) {
        // Keeps the division from zero, while the label still gets the raw kudosNeeded. With
        // kudosStart 500, kudosNeeded 200 and 550 kudos, the bar stands at 50 / 200 = 0.25 and the
        // label reads "50/200".
        const int need = std::max(config.kudosNeeded, 1);
        _progressImage->fill = std::clamp(float(kudos - config.kudosStart) / float(need), 0.0f, 1.0f);
        RefreshKudosProgress(kudos - config.kudosStart, config.kudosNeeded);
        RefreshExtraReward(config.reward);
    } else {
        // The cast drops the fraction: level 3.4 counts kudos from the start of level 3 and names
        // 4 as the next. A level that needs no kudos gets a full bar instead of a division by
        // zero.
        const int whole = static_cast<int>(level);
        const int start = GameDataUtil::GetTotalKudosForLevel(whole);
        const int need = GameDataUtil::GetKudosForLevel(whole);
        _progressImage->fill = need > 0 ? std::clamp(float(kudos - start) / float(need), 0.0f, 1.0f) : 1.0f;
        RefreshKudosProgress(kudos - start, need);
        RefreshExtraReward(nullptr);
        SetNextLevel(std::min(whole + 1, kZabuLevelLimit));
    }
    if (_zabuLevel) {
        _zabuLevel->ResetAnimation();
        _zabuLevel->RefreshLevel(level);
    }
}

void UIChampionProgress::RefreshKudosProgress(int kudosHave, int kudosNeed) {
    if (_textKudosProgress) _textKudosProgress->SetFormatted("{0}/{1}", kudosHave, kudosNeed);
}

void UIChampionProgress::RefreshExtraReward(const std::shared_ptr<MissionReward>& reward) {
    extraReward = reward;
    if (_nextLevelReward) {
        _nextLevelReward->Refresh(reward.get());
        _nextLevelReward->SetVisible(reward != nullptr);
    }
    if (_textNextLevel) {
        if (Object* parent = _textNextLevel->object().parent()) parent->SetActive(!reward);
    }
}

void UIChampionProgress::SetNextLevel(int level) {
    if (!_textNextLevel) return;
    level = std::min(level, kZabuLevelLimit);
    if (const std::string* prefix = Localization::Find("Menu/CHAMPION_ZABU_LEVEL_PREFIX")) {
        // The inner Format wraps the level in rich-text tags, the outer one puts the result into
        // the localized prefix.
        _textNextLevel->SetText(Format(*prefix, Format("<line-height=25><br><size=200%>{0}", level)));
    } else {
        _textNextLevel->SetNumber(level);
    }
}

void UILettersZabuElement::SetLettersVisible(ZABULetter letters) {
    // Sets each icon either way, so letters outside the mask are hidden again.
    for (const LetterInfo& info : letterInfos) info.icon->object().SetActive(HasAny(letters, info.letter));
}
