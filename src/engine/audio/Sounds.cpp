/*
 * Plays baked sounds on a fixed pool of voices and hands out handles made of a slot and a serial.
 * Play loads the sound on first use, picks a voice and fills it in; the voice takes a channel only
 * in a later Update, when its delay is over. From then on each Update moves its time, fader and
 * position along and sends a new mix to the device. Voices end by their own clock, so handles
 * expire in silence too. Loaded items are kept until Reset, and voices point into them.
 */
#include "engine/audio/Sounds.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioFile.h"
#include "engine/audio/Fader.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Speakers.h"
#include "engine/base/Files.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"
#include "engine/core/Object.h"

namespace {

constexpr int kVoiceCount = Speakers::kChannelCount - 8;  // The rest are for music, and for tails to ring out.
constexpr int kMostVoicesPerSound = 4;

// Copies of one sound that start together only add up to a blast.
constexpr float kSameMomentSeconds = 0.03f;
constexpr float kSameSpotDistance = 8;

// Sounds are panned as if they passed this far in front of the listener, and so never jump from ear to ear.
constexpr float kStageDepth = 20;
constexpr float kLowestPitch = 0.05f;

/// A baked sound and how its recipe wants it played.
struct SoundItem {
    std::string id, category;
    float volume = 1;
    float vary = 0;  ///< Semitones either way.
    bool loops = false;
    float length = 0;
    Speakers::Clip clip = 0;
};

}  // namespace

/// One playing of a sound. It keeps its own time, so that it needs no device.
struct SoundVoice {
    static SoundVoice* Of(const SoundHandle& handle);

    void Advance(float deltaTime);
    void Release();
    Speakers::Mix CurrentMix() const;

    const SoundItem* item = nullptr;  ///< Null while the voice is free.
    // Rises with each sound played, so it both identifies a playing and tells which voice is
    // older.
    uint32_t serial = 0;
    std::string name;
    float volume = 1, pitch = 1, delay = 0, time = 0, age = 0;
    bool loops = false, hasStarted = false, hadParent = false;
    Fader fader;
    std::optional<Vec3> position;
    Ref<Object> parent;
    Vec3 offset;  ///< In the parent's space.
    std::optional<Speakers::Channel> channel;
};

namespace {

struct SoundsState {
    // Voices hold pointers to these items and compare them by address, so an entry must stay in
    // place while a voice uses it.
    TextMap<std::optional<SoundItem>> items;  ///< None for an id that failed to load.
    std::array<SoundVoice, kVoiceCount> voices;
    uint32_t lastSerial = 0;
    Ref<Object> listener;
} soundsState;

std::filesystem::path SoundPath(std::string_view id) {
    return Audio::assetsFolder() / "sounds" / (std::string(id) + ".ogg");
}

std::optional<SoundItem> LoadSoundItem(std::string_view id) try {
    if (!Sounds::Exists(id)) throw ContentError(Format("there is no sound \"{0}\"", id));
    AudioFile file(SoundPath(id));
    const Node& playback = file.playback();
    // The length is needed even without a device, because voices use it to know when they end. The
    // clip is then 0 and is not played.
    return SoundItem{
        .id = std::string(id),
        .category = playback["category"].Or(""),
        .volume = playback["volume"].Or(1.0f),
        .vary = playback["vary"].Or(0.0f),
        .loops = playback["loop"].Or(false),
        .length = static_cast<float>(file.frames()) / file.rate(),
        .clip = Audio::speakers() ? Audio::speakers()->Upload({file.ReadAll(), file.channels(), file.rate()}) : 0,
    };
} catch (const ContentError& error) {
    Log::Error("{0}", error.what());
    return std::nullopt;
}

const SoundItem* FindSoundItem(std::string_view id) {
    auto found = soundsState.items.find(id);
    // A failure is stored as well, so a bad id is loaded and logged once and not on every play.
    if (found == soundsState.items.end()) found = soundsState.items.emplace(id, LoadSoundItem(id)).first;
    return found->second ? &*found->second : nullptr;
}

bool HasJustStarted(const SoundItem& item, const Sounds::Options& options) {
    return std::ranges::any_of(soundsState.voices, [&](const SoundVoice& voice) {
        // Delay minus age is the time left until a voice starts, negative once it has. A voice
        // without delay that is 0.02 seconds old differs by 0.02 from a new one without delay,
        // which is refused; at 0.05 the new one may play. Sounds without a position are compared
        // as if at the origin.
        return voice.item == &item && !voice.fader.isFadingOut() &&
               std::abs(voice.delay - voice.age - options.delay) < kSameMomentSeconds &&
               Distance(voice.position.value_or(Vec3()), options.position.value_or(Vec3())) < kSameSpotDistance;
    });
}

/// A free voice, or else the oldest that may be cut short. Loops never are.
SoundVoice* ChooseVoice(const SoundItem& item) {
    // Once a sound has its four voices, a new one replaces the oldest of them even if other voices
    // are free. Below that limit, a voice of any sound is cut only when none is free.
    const bool isCrowded = Sounds::CountPlaying(item.id) >= kMostVoicesPerSound;
    SoundVoice* free = nullptr;
    SoundVoice* oldest = nullptr;
    for (SoundVoice& voice : soundsState.voices) {
        if (!voice.item) free = &voice;
        if (!voice.item || voice.loops || (isCrowded && voice.item != &item)) continue;
        if (!oldest || voice.serial < oldest->serial) oldest = &voice;
    }
    // Four loops of one sound leave nothing to cut, and a free voice is used after all. The result
    // is null when there is none either.
    return oldest && (isCrowded || !free) ? oldest : free;
}

}  // namespace

// The slot may have been given to another sound since, which the serial reveals. Serials are
// counted up before use and start at 1, so a default handle with serial 0 finds nothing.
SoundVoice* SoundVoice::Of(const SoundHandle& handle) {
    SoundVoice& voice = soundsState.voices[handle.slot];
    return voice.item && voice.serial == handle.serial ? &voice : nullptr;
}

void SoundVoice::Advance(float deltaTime) {
    // Once the parent is gone the position stays where it last was, and a sound that plays out is
    // heard from there.
    if (parent && position) position = parent->TransformPoint(offset);
    // The parent reads as null both when it was destroyed and when none was given; hadParent tells
    // the two apart. The level falls to 0 here, so the loop is released further down in this same
    // call.
    if (hadParent && !parent && loops) fader.FadeOut(0);
    age += deltaTime;
    // Time and fade stand still until the sound has started, so it begins exactly at its start
    // time and a fade-in is heard in full.
    if (hasStarted) {
        fader.Advance(deltaTime);
        // The same floor as in the mix, which keeps this clock in step with the device and lets a
        // sound of pitch 0 still end.
        time += deltaTime * std::max(pitch, kLowestPitch);
    }
    if (loops) time = Repeat(time, item->length);
    if (fader.hasFadedOut() || (!loops && time >= item->length)) return Release();
    // Without a delay the sound starts on its first update. With a delay of 0.1 and updates of
    // 0.04 seconds, the ages are 0.04, 0.08 and 0.12, and it starts on the third.
    if (!hasStarted && age <= delay && delay > 0) return;

    if (Speakers* speakers = Audio::speakers()) {
        if (!hasStarted) channel = speakers->Acquire();
        // The mix is set before Play, or the first moment would be heard with the settings of the
        // channel's last user.
        speakers->Adjust(*channel, CurrentMix());
        if (!hasStarted) speakers->Play(*channel, item->clip, loops, time);
    }
    // Set without a device too, since time only runs for voices that have started.
    hasStarted = true;
}

void SoundVoice::Release() {
    // A voice that never started has no channel. Neither has a free one, so calling this on it is
    // harmless although its item is null.
    if (channel) {
        // The device runs a little behind, so a sound that ended by itself is left to finish there.
        if (loops || time < item->length) Audio::speakers()->Adjust(*channel, {.gain = 0});
        Audio::speakers()->Release(*channel);
    }
    channel.reset();
    item = nullptr;
}

Speakers::Mix SoundVoice::CurrentMix() const {
    const AudioMixer::Category* category = Mixer::FindCategory(item->category);
    const Mixer::Route route = Mixer::RouteOf(category);
    // The handle's volume is limited to 1 and can only lower a sound; the recipe and the route may
    // still raise it.
    Speakers::Mix mix{.gain = Clamp01(volume) * item->volume * fader.level() * route.gain,
                      .pitch = std::max(pitch, kLowestPitch),
                      .treble = route.treble,
                      .echo = route.echo};
    // Distance counts only for a placed sound whose category has a range. With a range from 10 to
    // 50, a sound 30 away has a nearness of 0.5 and a quarter of its gain. One 20 to the right
    // gets a pan of 20 / 28.3 / 2, about 0.35.
    if (position && category && category->range.y > 0) {
        const Vec3 away = *position - (soundsState.listener ? soundsState.listener->position() : Vec3());
        const float nearness = 1 - InverseLerp(category->range.x, category->range.y, Length(away));
        mix.gain *= nearness * nearness;
        // A pan of a half already points at a loudspeaker.
        mix.pan = away.x / std::hypot(away.x, kStageDepth) / 2;
    }
    return mix;
}

SoundHandle Sounds::Play(std::string_view id, const Options& options) {
    const SoundItem* item = FindSoundItem(id);
    if (!item) return {};
    const bool loops = options.loop.value_or(item->loops);
    // Loops are exempt, so each call for one gets a handle of its own that can stop it.
    if (!loops && HasJustStarted(*item, options)) return {};
    SoundVoice* voice = ChooseVoice(*item);
    if (!voice) return {};

    // Has to come before the assignment, which clears the channel and would leave it held for
    // good. The assignment also resets the fader to full level and draws a pitch within the
    // recipe's range: a vary of 12 semitones gives a factor from 0.5 to 2.
    voice->Release();
    *voice = {.item = item,
              .serial = ++soundsState.lastSerial,
              .name = std::move(voice->name),  // Keeps its memory.
              .volume = options.volume,
              .pitch = std::exp2(Random::looks.Range(-item->vary, item->vary) / 12),
              .delay = options.delay,
              .time = std::max(options.startTime, 0.0f),
              .loops = loops,
              .hadParent = options.parent != nullptr,
              .position = options.position,
              .parent = options.parent};
    voice->name = item->category;
    // The position is given in world space. Advance needs it in the parent's space to carry the
    // sound along as the parent moves and turns.
    if (options.parent && options.position) voice->offset = options.parent->InverseTransformPoint(*options.position);
    return {static_cast<int>(voice - soundsState.voices.data()), voice->serial};
}

SoundHandle Sounds::Play(std::string_view id) {
    return Play(id, {});
}

bool Sounds::Exists(std::string_view id) {
    // Ids name files directly in the sounds folder, so one with a slash counts as missing.
    return id.find('/') == std::string_view::npos && Files::Exists(SoundPath(id));
}

bool Sounds::IsLooping(std::string_view id) {
    // Loads the sound if it was not used before, and so may log an error.
    const SoundItem* item = FindSoundItem(id);
    return item && item->loops;
}

int Sounds::CountPlaying(std::string_view id) {
    const auto isIt = [&](const SoundVoice& voice) { return voice.item && voice.item->id == id; };
    return static_cast<int>(std::ranges::count_if(soundsState.voices, isIt));
}

void Sounds::SetListener(Object* listener) {
    soundsState.listener = listener;
}

void Sounds::Update(float deltaTime) {
    for (SoundVoice& voice : soundsState.voices) {
        if (voice.item) voice.Advance(deltaTime);
    }
}

void Sounds::Reset() {
    // Serials go on, so that a handle kept from before never finds a new sound.
    soundsState = {.lastSerial = soundsState.lastSerial};
}

SoundHandle::operator bool() const {
    return SoundVoice::Of(*this) != nullptr;
}

std::string_view SoundHandle::id() const {
    return *this ? SoundVoice::Of(*this)->item->id : std::string_view();
}

std::string_view SoundHandle::category() const {
    return *this ? SoundVoice::Of(*this)->item->category : std::string_view();
}

std::string_view SoundHandle::name() const {
    // The view points into the voice itself and does not outlast a new name or a new sound in that
    // slot.
    return *this ? SoundVoice::Of(*this)->name : std::string_view();
}

void SoundHandle::SetName(std::string_view name) const {
    if (SoundVoice* voice = SoundVoice::Of(*this)) voice->name = name;
}

float SoundHandle::time() const {
    return *this ? SoundVoice::Of(*this)->time : 0;
}

float SoundHandle::pitch() const {
    return *this ? SoundVoice::Of(*this)->pitch : 1;
}

void SoundHandle::SetPitch(float pitch) const {
    if (SoundVoice* voice = SoundVoice::Of(*this)) voice->pitch = pitch;
}

void SoundHandle::SetVolume(float volume) const {
    if (SoundVoice* voice = SoundVoice::Of(*this)) voice->volume = volume;
}

void SoundHandle::FadeIn(float seconds) const {
    if (SoundVoice* voice = SoundVoice::Of(*this)) voice->fader.FadeIn(seconds);
}

void SoundHandle::Stop(float fadeSeconds) const {
    SoundVoice* voice = SoundVoice::Of(*this);
    if (!voice) return;
    // The fader of a voice still waiting does not move, so a fade would hold it until the sound
    // began. It ends at once instead.
    voice->fader.FadeOut(voice->hasStarted ? fadeSeconds : 0);
    // Released here and not in the next Update, so the handle reads as false right after a stop
    // without a fade.
    if (voice->fader.hasFadedOut()) voice->Release();
}
