#pragma once

#include <map>

#include "characters/hero/customization/CustomizationBase.h"
#include "engine/audio/Sounds.h"
#include "engine/render/Texture.h"
#include "foundation/events/CharacterEvents.h"

class Animator;
class ParticleEmitter;
class PlayableCharacter;
class PlayerZabu;

struct PlayerHeadCustomizationData : CustomizationData {
    bool hair = false;  ///< His tuft stays out under it.
    AUTHORED_STRUCT(Required(customizationId), modelRef, availableForGhost, hair)
};

struct PlayerGlideCustomizationData : CustomizationData {
    std::string sfx;  ///< Played as a glide starts; empty for the usual one.
    AUTHORED_STRUCT(Required(customizationId), modelRef, availableForGhost, sfx)
};

class PlayerHeadCustomizationDatabase : public CustomizationDatabase<PlayerHeadCustomizationData> {};
class PlayerGlideCustomizationDatabase : public CustomizationDatabase<PlayerGlideCustomizationData> {};
class PlayerCostumeCustomizationDatabase : public CustomizationDatabase<CustomizationData> {};

/// On every costume's model: the mesh that is bound to the wearer's skeleton.
class PlayerCostume : public Component {
public:
    Ref<MeshRenderer> skinnedMesh;
    Resource<Texture> textureMask;  ///< Marks the parts of the wearer's body that the costume hides.
    AUTHORED(Component, Required(skinnedMesh), textureMask)
};

/// A hat, which may hide his tuft.
class HeadCustomization : public CustomizationBase<PlayerHeadCustomizationData, PlayerHeadCustomizationDatabase> {
public:
    /// Darkens the hat while he is inked, from 0 to 1 and on to black emission at 4.
    void OilMask(float amount);

protected:
    void OnCreate() override { bulkEventRegistration = Tavrin::EventSystem::Register(this); }
    void OnDestroy() override { bulkEventRegistration.Unregister(); }
    void LateUpdate() override;
    void OnAttachRemoved() override;
    /// False when the hair cannot be told apart.
    bool FitHair();

    Ref<Object> _hairBone;
    AUTHORED(CustomizationBase, _hairBone)
    HANDLES(CustomizationBase)

    /// Keeps the hat's renderers, and the glow that they start with.
    void CollectRenderers();

    bool showHair = true;
    std::vector<Ref<MeshRenderer>> attachedPlayerHead;
    Color emissionColorStart;
    Tavrin::BulkEventRegistration bulkEventRegistration;
};

/// The hero's hat: the one in his settings.
class PlayerHeadCustomization : public HeadCustomization {
    void OnEnable() override;
    void OnAttachComplete() override;

    void OnHeadGearChanged(const PlayerHeadGearChangedEvent& event) { Attach(event.customizationId); }
    HANDLES(HeadCustomization, OnHeadGearChanged)
};

/// The glider, which follows both hands and shows only while he glides.
class GlideCustomization : public CustomizationBase<PlayerGlideCustomizationData, PlayerGlideCustomizationDatabase> {
public:
    void SetVisible(bool visible) override;
    void Show();
    /// For a picture of the gear rather than a glide: whether it starts hidden, and whether it trails particles.
    void SetPreviewLook(bool startsHidden, bool withParticles) {
        hideInitially = startsHidden;
        showParticles = withParticles;
    }

protected:
    void OnCreate() override;
    void OnDestroy() override { bulkEventRegistration.Unregister(); }
    void LateUpdate() override;
    void OnAttachComplete() override;
    void OnStateChange(const PlayerZabuStateChangeEvent& event);
    HANDLES(CustomizationBase, OnStateChange)
    /// How the glide starts besides showing the glider.
    virtual void StartGlide() {}
    virtual void EndGlide() {}

    Ref<PlayableCharacter> player;  ///< None on a figure that only poses, as in the wardrobe's picture.
    Ref<Animator> animator;
    Ref<Object> ZabuBoneL, ZabuBoneR;
    Vec3 glideBoneLOffset, glideBoneROffset;
    bool hideInitially = true;
    bool showParticles = true;
    AUTHORED(CustomizationBase, player, Required(animator), Required(ZabuBoneL), Required(ZabuBoneR), glideBoneLOffset,
             glideBoneROffset, hideInitially, showParticles)

    Tavrin::BulkEventRegistration bulkEventRegistration;
    Ref<Object> glideBoneL, glideBoneR;
    std::vector<Ref<MeshRenderer>> gliderRenderer;
    std::vector<Ref<ParticleEmitter>> gliderParticles;
};

/// The hero's glider, with its sound.
class PlayerGlideCustomization : public GlideCustomization {
    void OnEnable() override;
    void StartGlide() override;
    void EndGlide() override;

    void OnGlideGearChanged(const PlayerGlideGearChangedEvent& event) { Attach(event.customizationId); }
    HANDLES(GlideCustomization, OnGlideGearChanged)

    SoundHandle sfxGlide;
};

/// A costume, bound to the wearer's skeleton.
class CostumeCustomization : public CustomizationBase<CustomizationData, PlayerCostumeCustomizationDatabase> {
public:
    void ToggleVisibilty(bool enabled);
    void OilMask(float amount);

protected:
    void OnCreate() override;
    void OnDestroy() override { bulkEventRegistration.Unregister(); }
    void OnAttachComplete() override;
    void OnAttachRemoved() override;

    Ref<MeshRenderer> skinnedMesh;  ///< The wearer's body.
    AUTHORED(CustomizationBase, Required(skinnedMesh))
    HANDLES(CustomizationBase)

    Tavrin::BulkEventRegistration bulkEventRegistration;
    Ref<PlayerCostume> attachedPlayerCostume;
    std::map<std::string, Ref<Object>, std::less<>> boneMap;
};

/// The hero's costume: the one in his settings.
class PlayerCostumeCustomization : public CostumeCustomization {
    void OnEnable() override;

    void OnCostumeChanged(const PlayerCostumeChangedEvent& event) { Attach(event.customizationId); }
    HANDLES(CostumeCustomization, OnCostumeChanged)
};

/// A ghost runner's hat: a random one that ghosts may wear, in the ghost's see-through look.
class GhostHeadCustomization : public HeadCustomization {
    void OnEnable() override;
    void OnAttachComplete() override;

    Ref<MeshRenderer> ghostBody;  ///< Whose look the hat takes.
    AUTHORED(HeadCustomization, Required(ghostBody))
};

/// A ghost runner's glider, in the ghost's look and without a sound.
class GhostGlideCustomization : public GlideCustomization {
public:
    void SetVisible(bool visible) override;

private:
    void OnEnable() override;
    void OnAttachComplete() override;

    Ref<MeshRenderer> ghostBody;
    AUTHORED(GlideCustomization, Required(ghostBody))
};

/// A ghost runner's costume, in the ghost's look.
class GhostCostumeCustomization : public CostumeCustomization {
    void OnEnable() override;
    void OnAttachComplete() override;
};

/// The propeller of one cap, which spins up with his speed and winds down slowly.
class PlayerHeadgear_Propellor : public Component {
    void Start() override;
    void Update() override;

    Ref<Object> _rotationTransform;
    Vec2 _angularSpeedMinMax{0.025f, 10};
    float _angularDrag = 40;
    float _angularMultiplier = 2;
    AUTHORED(Component, Required(_rotationTransform), _angularSpeedMinMax, _angularDrag, _angularMultiplier)

    float _velocity = 0;
    Ref<PlayerZabu> _player;
};
