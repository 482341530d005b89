/*
 * Turns the hero's state into what is seen on him: glow, ink, electric flashes, ice, trail and
 * particles. Initialize sets the starting look, and after that game events and direct calls switch
 * single effects on and off. The glow is one shader value with several writers, namely the dash
 * reminder's loop, the invulnerability tween and the golden banana's steady light, so a writer
 * must be stopped before another takes over. Ink and flashes run as sequences held in fields;
 * stopping one leaves its last look on the model, so a reset goes with it.
 */
#include "characters/hero/PlayerZabuVisuals.h"

#include "characters/hero/PlayerZabu.h"
#include "characters/hero/customization/PlayerCustomization.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/CameraRig.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/animation/Trail.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/effects/FXRef.h"

REGISTER(PlayerZabuVisuals);

namespace {

/// Under water his model swims a unit above his feet.
constexpr float kUnderwaterModelLift = 1;
/// The glow of the dash reminder: each pulse runs at this rate over its curve, and then rests.
constexpr float kDashPulseRate = 2;
constexpr float kDashPulseRest = 3;
/// A glow with an end fades out over it; one without pulses between full and this.
constexpr float kOpenGlowLow = 0.25f;
constexpr float kOpenGlowHalfPeriod = 0.35f;
constexpr float kDashEffectSeconds = 1;
constexpr float kExtendedDashEffectSeconds = 5;
/// The ink never blacks him out entirely.
constexpr float kInkDepth = 0.95f;
constexpr int kElectricFlashes = 4;
constexpr float kElectricFlashSeconds = 0.075f;
/// A softer glow, as of the golden banana, spreads further over him.
constexpr float kFresnelPowerSoft = 1.5f;
constexpr float kFresnelPowerNormal = 3;
constexpr float kIceShiverDegrees = 5;
constexpr int kIceShiverVibrato = 10;
constexpr float kIceShiverSeconds = 0.15f;

ChargedPerk* FirstChargedFreeHit() {
    if (!Game::perks) return nullptr;
    if (auto* perk = Game::perks->TryGetPerk<ChargedPerk>(PerkId::FREE_HIT_100JMP)) return perk;
    return Game::perks->TryGetPerk<ChargedPerk>(PerkId::FREE_HIT_KUDOS);
}

bool IsGoldenBananaActive() {
    return Game::info && Game::info->powerupGoldenBanana.isActive();
}

}  // namespace

void PlayerZabuVisuals::OnCreate() {
    eventRegistration = Tavrin::EventSystem::Register(this);
    StopInkSequence();
    ToggleElectricEffect(false);
    ClearFrozenEffect();
}

void PlayerZabuVisuals::Initialize() {
    ResetVisualsTransform();
    StopElectricSequence();
    StopInkSequence();
    if (IsGoldenBananaActive()) {
        SetDashFresnel(1, true);
        // The reminder's loop writes the glow on each frame of a pulse, so it must not run beside
        // the banana's steady light.
        SetDashEffectActive(false);
        GoldenBananaPowerupEffects(true);
    } else {
        SetDashFresnel(0);
        SetDashEffectActive(player->canDash());
        GoldenBananaPowerupEffects(false);
    }
    if (Game::info && Game::info->isRunActive) {
        RefreshShield();
    } else {
        ShieldHatPinKangarooSuperstar(false);
    }
}

void PlayerZabuVisuals::ResetVisualsTransform() {
    const bool underwater = Game::scene && Game::scene->isUnderwater();
    SetLocalPosition({0, underwater ? kUnderwaterModelLift : 0, 0});
    SetLocalRotation(Quat());
}

void PlayerZabuVisuals::LateUpdate() {
    const Vec3 feet = player->position();
    blobShadowProjector->SetPosition({feet.x, feet.y, 0});
}

void PlayerZabuVisuals::SetDashFresnel(float amount, bool adjustPower) {
    // Both values are written each time, so a plain call after the banana's glow also brings back
    // the normal power.
    skinnedMesh->SetFloat("_FresnelPower", adjustPower ? kFresnelPowerSoft : kFresnelPowerNormal);
    skinnedMesh->SetFloat("_FresnelIntensity", amount);
}

void PlayerZabuVisuals::SetDashEffectActive(bool active) {
    dashReadySequence.Stop();
    if (active) dashReadySequence = StartSequence(DashReadySequence());
}

Sequence PlayerZabuVisuals::DashReadySequence() {
    pDashNotification->Play();
    while (true) {
        // At rate 2 a pulse takes half a second: with frames of 0.02 s it moves on by 0.04 and
        // ends after about 25 steps. With the 3 s rest a cycle lasts about 3.5 s.
        for (float pulse = 0; pulse <= 1; pulse += kDashPulseRate * Time::deltaTime()) {
            SetDashFresnel(dashReminderEffect.Evaluate(pulse));
            co_await NextFrame();
        }
        // The loop can end short of 1, so the curve's last value may not be read and the glow is
        // put out by hand.
        SetDashFresnel(0);
        co_await WaitSeconds(kDashPulseRest);
        // Comes after the rest, so it starts together with the next pulse; the first pulse has
        // pDashNotification instead.
        pDashReminder->Play();
    }
}

void PlayerZabuVisuals::GroundDust(bool enabled) {
    pSeafloorDust->emissionEnabled = enabled;
    if (enabled && !pSeafloorDust->isEmitting()) pSeafloorDust->Play();
}

void PlayerZabuVisuals::GoldenBananaPowerupEffects(bool enabled) {
    pGoldenBananaPower->emissionEnabled = enabled;
    if (enabled && !pGoldenBananaPower->isEmitting()) pGoldenBananaPower->Play();
}

void PlayerZabuVisuals::ShieldHatPinKangarooSuperstar(bool enabled) {
    pShieldHatPinKangarooSuperstar->emissionEnabled = enabled;
    if (enabled) pShieldHatPinKangarooSuperstar->Play();
}

void PlayerZabuVisuals::RefreshShield() {
    const ChargedPerk* shield = FirstChargedFreeHit();
    ShieldHatPinKangarooSuperstar(shield && shield->IsChanged());
}

void PlayerZabuVisuals::SetRainbowTrail(bool enable) {
    if (enable) {
        // Switching the trail off does not clear it, so what an earlier run left is wiped before
        // the new one starts.
        rainbowTrail->Clear();
        rainbowTrail->emitting = true;
        pRainbowTrail->Play();
    } else {
        rainbowTrail->emitting = false;
        pRainbowTrail->Stop();
    }
}

void PlayerZabuVisuals::ClearRainbowTrail() {
    rainbowTrail->emitting = false;
    rainbowTrail->Clear();
    pRainbowTrail->StopAndClear();
}

void PlayerZabuVisuals::TryRainbowTrail() {
    if (Game::perks && Game::perks->TryUsePerk(PerkId::RAINBOW_TRAIL)) SetRainbowTrail(true);
}

void PlayerZabuVisuals::RefreshGoldenBanana() {
    const bool active = IsGoldenBananaActive();
    GoldenBananaPowerupEffects(active);
    if (!active) return;
    SetDashEffectActive(false);
    SetDashFresnel(1, true);
}

void PlayerZabuVisuals::SetFrozen(bool frozen) {
    if (iceCube) {
        iceCube->SetActive(frozen);
        // Stage 0 is chosen on freezing and on thawing alike, so no broken stage carries over into
        // the next freeze.
        ShowIceStage(0);
    }
    if (frozen) {
        if (fxFreeze) fxFreeze->Play();
    } else {
        if (fxUnfreeze) fxUnfreeze->Play();
        if (fxFreeze) fxFreeze->Stop();
    }
}

void PlayerZabuVisuals::BreakFrozen(int tapCount) {
    // Stage 0 is the ice before any tap, so a count of 0 shows stage 1 and a count of 2 shows
    // stage 3. A count past the last stage hides them all.
    ShowIceStage(static_cast<size_t>(tapCount) + 1);
    if (fxFreeze) fxFreeze->Stop();
    if (fxFreezeBreak) fxFreezeBreak->Play();
    if (!iceCube) return;
    // Quick taps can come within the 0.15 s of the last shiver, which must not run on under the
    // new one.
    Tweens::Kill(iceCube.get());
    const auto side = [] { return Random::looks.Value() < 0.5f ? -kIceShiverDegrees : kIceShiverDegrees; };
    Tweens::PunchRotation(iceCube.get(), {0, side(), side()}, kIceShiverSeconds, kIceShiverVibrato, 1);
}

void PlayerZabuVisuals::ShowIceStage(size_t index) {
    for (size_t stage = 0; stage < stages.size(); ++stage) {
        if (stages[stage]) stages[stage]->SetActive(stage == index);
    }
}

// Takes the ice away without the thaw effect that SetFrozen(false) would play, which suits resets
// where he may not have been frozen at all.
void PlayerZabuVisuals::ClearFrozenEffect() {
    if (iceCube) iceCube->SetActive(false);
    for (const Ref<Object>& stage : stages) {
        if (stage) stage->SetLocalPosition({});
    }
    if (fxFreeze) fxFreeze->Stop();
}

void PlayerZabuVisuals::HitSquid(float time) {
    inkSequence.Stop();
    inkSequence = StartSequence(InkSequence(time));
}

Sequence PlayerZabuVisuals::InkSequence(float time) {
    // The curve is read in seconds since the hit, so a shorter time cuts it off rather than
    // squeezing it. A time of 0 still takes one frame, as the test lets 0 through.
    for (float timer = 0; timer <= time;) {
        co_await NextFrame();
        timer += Time::deltaTime();
        SetInk(squidHitEffect.Evaluate(timer) * kInkDepth);
    }
    // This stops the very sequence that is running, so it has to stay the last step.
    StopInkSequence();
}

void PlayerZabuVisuals::SetInk(float amount) {
    skinnedMesh->SetFloat("_BaseColorBlend", amount);
    // What he wears is inked with him.
    if (playerCostumes) playerCostumes->OilMask(amount);
    if (playerHeads) playerHeads->OilMask(amount);
}

void PlayerZabuVisuals::StopInkSequence() {
    inkSequence.Stop();
    SetInk(0);
}

void PlayerZabuVisuals::HitEel() {
    // A hit during a flash leaves him electric until the new sequence's first round ends, 0.15 s
    // later.
    electricSequence.Stop();
    electricSequence = StartSequence(ElectricSequence());
}

Sequence PlayerZabuVisuals::ElectricSequence() {
    // Each round is a wait of 0.075 s and then 0.075 s of the electric look, so four take 0.6 s. A
    // round ends on the normal look, so a sequence that runs out needs no cleanup.
    for (int flash = 0; flash < kElectricFlashes; ++flash) {
        co_await WaitSeconds(kElectricFlashSeconds);
        ToggleElectricEffect(true);
        co_await WaitSeconds(kElectricFlashSeconds);
        ToggleElectricEffect(false);
    }
}

void PlayerZabuVisuals::ToggleElectricEffect(bool enabled) {
    skinnedMesh->SetEnabled(!enabled);
    electric->SetActive(enabled);
    if (playerCostumes) playerCostumes->ToggleVisibilty(!enabled);
}

void PlayerZabuVisuals::StopElectricSequence() {
    // Cut off during a flash, his mesh would stay hidden; the toggle brings it back.
    electricSequence.Stop();
    ToggleElectricEffect(false);
}

void PlayerZabuVisuals::OnGameInfoReset(const GameInfoResetToDefaultEvent&) {
    SetDashEffectActive(false);
    ClearRainbowTrail();
    ClearFrozenEffect();
}

void PlayerZabuVisuals::OnLevelIntroFinish(const LevelIntroFinishEvent&) {
    const ChargedPerk* kudosShield =
        Game::perks ? Game::perks->TryGetPerk<ChargedPerk>(PerkId::FREE_HIT_KUDOS) : nullptr;
    ShieldHatPinKangarooSuperstar(kudosShield && kudosShield->IsChanged());
    TryRainbowTrail();
}

void PlayerZabuVisuals::OnAction(const PlayerZabuActionEvent& event) {
    if (event.player != player.get()) return;
    switch (event.action) {
        case PlayerZabuAction::LandRoll:
            if (fxHighFallLandRoll) fxHighFallLandRoll->Play();
            break;
        case PlayerZabuAction::Dash: SetDashEffectActive(false); break;
        case PlayerZabuAction::Hit: pOnHit->Play(); break;
        case PlayerZabuAction::Died:
            SetRainbowTrail(false);
            ShieldHatPinKangarooSuperstar(false);
            break;
        default: break;
    }
}

void PlayerZabuVisuals::OnStateChange(const PlayerZabuStateChangeEvent& event) {
    if (event.player != player.get()) return;
    const bool enter = event.isStateEnter();
    const ZabuState state = event.state;
    if (pOnDash && (state == ZabuState::Dash || state == ZabuState::ExtendedDash)) {
        if (enter) {
            // Both dashes share this emitter, so its length is set before Play. On a change from
            // one to the other the exit has to arrive before the entry, or StopAndClear would wipe
            // the new burst. The fast bubbles below, shared by three states, need the same order.
            pOnDash->duration = state == ZabuState::Dash ? kDashEffectSeconds : kExtendedDashEffectSeconds;
            pOnDash->Play();
            if (dashImpulseSource) dashImpulseSource->Fire();
        } else {
            pOnDash->StopAndClear();
        }
    }
    const auto follow = [enter](ParticleEmitter* emitter) {
        if (!emitter) return;
        if (enter) {
            emitter->Play();
        } else {
            emitter->Stop();
        }
    };
    if (state == ZabuState::Swim) follow(pBubbles);
    if (state == ZabuState::SwimBoost || state == ZabuState::SwimDown || state == ZabuState::SwimDash) {
        follow(pBubblesFast);
    }
}

void PlayerZabuVisuals::OnInvulnerabilityChange(const PlayerInvulnerabilityChangeEvent& event) {
    // The old tween would go on writing the glow over whatever is chosen below, and the endless
    // one does not finish by itself.
    dashTween.Kill();
    if (IsGoldenBananaActive() || !event.player) return;
    const bool transitioning = event.player->isTransitioning();
    if (!transitioning && event.isInvulnerable) {
        dashFresnel = 1;
        SetDashFresnel(dashFresnel);
        const auto show = [this] { SetDashFresnel(dashFresnel); };
        if (event.duration > 0) {
            // Fades evenly from full: with a duration of 2 the glow is at 0.5 after 1 s.
            dashTween = Tweens::Value(this, dashFresnel, 0.0f, event.duration).WithEase(Ease::Linear).OnUpdate(show);
        } else {
            // Without a duration the glow swings from 1 to 0.25 and back every 0.7 s until the
            // next event kills the tween.
            dashTween = Tweens::Value(this, dashFresnel, kOpenGlowLow, kOpenGlowHalfPeriod)
                            .WithEase(Ease::Linear)
                            .WithLoops(-1, TweenLoop::Yoyo)
                            .OnUpdate(show);
        }
    } else if (transitioning || (event.player == player.get() && !event.isInvulnerable)) {
        // Also reached during a transition while he is invulnerable, so the glow is dark then.
        SetDashFresnel(0);
    }
}
