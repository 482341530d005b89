#pragma once

#include <optional>

#include "engine/content/Content.h"
#include "foundation/events/CharacterEvents.h"

class Atmosphere;
class Sky;

/// Dresses its world for Halloween or Christmas, when the season or the hero's hat calls for it.
class FestivityManager : public Component {
public:
    using Festivity = ::Festivity;

    struct LightSetup {
        bool isNotUsed = false;  ///< The festivity keeps the usual sky and fog, and changes only the decorations.
        Asset<Sky> skybox;
        Color fogColor;
        AUTHORED_STRUCT(isNotUsed, skybox, fogColor)
    };

    Festivity GetFestivityForHeadgear(std::string_view gameDataId) const;
    void ChangeFestifity(Festivity festivity);
    /// The festivity last announced, for decorations made since, such as a segment's; none before the manager starts.
    std::optional<Festivity> announcedFestivity() const { return _announcedFestivity; }

    static inline Ref<FestivityManager> instance;
    Festivity currentFestivity = Festivity::Default;  ///< The one whose sky and fog show.

private:
    void OnCreate() override;
    void Start() override;

    void OnPlayerHeadGearChanged(const PlayerHeadGearChangedEvent& event);
    HANDLES(Component, OnPlayerHeadGearChanged)

    LightSetup defaultSetup;  ///< Takes its fog from the scene, and its sky too unless it names one.
    LightSetup halloweenSetup;
    LightSetup christmasSetup;
    AUTHORED(Component, defaultSetup, halloweenSetup, christmasSetup)

    Ref<Atmosphere> atmosphere;
    Festivity defaultFestivity = Festivity::Default;  ///< The season's.
    bool initialized = false;
    std::optional<Festivity> _announcedFestivity;
};

/// The one of three values that goes with a festivity.
template <class T>
const T& ForFestivity(Festivity festivity, const T& usual, const T& halloween, const T& christmas) {
    if (festivity == Festivity::Halloween) return halloween;
    return festivity == Festivity::Christmas ? christmas : usual;
}
