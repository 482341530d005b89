/*
 * Wraps one OpenAL device with its context and a fixed set of sources, which are lent out as
 * channels. After Acquire, a channel either plays an uploaded clip as a whole or is fed as a
 * stream: WantsPiece, then QueuePiece for as long as it agrees, then RunStream. Release only gives
 * the channel back; its source plays on until the channel is acquired again, so a caller that
 * wants silence sets the gain to 0 first.
 */
#include "engine/audio/Speakers.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/base/Log.h"

namespace {

constexpr float kCaveDecaySeconds = 1.7f;

ALint SourceInt(ALuint source, ALenum property) {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}

void FillBuffer(ALuint buffer, const Speakers::Recording& recording) {
    // Any number of channels other than 2 is taken as mono.
    alBufferData(buffer, recording.channels == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32,
                 recording.samples.data(), static_cast<ALsizei>(recording.samples.size_bytes()), recording.rate);
}

}  // namespace

struct Speakers::Device {
    /// Takes the device over, and closes it again if it does not work.
    static std::unique_ptr<Speakers> Start(ALCdevice* device, const ALCint* attributes) {
        // Opening gives null on failure, which is handled just like a context that cannot be made.
        ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
        if (!context) {
            if (device) alcCloseDevice(device);
            Log::Info("no sound device; playing in silence");
            return nullptr;
        }
        // OpenAL calls act on the current context, so this comes before the constructor, which
        // creates sources and effects.
        alcMakeContextCurrent(context);
        return std::unique_ptr<Speakers>(new Speakers(std::make_unique<Device>(device, context)));
    }

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint filter = 0;  ///< A source copies its settings, so one serves them all.
    ALuint reverb = 0;
    ALuint reverbSlot = 0;
};

std::unique_ptr<Speakers> Speakers::OpenDevice() {
    return Device::Start(alcOpenDevice(nullptr), nullptr);
}

std::unique_ptr<Speakers> Speakers::OpenLoopback(int rate) {
    // The list ends with 0. Float stereo is the format that RenderLoopback expects to write.
    const ALCint attributes[] = {ALC_FREQUENCY,  rate, ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT, 0};
    return Device::Start(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
}

Speakers::Speakers(std::unique_ptr<Device> opened) : device(std::move(opened)) {
    // Loudness over distance is already part of the gain that callers pass in, so a source's
    // position serves only to pan it.
    alDistanceModel(AL_NONE);
    alGenFilters(1, &device->filter);
    alFilteri(device->filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    alGenEffects(1, &device->reverb);
    alEffecti(device->reverb, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    alEffectf(device->reverb, AL_REVERB_DECAY_TIME, kCaveDecaySeconds);
    alGenAuxiliaryEffectSlots(1, &device->reverbSlot);
    // The slot copies the effect's settings at this moment, so the decay time has to be set
    // before.
    alAuxiliaryEffectSloti(device->reverbSlot, AL_EFFECTSLOT_EFFECT, device->reverb);
    for (Source& source : sources) {
        alGenSources(1, &source.name);
        // Stereo recordings go straight to the left and right outputs. Mono ones are still placed
        // by their position.
        alSourcei(source.name, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
}

Speakers::~Speakers() {
    for (Source& source : sources) {
        // Sources go first, because buffers and effect slots cannot be deleted while a source uses
        // them.
        alDeleteSources(1, &source.name);
        // Pieces that were never queued are 0, which OpenAL ignores here.
        alDeleteBuffers(kPiecesPerStream, source.pieces.data());
    }
    alDeleteBuffers(static_cast<ALsizei>(clips.size()), clips.data());
    alDeleteAuxiliaryEffectSlots(1, &device->reverbSlot);
    alDeleteEffects(1, &device->reverb);
    alDeleteFilters(1, &device->filter);
    // A context should not be current when it is destroyed, and a device can be closed only once
    // its contexts are gone.
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(device->context);
    alcCloseDevice(device->device);
}

Speakers::Clip Speakers::Upload(const Recording& recording) {
    alGenBuffers(1, &clips.emplace_back());
    FillBuffer(clips.back(), recording);
    return clips.back();
}

Speakers::Channel Speakers::Acquire() {
    // Going round leaves a released channel the longest time to finish.
    do {
        // Ends only if some channel is not held. Voices take up to kChannelCount - 8 and music
        // decks up to 3, which leaves at least 5.
        lastAcquired = (lastAcquired + 1) % kChannelCount;
    } while (sources[lastAcquired].isHeld);
    Source& source = sources[lastAcquired];
    source.isHeld = true;
    // A buffer cannot be changed on a playing source, so the source is stopped first. Taking the
    // buffer off also empties a stream's queue, and lets the source switch between clip and
    // stream.
    alSourceRewind(source.name);
    alSourcei(source.name, AL_BUFFER, AL_NONE);
    return lastAcquired;
}

void Speakers::Release(Channel channel) {
    sources[channel].isHeld = false;
    // Otherwise a released loop would go on for good; now it runs to the end of its clip and
    // stops.
    alSourcei(sources[channel].name, AL_LOOPING, AL_FALSE);
}

void Speakers::Adjust(Channel channel, const Mix& mix) {
    const ALuint source = sources[channel].name;
    alSourcef(source, AL_GAIN, mix.gain);
    alSourcef(source, AL_PITCH, mix.pitch);
    // Places the source on a half circle of radius 1 in front of the listener. A pan of 0.5 gives
    // (0.5, 0, -0.87), 30 degrees to the right. The pan has to lie between -1 and 1, or the root
    // is not a number.
    alSource3f(source, AL_POSITION, mix.pan, 0, -std::sqrt(1 - mix.pan * mix.pan));

    alFilterf(device->filter, AL_LOWPASS_GAIN, 1);
    alFilterf(device->filter, AL_LOWPASS_GAINHF, mix.treble);
    alSourcei(source, AL_DIRECT_FILTER, device->filter);
    // The direct path took its copy of the filter on the line before, so the filter can be changed
    // for the echo. The treble setting stays, and the echo is dulled along with the sound.
    alFilterf(device->filter, AL_LOWPASS_GAIN, mix.echo);
    alSource3i(source, AL_AUXILIARY_SEND_FILTER, mix.echo > 0 ? device->reverbSlot : AL_EFFECTSLOT_NULL, 0,
               device->filter);
}

void Speakers::Play(Channel channel, Clip clip, bool loops, float startSeconds) {
    const ALuint source = sources[channel].name;
    alSourcei(source, AL_BUFFER, clip);
    alSourcei(source, AL_LOOPING, loops);
    // Needs the buffer in place, and takes effect when the source starts.
    alSourcef(source, AL_SEC_OFFSET, startSeconds);
    alSourcePlay(source);
}

bool Speakers::WantsPiece(Channel channel) {
    const ALuint source = sources[channel].name;
    // Takes the played pieces off the queue, because a buffer can be filled again only when it is
    // no longer queued.
    for (int played = SourceInt(source, AL_BUFFERS_PROCESSED); played > 0; --played) {
        ALuint piece = 0;
        alSourceUnqueueBuffers(source, 1, &piece);
    }
    // A stopped source would count whatever is queued next as played already.
    if (SourceInt(source, AL_SOURCE_STATE) == AL_STOPPED && SourceInt(source, AL_BUFFERS_QUEUED) == 0) {
        alSourceRewind(source);
    }
    return SourceInt(source, AL_BUFFERS_QUEUED) < kPiecesPerStream;
}

void Speakers::QueuePiece(Channel channel, const Recording& piece) {
    Source& source = sources[channel];
    // The buffers are used in turn and played in the same order, so the next one is the longest
    // out of use. It is free only if WantsPiece has just returned true.
    ALuint& buffer = source.pieces[source.nextPiece];
    source.nextPiece = (source.nextPiece + 1) % kPiecesPerStream;
    if (buffer == 0) alGenBuffers(1, &buffer);
    FillBuffer(buffer, piece);
    alSourceQueueBuffers(source.name, 1, &buffer);
}

void Speakers::RunStream(Channel channel, bool running) {
    const ALuint source = sources[channel].name;
    const bool isRunning = SourceInt(source, AL_SOURCE_STATE) == AL_PLAYING;
    // This also restarts a stream that ran dry, once new pieces are queued.
    if (running && !isRunning) alSourcePlay(source);
    if (!running && isRunning) alSourcePause(source);
}

void Speakers::Suspend(bool suspended) {
    (suspended ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(device->device);
}

void Speakers::RenderLoopback(std::span<float> stereo) {
    // OpenAL counts in frames of two samples: a span of 1024 floats holds 512.
    alcRenderSamplesSOFT(device->device, stereo.data(), static_cast<ALCsizei>(stereo.size() / 2));
}
