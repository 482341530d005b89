#pragma once

#include "engine/ui/Image.h"
#include "metagame/missions/MissionReward.h"
#include "metagame/shop/ShopSection.h"

/// Gives the image on its object the sprite that goes with a value of `T`.
template <class T>
class UISpriteChangeTarget : public Component {
public:
    struct Info {
        T type{};
        Resource<Sprite> sprite;
        AUTHORED_STRUCT(Required(type), sprite)
    };

    void Refresh(T type) {
        Image* image = GetComponent<Image>();
        const auto info = std::ranges::find(_infos, type, &Info::type);
        if (image) image->sprite = info == _infos.end() ? nullptr : info->sprite;
    }

private:
    std::vector<Info> _infos;
    AUTHORED(Component, _infos)
};

class UISpriteChangeTargetRewardType : public UISpriteChangeTarget<MissionReward::RewardType> {};
class UISpriteChangeTargetShopSection : public UISpriteChangeTarget<ShopSection> {};

namespace UISpriteChange {

/// Every target of this type on or below the root, inactive ones too.
template <class T>
void RefreshChildren(const Object& root, T value) {
    root.ForEachComponentInChildren<UISpriteChangeTarget<T>>([&](auto& target) { target.Refresh(value); },
                                                             Search::IncludeInactive);
}

}  // namespace UISpriteChange
