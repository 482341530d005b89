/*
 * Steps a clip's time, poses the object through a puppet, then calls the events passed. Enabled
 * players sit in a live list that UpdateAll advances. Posing and events can run code that restarts
 * or seeks this same player, so playCount changes with each start or seek and lets an Advance
 * under way notice it.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/detail/LiveList.h"

REGISTER(ClipPlayer);

namespace {

LiveList<ClipPlayer> liveClipPlayers;

}  // namespace

void ClipPlayer::Play() {
    _time = 0;
    _isPlaying = isFresh = true;
    ++playCount;
}

void ClipPlayer::PlayClip(const Clip& other) {
    clip = other;
    Play();
}

void ClipPlayer::Rewind() {
    Stop();
    Seek(0);
}

void ClipPlayer::Seek(float seconds) {
    _time = clip.loops() ? seconds : Clamp(seconds, 0, length());
    isFresh = _time == 0;
    ++playCount;
    Pose();
}

void ClipPlayer::Advance(float seconds) {
    if (!_isPlaying) return;
    // Minus infinity puts an event at time 0 within the first step; later steps begin where the
    // last one ended.
    const float from = std::exchange(isFresh, false) ? -kInfinity : _time / length();
    _time += seconds * speed;
    const bool hasEnded = !clip.loops() && _time >= length() - Puppet::kTimeTolerance;
    if (hasEnded) _time = length();

    const auto isUndisturbed = [this, count = playCount] { return count == playCount; };
    Pose();
    if (const int bound = BoundClip(); bound >= 0) {
        puppet.CallEvents(bound, from, _time / length(), [&] { return isUndisturbed() && _isPlaying; });
    }
    // If an event has called Play, a new run has begun, which this Stop would end.
    if (hasEnded && isUndisturbed()) Stop();
}

void ClipPlayer::Pose() {
    const int bound = BoundClip();
    if (bound < 0) return;
    puppet.BeginPose();
    puppet.AddClip(bound, _time / length(), 1);
    puppet.EndLayer(1, false);
    puppet.ApplyPose();
    OnPosed(clip.loops() ? Repeat(_time, length()) : _time);
}

int ClipPlayer::BoundClip() {
    if (const int bound = puppet.Find(clip); bound >= 0) return bound;
    try {
        return puppet.Bind(object(), clip);
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
        // Without this the failing clip would be bound again, and logged again, on the next pose.
        clip = {};
        return -1;
    }
}

void ClipPlayer::UpdateAll() {
    liveClipPlayers.ForEach([](ClipPlayer& player) {
        player.Advance(player.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    });
}

void ClipPlayer::OnLoaded(const LoadContext&) {
    // A trial on a temporary puppet. Its ContentError is not caught here, so it reaches the caller
    // instead of the log.
    Puppet().Bind(object(), clip);
}

void ClipPlayer::OnCloned(const Component& original, const CloneMap&) {
    const Puppet& moving = static_cast<const ClipPlayer&>(original).puppet;
    if (moving.Find(clip) == 0 && BoundClip() == 0) puppet.CopyRestFrom(moving);
}

void ClipPlayer::OnCreate() {
    BoundClip();
}

void ClipPlayer::OnEnable() {
    liveClipPlayers.Add(this);
    if (autoPlay) Play();
}

void ClipPlayer::OnDisable() {
    liveClipPlayers.Remove(this);
}
