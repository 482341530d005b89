#pragma once

#include "characters/entities/LevelObject.h"
#include "engine/base/Color.h"

class ParticleEmitter;
class Renderer;

/// The four stones of the treasure map, laid as a floor over the way down to the lava boat for Australia. Each glows
/// for the piece of the map it stands for; once all four pieces are won, or while an event mission runs, they are
/// gone and the way down is open.
class Australia_TeleportBlocks : public LevelObject {
public:
    struct Block {
        Ref<Object> blockObject;
        Ref<Renderer> renderer;
        Ref<ParticleEmitter> particleSystem;
        AUTHORED_STRUCT(blockObject, renderer, particleSystem)
    };

    void OnReset() override;
    /// Shows the piece as won or not, or hides the block altogether.
    void SetBlockUnlocked(Block& block, bool highlight, bool hide) const;

    Block block1, block2, block3, block4;
    Color colorLocked = Color::Hex(0x8c6ca8);
    Color colorUnlocked = Color::Hex(0xffd24a);
    AUTHORED(LevelObject, block1, block2, block3, block4, colorLocked, colorUnlocked)
};
