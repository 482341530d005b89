/*
 * Looks up an id's sprite in a linear scan, falling back to the first entry.
 */
#include "ui/framework/UISpriteDatabase.h"

REGISTER(UISpriteDatabase);

// GetSprite reads front() unchecked, so an empty list must fail here.
void UISpriteDatabase::OnLoaded(const LoadContext& context) {
    if (gameDataIdSprites.empty()) context.node.Fail("it needs a first entry, for ids without an icon");
}

Resource<Sprite> UISpriteDatabase::GetSprite(std::string_view gameDataId) const {
    const auto entry = std::ranges::find(gameDataIdSprites, gameDataId, &GameDataIdSpriteInfo::gameDataId);
    return entry != gameDataIdSprites.end() && entry->sprite ? entry->sprite : gameDataIdSprites.front().sprite;
}
