#pragma once

#include <map>
#include <optional>

#include "engine/core/Authored.h"

/// The authored layout of the mixer: which groups there are, what feeds them, and the snapshots that colour them.
class AudioMixer : public Record {
public:
    /// A fader that sounds and other groups pass through.
    struct Group {
        std::string name;
        std::string parent;     ///< An earlier group; empty for the output.
        std::string parameter;  ///< The name under which code may set its volume.
        float volume = 0;       ///< Decibels.
        AUTHORED_STRUCT(Required(name), parent, parameter, volume)
    };

    /// What the sounds of one kind share.
    struct Category {
        std::string name;
        std::string group;  ///< Empty bypasses the mixer.
        float volume = 0;   ///< Decibels.
        Vec2 range;         ///< Distances between which a placed sound fades to nothing; zero is heard everywhere.
        AUTHORED_STRUCT(Required(name), group, volume, range)
    };

    /// What a snapshot does to a group.
    struct Effect {
        float volume = 0;  ///< Decibels.
        float treble = 0;  ///< Decibels, at most 0.
        float echo = 0;    ///< From 0 to 1.
        AUTHORED_STRUCT(volume, treble, echo)
    };
    using Snapshot = std::map<std::string, Effect>;

    void OnLoaded(const LoadContext& context) override;

    std::vector<Group> groups;
    std::vector<Category> categories;
    std::map<std::string, Snapshot, std::less<>> snapshots;
    AUTHORED(Record, groups, categories, snapshots)
};

/// The running mixer. Until it is given a layout, everything is heard as it is.
namespace Mixer {

/// All that lies between a category and the output, as plain gains.
struct Route {
    float gain = 1;
    float treble = 1;
    float echo = 0;
};

/// Takes a copy, with every volume as authored and no snapshot.
void Use(const AudioMixer& layout);

/// In decibels. Both tell whether the parameter exists.
std::optional<float> GetVolume(std::string_view parameter);
bool SetVolume(std::string_view parameter, float decibels);

/// False, and no change, when there is no such snapshot.
bool TransitionTo(std::string_view snapshot, float seconds);

std::span<AudioMixer::Category> categories();
const AudioMixer::Category* FindCategory(std::string_view name);
Route RouteOf(const AudioMixer::Category* category);

// For Audio.
void Update(float deltaTime);
void Reset();

}  // namespace Mixer
