#include "game/Game.h"
#include "game/audio/AudioHelper.h"

/// Lets a cut-scene's cues play sounds that have no place in the world.
class PlaySignalSFX : public Component {
    void PlaySFX2D(const SoundId& name) {
        if (Game::audio) Game::audio->Play_2D(name);
    }
    CALLABLE(Component, PlaySFX2D)
};

REGISTER(PlaySignalSFX);
