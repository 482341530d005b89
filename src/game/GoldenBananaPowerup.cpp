/*
 * Runs the golden banana from pickup to end. Activate works out the duration from the upgrades,
 * fills the dash meter and speeds the hero up; Refresh then renews his invulnerability until the
 * timer runs out and Deactivate undoes the effects. The looping sound's handle is kept throughout,
 * so that a restart or an end can stop it.
 */
#include "game/GoldenBananaPowerup.h"

#include "characters/hero/PlayerZabu.h"
#include "data/GameDataUtil.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/audio/AudioHelper.h"

namespace {

/// Seconds for which the hero stays invulnerable once it is over.
constexpr float kGoldenBananaGrace = 1.5f;
constexpr float kGoldenBananaFade = 0.25f;

}  // namespace

void GoldenBananaPowerup::Activate() {
    constexpr float kDuration = 7, kDurationLvl3 = 10;
    GameInfo& info = *Game::info;
    const std::string& upgrade = GameDataUtil::HighestGoldenBananaUpgrade();
    const bool isLvl3 = upgrade == "Upgrade_GoldenBanana_3";
    _hasUpgradeLvl2 = isLvl3 || upgrade == "Upgrade_GoldenBanana_2";
    _duration = isLvl3 ? kDurationLvl3 : kDuration;
    if (isLvl3) info.bananaMultiplierTemporary.Activate(2, kDurationLvl3);
    // Must be asked before AddDash fills the meter, since the upgrade needs a full one; asked
    // later, a hero who came with an empty meter would get it too. The banana multiplier above
    // keeps its plain 10 seconds.
    if (info.CanUseUpgradePowerBar("Upgrade_PowerBar_3")) _duration *= GameConfig::PowerBarUpgrade3Multiplier;

    _isActive = true;
    _timer.Reset();
    info.AddDash(1);
    info.globalSpeedModifierOverride = MOVESPEED_MULTIPLIER;
    if (PlayerZabu* hero = Game::player) {
        hero->controller().SetVelocityForward(hero->baseMoveSpeed() * MOVESPEED_MULTIPLIER);
    }
    // Protects him now instead of at the next step; the timer was just reset, so this cannot end
    // the powerup.
    Refresh();
    GoldenBananaPowerupEvent{.active = true}.CallEvent();

    soundLoop.Stop();
    if (!Game::audio) return;  // a world shown on its own has no sound
    soundLoop = Game::audio->Play_2D("Pickup_GoldenBanana_Loop");
    Game::audio->SetMusicDuringPowerupVolumeLinear(0, kGoldenBananaFade, 0);
}

void GoldenBananaPowerup::Refresh() {
    if (!_isActive) return;
    if (Game::player) Game::player->SetInvulnerable(true, kGoldenBananaGrace, false);
    if (_timer > _duration) Deactivate();
}

void GoldenBananaPowerup::Deactivate() {
    _isActive = false;
    if (Game::player) Game::player->SetInvulnerable(true, kGoldenBananaGrace, true);
    Game::info->globalSpeedModifierOverride.reset();
    GoldenBananaPowerupEvent{.active = false}.CallEvent();

    // Leaves an empty handle behind, so nothing later acts on the fading loop.
    std::exchange(soundLoop, {}).Stop(kGoldenBananaFade);
    if (!Game::audio) return;
    Game::audio->Play_2D("Pickup_GoldenBanana_End");
    Game::audio->SetMusicDuringPowerupVolumeLinear(1, 1, kGoldenBananaFade);
}

void GoldenBananaPowerup::Reset() {
    _isActive = false;
    std::exchange(soundLoop, {}).Stop(kGoldenBananaFade);
    if (Game::audio) Game::audio->SetMusicDuringPowerupVolumeLinear(1, 0, 0);
}
