#pragma once

#include "engine/animation/detail/Puppet.h"

/// Plays one clip at a time on its object, without a state machine. While it is disabled, `Advance` steps it by hand.
class ClipPlayer : public Component {
public:
    /// From the start; the pose follows in this or the next frame.
    void Play();
    /// Makes another clip the current one and plays it.
    void PlayClip(const Clip& other);
    /// Leaves the pose and the time as they are.
    void Stop() { _isPlaying = false; }
    void Resume() { _isPlaying = true; }
    /// Stops, and shows the first pose.
    void Rewind();
    /// Shows the pose at this time, and calls no events.
    void Seek(float seconds);
    /// Moves on, shows the pose and calls the events passed, if it is playing.
    void Advance(float seconds);

    bool isPlaying() const { return _isPlaying; }
    /// Seconds. It grows past the length of a loop.
    float time() const { return _time; }
    float length() const { return clip.length(); }

    /// For the engine's frame.
    static void UpdateAll();

    Clip clip;
    float speed = 1;
    bool autoPlay = true;  ///< Starts afresh whenever it is enabled.
    bool unscaledTime = false;
    AUTHORED(Component, clip, speed, autoPlay, unscaledTime)
    CALLABLE(Component, Play, Stop, Rewind)

protected:
    void OnLoaded(const LoadContext&) override;
    void OnCloned(const Component& original, const CloneMap&) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// After each pose, with the seconds into the current lap.
    virtual void OnPosed(float /*seconds*/) {}

private:
    int BoundClip();
    void Pose();

    Puppet puppet;
    float _time = 0;
    int playCount = 0;
    bool _isPlaying = false;
    bool isFresh = false;  ///< Not advanced since it was started, so that events at time 0 are still due.
};
