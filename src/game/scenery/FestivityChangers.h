#pragma once

#include "engine/content/Content.h"
#include "foundation/events/GameEvents.h"

class Light;
class Material;
class MeshRenderer;
class Renderer;

/// Recolours a light for each festivity.
class Festivity_LightChanger : public Component {
    struct LightSetup {
        Color color;
        float intensity = 1;
        AUTHORED_STRUCT(color, intensity)
    };

    void OnCreate() override;
    void OnFestivityChangeEvent(const FestivityChangeEvent& event);
    HANDLES(Component, OnFestivityChangeEvent)

    Ref<Light> _light;
    LightSetup halloweenSetup;
    LightSetup christmasSetup;
    AUTHORED(Component, _light, halloweenSetup, christmasSetup)

    LightSetup defaultSetup;
};

/// Swaps one material of some renderers for each festivity that has one of its own.
class Festivity_MaterialChanger : public Component {
    void OnCreate() override;
    void OnFestivityChangeEvent(const FestivityChangeEvent& event);
    HANDLES(Component, OnFestivityChangeEvent)

    std::vector<Ref<MeshRenderer>> meshRenderers;
    int materialID = 0;  ///< The slot.
    Asset<Material> halloweenMaterial;
    Asset<Material> christmasMaterial;
    AUTHORED(Component, meshRenderers, materialID, halloweenMaterial, christmasMaterial)

    Asset<Material> defaultMaterial;
};

/// Shows one of three decorations; any may be left out.
class Festivity_ObjectChanger : public Component {
    void OnCreate() override;
    void OnFestivityChangeEvent(const FestivityChangeEvent& event);
    HANDLES(Component, OnFestivityChangeEvent)

    Ref<Object> _default;
    Ref<Object> halloween;
    Ref<Object> christmas;
    AUTHORED(Component, _default, halloween, christmas)
};

/// Makes a jack-o'-lantern flicker.
class Festivity_Pumpkin : public Component {
    void OnCreate() override;
    void Update() override;

    Ref<Renderer> renderer;
    Vec2 intensity{0.5f, 2.5f};  ///< The lowest and highest glow.
    AUTHORED(Component, Required(renderer), intensity)

    float speed = 0;
};
