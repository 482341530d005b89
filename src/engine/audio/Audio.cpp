/*
 * Keeps the single state of the sound system and passes closing, frame updates and suspension on
 * to the mixer, sounds, music and speakers. A device is opened on another thread, and `speakers()`
 * collects it on first use, waiting if it is not ready.
 */
#include "engine/audio/Audio.h"

#include <future>

#include "engine/audio/Mixer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/Sounds.h"
#include "engine/audio/Speakers.h"

namespace {

struct AudioState {
    std::filesystem::path assets;
    std::unique_ptr<Speakers> speakers;
    /// A sound device takes a while to open, and nothing needs it until the first sound: meanwhile the game goes on.
    std::future<std::unique_ptr<Speakers>> opening;
    bool isSuspended = false;
} audioState;

}  // namespace

void Audio::Open(const std::filesystem::path& assetsFolder, Output output) {
    Close();
    audioState.assets = assetsFolder;
    if (output == Output::Device) audioState.opening = std::async(std::launch::async, &Speakers::OpenDevice);
    if (output == Output::Loopback) audioState.speakers = Speakers::OpenLoopback(kLoopbackRate);
}

void Audio::Close() {
    Sounds::Reset();
    MusicPlayer::Reset();
    Mixer::Reset();
    // Waits for a device that is still being opened, because letting go of a future from
    // std::async blocks until its task ends.
    audioState = {};
}

void Audio::Update(float unscaledDeltaTime) {
    if (audioState.isSuspended) return;
    Mixer::Update(unscaledDeltaTime);
    Sounds::Update(unscaledDeltaTime);
    MusicPlayer::Update(unscaledDeltaTime);
}

void Audio::Suspend(bool suspended) {
    audioState.isSuspended = suspended;
    if (Speakers* opened = speakers()) opened->Suspend(suspended);
}

std::vector<float> Audio::Listen(int frames) {
    std::vector<float> mix(frames * 2);
    // Otherwise the buffer keeps its zeros, which is silence of the length asked for.
    if (audioState.speakers && !audioState.isSuspended) audioState.speakers->RenderLoopback(mix);
    return mix;
}

const std::filesystem::path& Audio::assetsFolder() {
    return audioState.assets;
}

Speakers* Audio::speakers() {
    // `get` leaves the future invalid, so this happens once per opening. It also rethrows what the
    // opening threw.
    if (audioState.opening.valid()) audioState.speakers = audioState.opening.get();
    return audioState.speakers.get();
}
