/*
 * Makes its object the listener each time it is enabled.
 */
#include "engine/audio/SoundListener.h"

#include "engine/audio/Sounds.h"

REGISTER(SoundListener);

void SoundListener::OnEnable() {
    Sounds::SetListener(&object());
}
