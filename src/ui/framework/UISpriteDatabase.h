#pragma once

#include "engine/core/Authored.h"
#include "engine/render/Sprite.h"

/// The icon of each game-data id.
class UISpriteDatabase : public Record {
public:
    struct GameDataIdSpriteInfo {
        std::string gameDataId;
        Resource<Sprite> sprite;
        AUTHORED_STRUCT(Required(gameDataId), sprite)
    };

    /// The first entry's for an id that has none.
    Resource<Sprite> GetSprite(std::string_view gameDataId) const;

private:
    void OnLoaded(const LoadContext& context) override;

    std::vector<GameDataIdSpriteInfo> gameDataIdSprites;
    AUTHORED(Record, gameDataIdSprites)
};
