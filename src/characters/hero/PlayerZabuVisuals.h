/*
 * Declares the component that turns the hero's run into particles, trails, glow, ink and ice.
 * Input arrives in two ways: game events reach the private On... handlers, and other code calls
 * the public methods, such as SetFrozen or HitSquid, directly. Effects that last are declared as
 * sequences, with handles to them kept here. Subscriptions are held in eventRegistration and end
 * when the component is destroyed.
 */
#pragma once

#include "engine/animation/Tween.h"
#include "engine/core/Component.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/LevelEvents.h"
#include "foundation/events/RunEvents.h"

// These types are named here just as targets of Ref, so the header does without their definitions.
class CameraShake;
class FXRef;
class ParticleEmitter;
class PlayerCostumeCustomization;
class PlayerHeadCustomization;
class Renderer;
class Trail;

/// Shows what happens to the hero, from the object that carries his model. It never changes the run.
class PlayerZabuVisuals : public Component {
public:
    void Initialize();
    void ResetVisualsTransform();

    void SetFrozen(bool frozen);
    /// Shows the crack that this many earlier taps, and this one, have made.
    void BreakFrozen(int tapCount);
    void GroundDust(bool enabled);
    void ShieldHatPinKangarooSuperstar(bool enabled);
    /// Shows the shield if the first worn of the two charged free-hit pins is charged.
    void RefreshShield();
    /// Inks him for this many seconds.
    void HitSquid(float time);
    void HitEel();

private:
    void OnCreate() override;
    // The handlers are members of this object, so they must not be left registered once it is
    // gone.
    void OnDestroy() override { eventRegistration.Unregister(); }
    void LateUpdate() override;

    void OnGameInfoReset(const GameInfoResetToDefaultEvent&);
    void OnLevelIntroFinish(const LevelIntroFinishEvent&);
    // Revival asks for the trail through TryRainbowTrail, while a teleport turns it off outright.
    void OnRevived(const PlayerRevivedEvent&) { TryRainbowTrail(); }
    void OnTeleportStart(const TeleportStartEvent&) { SetRainbowTrail(false); }
    void OnDashMeterFilled(const PlayerDashMeterFilledEvent&) { SetDashEffectActive(true); }
    void OnGoldenBanana(const GoldenBananaPowerupEvent&) { RefreshGoldenBanana(); }
    void OnAction(const PlayerZabuActionEvent& event);
    void OnStateChange(const PlayerZabuStateChangeEvent& event);
    void OnInvulnerabilityChange(const PlayerInvulnerabilityChangeEvent& event);
    // Names all nine handlers declared above; a new one belongs in this list as well.
    HANDLES(Component, OnGameInfoReset, OnLevelIntroFinish, OnRevived, OnTeleportStart, OnDashMeterFilled,
            OnGoldenBanana, OnAction, OnStateChange, OnInvulnerabilityChange)

    void SetDashFresnel(float amount, bool adjustPower = false);
    void SetDashEffectActive(bool active);
    void RefreshGoldenBanana();
    void TryRainbowTrail();
    void SetRainbowTrail(bool enable);
    void ClearRainbowTrail();
    void GoldenBananaPowerupEffects(bool enabled);
    // The index is a position in stages, so the order of that list decides which crack is seen.
    void ShowIceStage(size_t index);
    void ClearFrozenEffect();
    void SetInk(float amount);
    void StopInkSequence();
    void ToggleElectricEffect(bool enabled);
    void StopElectricSequence();

    Sequence DashReadySequence();
    Sequence InkSequence(float time);
    Sequence ElectricSequence();

    Ref<PlayerZabu> player;
    Ref<Renderer> skinnedMesh;
    Ref<PlayerCostumeCustomization> playerCostumes;
    Ref<PlayerHeadCustomization> playerHeads;
    // The two curves have different time axes. Half a second into a two-second effect, this one is
    // read at 0.5 and the reminder's at 0.25.
    Curve squidHitEffect;      ///< Ink, over seconds.
    Curve dashReminderEffect;  ///< Glow, over 0..1 of a pulse.
    Ref<ParticleEmitter> pBubbles, pBubblesFast, pOnDash;
    Ref<ParticleEmitter> pDashNotification, pDashReminder, pOnHit, pSeafloorDust, pRainbowTrail, pGoldenBananaPower;
    Ref<ParticleEmitter> pShieldHatPinKangarooSuperstar;
    Ref<CameraShake> dashImpulseSource;
    Ref<FXRef> fxHighFallLandRoll, fxFreeze, fxUnfreeze, fxFreezeBreak;
    Ref<Trail> rainbowTrail;
    Ref<Object> electric, iceCube, blobShadowProjector;
    std::vector<Ref<Object>> stages;  ///< The ice: whole, then ever more cracked.
    // Entries without Required, such as playerCostumes, pBubbles and iceCube, can be left unset,
    // so code that uses them has to allow for null, and for an empty stages.
    AUTHORED(Component, Required(player), Required(skinnedMesh), playerCostumes, playerHeads, squidHitEffect,
             dashReminderEffect, pBubbles, pBubblesFast, pOnDash, Required(pDashNotification), Required(pDashReminder),
             Required(pOnHit), Required(pSeafloorDust), Required(pRainbowTrail), Required(pGoldenBananaPower),
             Required(pShieldHatPinKangarooSuperstar), dashImpulseSource, fxHighFallLandRoll, fxFreeze, fxUnfreeze,
             fxFreezeBreak, Required(rainbowTrail), Required(electric), iceCube, Required(blobShadowProjector), stages)

    Tavrin::BulkEventRegistration eventRegistration;
    SequenceHandle dashReadySequence, inkSequence, electricSequence;
    TweenHandle dashTween;
    float dashFresnel = 1;  ///< What the glow's tween drives.
};
