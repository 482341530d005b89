/*
 * Plays sounds by id and writes volumes and snapshots to the mixer. Settings and callers speak in
 * linear volume while the mixer holds decibels, so the volumes they pass are converted on the way
 * in and out. OnCreate puts the mixer in use, and Start then brings it to the saved settings.
 */
#include "game/audio/AudioHelper.h"

#include "data/save/SaveDataSystem.h"
#include "foundation/MathUtils.h"
#include "game/Game.h"

REGISTER(AudioHelper);

namespace {

constexpr std::string_view kMusicVolParam = "MusicVolume";
constexpr std::string_view kSfxVolParam = "SoundEffectsVolume";
constexpr std::string_view kInGameVolParam = "InGameVolume";
constexpr std::string_view kPowerupMusicParam = "MusicDuringPowerup";

// A tenth of the full amplitude, so the run is hushed rather than silent.
constexpr float kMutedInGameDecibels = -20;
constexpr float kSnapshotShareOfFrame = 0.1f;
constexpr float kMusicItemFadeSeconds = 2;

void LogMissingParameter(std::string_view parameter) {
    Log::Error("unable to find exposed parameter ({0})", parameter);
}

float ReadLinearVolume(std::string_view parameter, float ifMissing) {
    if (const auto decibels = Mixer::GetVolume(parameter)) return TAUtils::DecibelToLinear(*decibels);
    LogMissingParameter(parameter);
    return ifMissing;
}

bool WriteLinearVolume(std::string_view parameter, float volume) {
    return Mixer::SetVolume(parameter, TAUtils::LinearToDecibel(volume));
}

void WriteSavedVolume(std::string_view parameter, float& setting, float volume) {
    // The exchange stores the new value and yields the old, so only a real change is saved. The
    // mixer is written either way, which Start relies on: it passes the setting its own value,
    // saving nothing but still setting the volume.
    if (std::exchange(setting, volume) != volume) Game::save->SaveUserSettings();
    if (!WriteLinearVolume(parameter, volume)) LogMissingParameter(parameter);
}

void SelectMixerSnapshot(std::string_view name) {
    // The change is over well within a frame: one of 0.02 seconds gives 0.002. Unscaled time keeps
    // that true while the game is paused.
    Mixer::TransitionTo(name, kSnapshotShareOfFrame * Time::unscaledDeltaTime());
}

SoundHandle PlayGameSound(std::string_view id, const Sounds::Options& options) {
    const SoundHandle sound = Sounds::Play(id, options);
    // An empty handle goes back to the caller before anything below touches it.
    if (!sound) return sound;

    fmt::memory_buffer name;
    // The name shows both what plays and what was asked for: a sound named jump01 played by the id
    // Jump becomes jump01_(Jump).
    fmt::format_to(std::back_inserter(name), "{}_({})", sound.name(), id);
    sound.SetName({name.data(), name.size()});
    const AudioMixer::Category* category = Mixer::FindCategory(sound.category());
    if (!category || category->group.empty()) Log::Warning("sound {0} has no mixer group", sound.name());

    // A recipe's `vary` is drawn in semitones but heard as a share of the pitch: 0.05 is five per cent.
    sound.SetPitch(1 + Sounds::PitchToSemitones(sound.pitch()));
    return sound;
}

}  // namespace

void AudioHelper::Initialize() {
    Game::Register(this);
    Game::audio = this;
    Tavrin::EventSystem::Register(this);
}

void AudioHelper::OnCreate() {
    sfxParent = &object();
    Mixer::Use(*audioMixer);
}

void AudioHelper::Start() {
    SetMusicVolumeLinear(Game::save->userSettings.musicVolume);
    SetSoundeffectsVolumeLinear(Game::save->userSettings.soundEffectsVolume);
}

SoundHandle AudioHelper::Play_2D(std::string_view sfx, float volume, float delay, float startTime) {
    return PlayGameSound(sfx, {.volume = volume, .delay = delay, .startTime = startTime, .parent = sfxParent});
}

SoundHandle AudioHelper::Play_3D(std::string_view sfx, Vec3 worldPos, Object* parentObj) {
    return Play_3D(sfx, worldPos, 1, 0, parentObj);
}

SoundHandle AudioHelper::Play_3D(std::string_view sfx, Vec3 worldPos, float volume, float delay, Object* parentObj) {
    // Without a parent of its own the sound hangs on sfxParent, but still starts at worldPos.
    return PlayGameSound(
        sfx,
        {.volume = volume, .delay = delay, .position = worldPos, .parent = parentObj ? parentObj : sfxParent.get()});
}

float AudioHelper::musicVolumeLinear() const {
    // NAN compares false with everything, so musicEnabled answers no when the parameter is
    // missing.
    return ReadLinearVolume(kMusicVolParam, NAN);
}

void AudioHelper::SetMusicVolumeLinear(float volume) {
    WriteSavedVolume(kMusicVolParam, Game::save->userSettings.musicVolume, volume);
}

float AudioHelper::soundeffectsVolumeLinear() const {
    return ReadLinearVolume(kSfxVolParam, NAN);
}

void AudioHelper::SetSoundeffectsVolumeLinear(float volume) {
    WriteSavedVolume(kSfxVolParam, Game::save->userSettings.soundEffectsVolume, volume);
}

void AudioHelper::SetMuteInGameAudio(bool mute) {
    Mixer::SetVolume(kInGameVolParam, mute ? kMutedInGameDecibels : 0);
}

void AudioHelper::SetMusicDuringPowerupVolumeLinear(float linearVolume, float fade, float delay) {
    // Read from the mixer, so a new fade starts from wherever a running one has got to.
    const float current = ReadLinearVolume(kPowerupMusicParam, 0);
    const auto write = [](float volume) { WriteLinearVolume(kPowerupMusicParam, volume); };
    // Comes before the immediate write too, or the old fade would go on and overwrite it.
    tween.Kill();
    if (fade == 0 && delay == 0) return write(linearVolume);
    // The steps are even in linear volume, not in decibels: from 1 to 0.2 over 2 seconds, it
    // stands at 0.6 after one.
    tween =
        Tweens::Between(this, current, linearVolume, fade, write).WithEase(Ease::Linear).WithDelay(delay).Unscaled();
}

void AudioHelper::AudioMixerNormal() {
    SelectMixerSnapshot("Normal");
}

void AudioHelper::AudioMixerUnderwater() {
    SelectMixerSnapshot("Underwater");
}

void AudioHelper::AudioMixerUnderground() {
    SelectMixerSnapshot("Underground");
}

void AudioHelper::OnSceneActivated(const SceneActivatedEvent& event) {
    // The underwater world gets the normal snapshot here as well; AudioMixerUnderwater has to be
    // called separately.
    if (event.sceneId == SceneId::Level_Underground) {
        AudioMixerUnderground();
    } else {
        AudioMixerNormal();
    }
}

void AudioHelper::PlayMusic() {
    Sounds::Play("Music01", {.parent = sfxParent}).FadeIn(kMusicItemFadeSeconds);
}

void AudioHelper::ReorderCategories() {
    std::ranges::sort(Mixer::categories(), {}, &AudioMixer::Category::name);
}
