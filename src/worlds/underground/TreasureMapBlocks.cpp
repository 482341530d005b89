/*
 * Shows or hides four blocks at each reset, tinting them by which of the four map rewards the save
 * holds.
 */
#include "worlds/underground/TreasureMapBlocks.h"

#include "data/GameDataUtil.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/Game.h"

REGISTER(Australia_TeleportBlocks);

namespace {

constexpr std::array<std::string_view, 4> kPieces{"Special_TreasureMap_Reward_1", "Special_TreasureMap_Reward_2",
                                                  "Special_TreasureMap_Reward_3", "Special_TreasureMap_Reward_4"};

}  // namespace

void Australia_TeleportBlocks::OnReset() {
    LevelObject::OnReset();
    std::array<bool, 4> owned{};
    // Hidden is the default: with no save, no event missions or no blocked teleport, the blocks
    // are switched off.
    bool hide = true;
    if (Game::save && Game::eventMissions && GameDataUtil::isBlockingLavaBoatTeleportToAustralia()) {
        for (size_t piece = 0; piece < kPieces.size(); ++piece) owned[piece] = Game::save->HasDataById(kPieces[piece]);
        // Three rewards out of four leave all the blocks standing, three in the unlocked colour;
        // the fourth reward hides them all.
        hide = std::ranges::all_of(owned, std::identity{});
    }
    SetBlockUnlocked(block1, owned[0], hide);
    SetBlockUnlocked(block2, owned[1], hide);
    SetBlockUnlocked(block3, owned[2], hide);
    SetBlockUnlocked(block4, owned[3], hide);
}

void Australia_TeleportBlocks::SetBlockUnlocked(Block& block, bool highlight, bool hide) const {
    if (hide) {
        if (block.blockObject) block.blockObject->SetActive(false);
        return;
    }
    // A stone hidden in an event mission's run comes back for the runs after it.
    if (block.blockObject) block.blockObject->SetActive(true);
    const Color color = highlight ? colorUnlocked : colorLocked;
    if (block.renderer) block.renderer->SetColor("_FresnelColor", color);
    // The same colour at both ends keeps the particles at one tint over the whole gradient.
    if (block.particleSystem) block.particleSystem->color = Gradient{{0, color}, {1, color}};
}
