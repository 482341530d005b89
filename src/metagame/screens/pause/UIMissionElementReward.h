#pragma once

#include <memory>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/GameEnums.h"

class MissionReward;
class ParticleEmitter;

/// The badge of what a mission or a champion run pays: its icon and how many, or a word where there is nothing.
class UIMissionElementReward : public Component {
public:
    void Refresh(const MissionReward* reward);
    void SetVisibleReward(bool visible);
    void SetVisible(bool visible) { SetActive(visible); }
    /// The badge's burst as what it shows is paid: its sparkles fly and the icon and amount fade away.
    void PlayEffects();
    Image* icon() const { return _icon; }

private:
    Ref<Image> _icon, _iconEmpty;
    Ref<Label> _textAmount, _textCenter;
    Ref<ParticleEmitter> _particles;
    AUTHORED(Component, Required(_icon), _iconEmpty, _textAmount, _textCenter, _particles)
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
    /// Where the first of those letters sits on screen; the origin when it has none of them.
    Vec2 GetLetterPosition(ZABULetter letter) const;
    UIMissionElementReward* reward() const { return _reward; }

private:
    Ref<UIMissionElementReward> _reward;
    std::vector<LetterInfo> letterInfos;
    AUTHORED(Component, _reward, letterInfos)
};
