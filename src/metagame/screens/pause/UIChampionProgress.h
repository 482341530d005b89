#pragma once

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/GameEnums.h"

class MissionReward;
class UIInventoryZabuLevel;

/// The badge of what a mission or a champion run pays: its icon and how many, or a word where there is nothing.
class UIMissionElementReward : public Component {
public:
    void Refresh(const MissionReward* reward);
    void SetVisibleReward(bool visible);
    void SetVisible(bool visible) { SetActive(visible); }
    Image* icon() const { return _icon; }

private:
    Ref<Image> _icon, _iconEmpty;
    Ref<Label> _textAmount, _textCenter;
    AUTHORED(Component, Required(_icon), _iconEmpty, _textAmount, _textCenter)
};

/// The hero's level as a bar of kudos, with the next level or, past the last, the next extra reward.
class UIChampionProgress : public Component {
public:
    void Refresh();
    void RefreshKudosProgress(int kudosHave, int kudosNeed);
    void RefreshExtraReward(const std::shared_ptr<MissionReward>& reward);
    void SetNextLevel(int level);

    float fill() const { return _progressImage ? _progressImage->fill : 0; }

private:
    Ref<Label> _textKudosProgress, _textNextLevel;
    Ref<Image> _progressImage;
    Ref<UIInventoryZabuLevel> _zabuLevel;
    Ref<UIMissionElementReward> _nextLevelReward;
    AUTHORED(Component, _textKudosProgress, _textNextLevel, Required(_progressImage), _zabuLevel, _nextLevelReward)

    std::shared_ptr<MissionReward> extraReward;  ///< Kept alive while its badge shows it.
};

/// The four letters of the hero's name that a run has collected, and the badge of what all four pay.
class UILettersZabuElement : public Component {
public:
    struct LetterInfo {
        ZABULetter letter = ZABULetter::None;
        Ref<Image> icon;
        AUTHORED_STRUCT(letter, Required(icon))
    };

    void SetLettersVisible(ZABULetter letters);
    UIMissionElementReward* reward() const { return _reward; }

private:
    Ref<UIMissionElementReward> _reward;
    std::vector<LetterInfo> letterInfos;
    AUTHORED(Component, _reward, letterInfos)
};
