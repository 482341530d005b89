/*
 * Dresses the hero and the ghost runners in hats, gliders and costumes. Each wearer's OnEnable
 * chooses an item id, from the saved settings for the hero or at random for a ghost, and hands it
 * to Attach; OnAttachComplete then fits the attached model to the body through its hair, hands,
 * skeleton or material. The renderers, emitters and bones gathered there are what the later calls
 * for visibility, ink and movement work on, so those do little or nothing before a model is
 * attached. Subclasses add their own part to these hooks and call the base class for the rest.
 */
#include "characters/hero/customization/PlayerCustomization.h"

#include "characters/PlayableCharacter.h"
#include "characters/hero/PlayerZabu.h"
#include "data/GameDataId.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/Tween.h"
#include "game/Game.h"
#include "game/animation/AnimationStateBehaviours.h"
#include "game/audio/AudioHelper.h"

REGISTER(PlayerHeadCustomizationDatabase);
REGISTER(PlayerGlideCustomizationDatabase);
REGISTER(PlayerCostumeCustomizationDatabase);
REGISTER(PlayerCostume);
REGISTER(PlayerHeadCustomization);
REGISTER(PlayerGlideCustomization);
REGISTER(PlayerCostumeCustomization);
REGISTER(PlayerHeadgear_Propellor);
REGISTER(GhostHeadCustomization);
REGISTER(GhostGlideCustomization);
REGISTER(GhostCostumeCustomization);

namespace {

const AnimationName glideAnimHash{"Glide"};
/// The glider unfolds this far into the glide's animation.
constexpr float kGliderShowsAt = 0.15f;
constexpr Vec3 kGliderPunch{0.25f, 0.25f, 0.25f};
constexpr float kGliderPunchSeconds = 0.3f;
constexpr int kGliderPunchVibrato = 5;
constexpr float kGliderPunchElasticity = 0.5f;
/// Ink darkens a hat fully at 1, and turns its glow black at 4.
constexpr float kInkEmissionShare = 0.25f;
constexpr float kCostumeCutoff = 0.5f;

// Null while no save is loaded; the callers then attach nothing.
UserSettings* Settings() {
    return Game::save ? &Game::save->userSettings : nullptr;
}

/// What a ghost wears: any item that ghosts may.
template <class Database>
std::string GhostPick(const Database& database) {
    // Where no item qualifies, the ghost gets the id for none, so Attach has an id in either case.
    const auto* item = database.GetRandom([](const auto& candidate) { return candidate.availableForGhost; });
    return item ? item->customizationId : GameDataId::kNone;
}

// Inactive renderers are included, so a part that is switched on later already has the ghost's
// look.
void ApplyGhostLook(Object& model, const MeshRenderer* ghostBody, auto apply) {
    for (MeshRenderer* renderer : model.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        apply(ghostBody, renderer);
    }
}

}  // namespace

void HeadCustomization::LateUpdate() {
    // Scaling the bone to zero collapses the tuft without touching the mesh. It is written on
    // every LateUpdate, so showHair alone decides and a scale set in between does not last.
    if (_hairBone) _hairBone->SetLocalScale(Vec3(showHair ? 1.0f : 0.0f));
}

void HeadCustomization::OnAttachRemoved() {
    // A bare head shows the tuft, whatever the last hat's data said.
    showHair = true;
}

bool HeadCustomization::FitHair() {
    if (!_hairBone) {
        Log::Warning("missing hair bone transform");
        return false;
    }
    // A model without loaded data counts as one that hides the hair. Without a bone this is not
    // reached and showHair keeps its value.
    showHair = _currentLoadedCustomizationData && _currentLoadedCustomizationData->hair;
    return true;
}

void HeadCustomization::CollectRenderers() {
    attachedPlayerHead.clear();
    for (MeshRenderer* renderer : _currentAttachedCustomization->GetComponentsInChildren<MeshRenderer>()) {
        attachedPlayerHead.emplace_back(renderer);
        // One glow is kept for the whole hat: that of the last renderer found.
        emissionColorStart = renderer->materialAt().values.emissionColor;
    }
}

void HeadCustomization::OilMask(float amount) {
    // The tint and the glow fade at different rates. An amount of 0.5 gives a tint of 0.5 and
    // moves the glow 0.125 of the way to black; at 2 the tint is already 0 while the glow is
    // halfway.
    const float tint = 1 - Clamp01(amount);
    const float toBlack = Clamp01(amount * kInkEmissionShare);
    const Color emission = emissionColorStart * (1 - toBlack) + Color(0, 0, 0, 1) * toBlack;
    for (const Ref<MeshRenderer>& renderer : attachedPlayerHead) {
        // The list is cleared only when the next hat's renderers are collected, so an entry may
        // have gone in the meantime.
        if (!renderer) continue;
        renderer->SetColor("_BaseTint", Color(tint, tint, tint, 1));
        renderer->SetColor("_EmissionColor", emission);
    }
}

void PlayerHeadCustomization::OnEnable() {
    if (const UserSettings* settings = Settings()) Attach(settings->playerHeadCustomizationId);
}

void PlayerHeadCustomization::OnAttachComplete() {
    if (FitHair()) CollectRenderers();
    HeadCustomization::OnAttachComplete();
}

void GlideCustomization::OnCreate() {
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
    if (auto* callback = animator->GetBehaviour<AnimationStateCallback>()) {
        // Disconnecting first keeps this object to a single connection, so one pass of the
        // animation calls Show once. If the animator has no such behaviour, only OnStateChange can
        // reveal the glider during a glide.
        callback->reachedNormalizedTime.Disconnect(this);
        callback->reachedNormalizedTime.Connect(this, [this] { Show(); });
    }
}

// Gathers the glider's parts before the call to SetVisible, which works through these lists. Both
// are cleared first, so nothing of the previous glider stays in them.
void GlideCustomization::OnAttachComplete() {
    Object& model = *_currentAttachedCustomization;
    gliderRenderer.clear();
    gliderParticles.clear();
    for (MeshRenderer* renderer : model.GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
        gliderRenderer.emplace_back(renderer);
    }
    for (ParticleEmitter* emitter : model.GetComponentsInChildren<ParticleEmitter>(Search::IncludeInactive)) {
        gliderParticles.emplace_back(emitter);
    }
    // Either hand may be missing from a model; LateUpdate skips the one that was not found.
    glideBoneL = model.FindDescendant("BN_Hand_L");
    glideBoneR = model.FindDescendant("BN_Hand_R");
    SetVisible(!hideInitially);
    CustomizationBase::OnAttachComplete();
}

void GlideCustomization::SetVisible(bool visible) {
    Object* model = _currentAttachedCustomization;
    if (!model) return;
    // The model stays active even when hidden. Only its renderers and the emission of its
    // particles are switched, the latter also needing showParticles.
    model->SetActive(true);
    for (const Ref<MeshRenderer>& renderer : gliderRenderer) {
        if (renderer) renderer->SetEnabled(visible);
    }
    for (const Ref<ParticleEmitter>& emitter : gliderParticles) {
        if (emitter) emitter->emissionEnabled = visible && showParticles;
    }
    if (!visible) return;
    // Within one glide both OnStateChange and Show may come here, so a punch that is still running
    // is ended before the next begins.
    Tweens::Kill(model);
    Tweens::PunchScale(model, kGliderPunch, kGliderPunchSeconds, kGliderPunchVibrato, kGliderPunchElasticity);
}

void GlideCustomization::Show() {
    // The animation may reach its mark after the glide has been left, hence the check. A figure
    // without a player never reveals its glider this way.
    if (player && player->isGliding()) SetVisible(true);
}

// Handles the entry to and exit from a glide of this wearer alone. Leaving hides the glider at
// once; entering may leave the reveal to the animation.
void GlideCustomization::OnStateChange(const PlayerZabuStateChangeEvent& event) {
    if (event.player != player.get() || event.state != ZabuState::Glide) return;
    if (!isActiveAndEnabled() || !_currentAttachedCustomization) return;
    if (!event.isStateEnter()) {
        SetVisible(false);
        EndGlide();
        return;
    }
    const AnimationState playing = animator->currentState();
    // If the glide animation already stands at 0.2, past the 0.15 mark, the glider shows now. At
    // 0.05 it stays hidden until the animation callback calls Show.
    if (playing.name == glideAnimHash && playing.normalizedTime >= kGliderShowsAt) SetVisible(true);
    StartGlide();
}

void GlideCustomization::LateUpdate() {
    if (!_currentAttachedCustomization) return;
    // The offset is turned with this object, so it keeps its place relative to the wearer
    // whichever way he faces.
    if (glideBoneL) glideBoneL->SetPosition(ZabuBoneL->position() + object().TransformDirection(glideBoneLOffset));
    if (glideBoneR) glideBoneR->SetPosition(ZabuBoneR->position() + object().TransformDirection(glideBoneROffset));
}

void PlayerGlideCustomization::OnEnable() {
    UserSettings* settings = Settings();
    if (!settings) return;
    // A reference into the settings, so the default chosen below is written there and saved as
    // well as attached. This covers both an empty id and one whose model the database lacks.
    std::string& equipped = settings->playerGlideCustomizationId;
    if (equipped.empty() || !database().HasModel(equipped)) {
        equipped = GameDataId::kDefaultGlideGear;
        Game::save->SaveUserSettings();
    }
    Attach(equipped);
}

void PlayerGlideCustomization::StartGlide() {
    const std::string_view own =
        _currentLoadedCustomizationData ? std::string_view(_currentLoadedCustomizationData->sfx) : "";
    const std::string_view sound = own.empty() ? "Zabu_Glide_Start" : own;
    if (!Game::audio) return;
    // Only a looping sound needs its handle kept, for EndGlide to stop it; any other plays to its
    // end by itself.
    if (Sounds::IsLooping(sound)) {
        sfxGlide = Game::audio->Play_2D(sound);
    } else {
        Game::audio->Play_2D(sound);
    }
}

void PlayerGlideCustomization::EndGlide() {
    sfxGlide.Stop();
    sfxGlide = {};
}

void CostumeCustomization::OnCreate() {
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
    for (const Ref<Object>& bone : skinnedMesh->bones) {
        // The first bone of a given name is kept, since emplace leaves an existing entry alone.
        if (bone) boneMap.emplace(bone->name(), bone);
    }
}

// Makes the costume move with the wearer by replacing its bones with those of the same name from
// his skeleton.
void CostumeCustomization::OnAttachComplete() {
    attachedPlayerCostume =
        _currentAttachedCustomization->GetComponentInChildren<PlayerCostume>(Search::IncludeInactive);
    if (!attachedPlayerCostume) {
        Log::Error("failed to find skinned mesh renderer on attached costume");
        return;
    }
    MeshRenderer& costume = *attachedPlayerCostume->skinnedMesh;
    std::vector<Ref<Object>> bones;
    bones.reserve(costume.bones.size());
    for (const Ref<Object>& own : costume.bones) {
        const auto match = own ? boneMap.find(own->name()) : boneMap.end();
        if (match == boneMap.end()) {
            Log::Warning("Unable to map bone ({0}) to target skeleton.", own ? own->name() : std::string());
            // A skinned mesh refers to its bones by index, so an unmatched one leaves an empty
            // slot instead of being dropped. For bones A, X and B with X unknown, the result is
            // the wearer's A, an empty slot and his B, with B still third.
            bones.emplace_back();
        } else {
            bones.push_back(match->second);
        }
    }
    costume.bones = std::move(bones);
    if (attachedPlayerCostume->textureMask) {
        skinnedMesh->SetTexture("_Mask", attachedPlayerCostume->textureMask);
        skinnedMesh->SetFloat("_Cutoff", kCostumeCutoff);
    }
    CustomizationBase::OnAttachComplete();
}

void CostumeCustomization::OnAttachRemoved() {
    // Undoes the cutoff that a masked costume set on the wearer's body. The mask texture itself
    // stays assigned.
    skinnedMesh->SetFloat("_Cutoff", 0);
    attachedPlayerCostume = nullptr;
}

void CostumeCustomization::ToggleVisibilty(bool enabled) {
    if (_currentAttachedCustomization) _currentAttachedCustomization->SetActive(enabled);
}

void CostumeCustomization::OilMask(float amount) {
    if (attachedPlayerCostume) attachedPlayerCostume->skinnedMesh->SetFloat("_BaseColorBlend", amount);
}

void PlayerCostumeCustomization::OnEnable() {
    if (const UserSettings* settings = Settings()) Attach(settings->playerCostumeCustomizationId);
}

void PlayerHeadgear_Propellor::Start() {
    // Only the hero's own cap spins with his speed; a ghost's, or one on a picture, turns at the least speed.
    _player = GetComponentInParent<PlayerZabu>();
}

void PlayerHeadgear_Propellor::Update() {
    const float speed = _player ? Length(_player->velocity()) : _angularSpeedMinMax.x;
    // Jumps up to the hero's speed at once but falls only by the drag. With the default values, a
    // spin of 10 after he stops drops by 40 * 0.02 = 0.8 to 9.2 in an update of 0.02 seconds, and
    // goes on down to the minimum of 0.025.
    _velocity = std::max(_velocity, speed);
    _velocity = Clamp(_velocity - _angularDrag * Time::deltaTime(), _angularSpeedMinMax.x, _angularSpeedMinMax.y);
    // At a time scale of 0 the propeller stands still; at 1, with the default multiplier, a spin
    // of 9.2 turns it by 18.4 degrees in this update.
    const float degrees = _velocity * _angularMultiplier * Time::scale();
    _rotationTransform->SetLocalRotation(_rotationTransform->localRotation() * AngleAxis(degrees, kForward));
}

void GhostHeadCustomization::OnEnable() {
    Attach(GhostPick(database()));
}

void GhostHeadCustomization::OnAttachComplete() {
    // The ghost's look goes on whether or not the hair could be fitted. No renderers are collected
    // here, so OilMask has nothing to darken on a ghost's hat.
    FitHair();
    ApplyGhostLook(*_currentAttachedCustomization, ghostBody, ApplyGhostMaterial);
    HeadCustomization::OnAttachComplete();
}

void GhostGlideCustomization::OnEnable() {
    Attach(GhostPick(database()));
}

void GhostGlideCustomization::OnAttachComplete() {
    ApplyGhostLook(*_currentAttachedCustomization, ghostBody, ApplyGhostMaterial);
    GlideCustomization::OnAttachComplete();
}

void GhostGlideCustomization::SetVisible(bool visible) {
    if (_currentAttachedCustomization) GlideCustomization::SetVisible(visible);
}

void GhostCostumeCustomization::OnEnable() {
    Attach(GhostPick(database()));
}

void GhostCostumeCustomization::OnAttachComplete() {
    // The base class has to run first, since it finds attachedPlayerCostume, which stays null on a
    // model without a PlayerCostume.
    CostumeCustomization::OnAttachComplete();
    if (attachedPlayerCostume) ApplyGhostMaterial(skinnedMesh, attachedPlayerCostume->skinnedMesh);
}
