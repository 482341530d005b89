#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"

class Image;

/// Plays a sequence of pictures on an image at a steady rate, on its own clock: the game's stand-in for a video.
class PictureSequencePlayer : public Component {
public:
    void Play() { _isPlaying = true; }
    void Stop() { _isPlaying = false; }
    /// Back to the first picture.
    void Rewind();
    bool isPlaying() const { return _isPlaying; }
    /// Seconds into the sequence.
    float time() const { return _time; }

    float playbackSpeed = 1;

private:
    void Update() override;
    void Show();

    Ref<Image> image;
    std::vector<Resource<Sprite>> frames;
    float framesPerSecond = 6;
    bool loop = true;
    AUTHORED(Component, Required(image), frames, framesPerSecond, loop)

    float _time = 0;
    bool _isPlaying = false;
};

/// A tutorial video laid over the game for recording: it starts over with the tutorial and stops at a restart, and
/// slows and stops with the game's time.
class DebugVideo : public Component {
private:
    void OnCreate() override;
    void OnDestroy() override { registration.Unregister(); }
    void Update() override;

    void OnPlayerTutorial(const PlayerTutorialEvent& event);
    void OnGameRestart(const GameRestartEvent&);
    HANDLES(Component, OnPlayerTutorial, OnGameRestart)

    Ref<PictureSequencePlayer> videoPlayer;
    float playbackSpeed = 1;
    AUTHORED(Component, Required(videoPlayer), playbackSpeed)

    Tavrin::BulkEventRegistration registration;
};
