#include "characters/PlayableCharacter.h"
#include "characters/entities/LevelObject.h"
#include "engine/core/Callback.h"

/// Lets content react when a rider gets on a character, and undo that when the segment is used again.
class PlayerAttachEventHandler : public LevelObject {
public:
    void OnReset() override {
        LevelObject::OnReset();
        onReset();
    }

private:
    void OnEnable() override {
        if (player) player->onPlayerAttached.Connect(this, [this] { onAttach(); });
    }

    void OnDisable() override {
        if (player) player->onPlayerAttached.Disconnect(this);
    }

    Ref<PlayableCharacter> player;
    Callbacks onAttach;
    Callbacks onReset;
    AUTHORED(LevelObject, player, onAttach, onReset)
};

REGISTER(PlayerAttachEventHandler);
