#pragma once

#include "engine/animation/Clip.h"
#include "engine/audio/SoundId.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"

class AudioSource;
class ParticleEmitter;

/// The effects that the events of a clip most often call for.
class AnimationEventHandler : public Component {
public:
    /// At a slightly different pitch each time.
    void PlaySound(const SoundId& audioClip);
    void PlayParticle();
    void ScreenShake();
    void Callback() { _callback(); }

private:
    Ref<AudioSource> _audioSource;
    std::vector<Ref<ParticleEmitter>> _particles;
    Callbacks _callback;
    AUTHORED(Component, _audioSource, _particles, _callback)
    CALLABLE(Component, PlaySound, PlayParticle, ScreenShake, Callback)
};

class IAnimationEventReceiver {
public:
    virtual void OnAnimationEvent(const ClipEvent& event) = 0;

protected:
    ~IAnimationEventReceiver() = default;
};

/// Hands a clip's events on to a component elsewhere.
class AnimationEventReceiver : public Component {
public:
    void AnimationEvent(const ClipEvent& event);

private:
    Ref<IAnimationEventReceiver> receiver;
    AUTHORED(Component, receiver)
    CALLABLE(Component, AnimationEvent)
};
