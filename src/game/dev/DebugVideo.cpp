/*
 * Steps an image through a list of sprites by elapsed time, and ties that playback to the tutorial
 * and restart events. The picture clock runs on unscaled time, so DebugVideo hands it the game's
 * time scale as part of the playback speed on each update.
 */
#include "game/dev/DebugVideo.h"

#include "engine/ui/Image.h"

REGISTER(PictureSequencePlayer);
REGISTER(DebugVideo);

void PictureSequencePlayer::Rewind() {
    _time = 0;
    Show();
}

void PictureSequencePlayer::Update() {
    if (!_isPlaying || frames.empty()) return;
    _time += Time::unscaledDeltaTime() * playbackSpeed;
    // Twelve pictures at 6 per second last 2 seconds; a looping clock that reaches 2.1 goes on
    // from 0.1, so no time is lost.
    const float length = float(frames.size()) / framesPerSecond;
    if (_time >= length) {
        if (loop) {
            _time = std::fmod(_time, length);
        } else {
            _time = length;
            _isPlaying = false;
        }
    }
    Show();
}

void PictureSequencePlayer::Show() {
    if (frames.empty()) return;
    const int last = int(frames.size()) - 1;
    // A sequence that has ended rests at its full length, which would index one past the last
    // picture without this limit.
    image->sprite = frames[size_t(std::min(TruncateToInt(_time * framesPerSecond), last))];
}

void DebugVideo::OnCreate() {
    registration = Tavrin::EventSystem::Register(this);
    videoPlayer->Stop();
}

void DebugVideo::Update() {
    videoPlayer->playbackSpeed = playbackSpeed * Time::scale();
}

void DebugVideo::OnPlayerTutorial(const PlayerTutorialEvent& event) {
    if (event.tutorialId != TutorialId::None) return;
    videoPlayer->Rewind();
    videoPlayer->Play();
}

void DebugVideo::OnGameRestart(const GameRestartEvent&) {
    videoPlayer->Stop();
}
