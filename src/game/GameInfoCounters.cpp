/*
 * Keeps the running tallies of a run, such as distance, bananas, dash meter, kudos and water
 * bounces. Distances are summed in real units and turned into displayed ones when read, while the
 * Add methods pass progress on to objectives, perks and events as they count. Timed effects that
 * are picked up again lengthen their duration and leave the timer running. The power bar upgrades
 * depend on a full dash meter, so it matters whether a caller asks for them before or after
 * changing it.
 */
#include "characters/hero/PlayerZabu.h"
#include "characters/hero/PlayerZabuVisuals.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "foundation/ListExtensions.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/audio/AudioHelper.h"
#include "metagame/events/EventMissionsManager.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIHud.h"

namespace {

// The cast drops the fraction: with a modifier of 0.5, a real 9.9 gives 4.95 and shows as 4.
int64_t ToDisplayedDistance(double realDistance) {
    return static_cast<int64_t>(realDistance * Game::config->displayedDistanceTraveledModifier);
}

}  // namespace

void GameInfo::AddDistanceTraveled(float realDistance) {
    distanceTraveledRealCurrentLevel += realDistance;
    distanceTraveledRealTotal += realDistance;
    // Other scenes add to the run's total but to no level, and the check keeps their ids from
    // being used as an index.
    if (const SceneId world = Game::scene->currentSceneId; IsWorld(world)) {
        distanceTraveledRealTotalPerLevel[static_cast<int>(world)] += realDistance;
    }
    const Curve& speedCurve = Game::config->GetGlobalSpeedIncrease(Game::activeGameMode);
    // Speed follows the whole run's distance, not the level's, so entering a new level does not by
    // itself slow the hero.
    speedFromDistance = speedCurve.Evaluate(static_cast<float>(distanceTraveledRealTotal));

    const int64_t distance = distanceTraveledTotal();
    if (distance > distancePrevReportedProgress) {
        // Goes up by one, not straight to the distance, to match the single unit of progress sent.
        // Going from 10 to 13 in one step therefore takes three calls to report.
        ++distancePrevReportedProgress;
        Game::objectives->Progress(ObjectiveEvent::Distance);
    }
    if (distance > distanceRecordToBeat && !Game::eventMissions->isEventMissionActive()) {
        isNewDistanceRecord = true;
        // Replaced before the event goes out, so its handlers already find the record marked as
        // beaten.
        distanceRecordToBeat = kNoRecordToBeat;
        Game::objectives->Progress(ObjectiveEvent::Distance_Record);
        PlayerBeatDistanceRecordEvent{}.CallEvent();
    }
}

int64_t GameInfo::distanceTraveledTotal() const {
    return ToDisplayedDistance(distanceTraveledRealTotal);
}

int64_t GameInfo::distanceTraveledCurrentLevel() const {
    return ToDisplayedDistance(distanceTraveledRealCurrentLevel);
}

int64_t GameInfo::distanceTraveledRecord() const {
    return ToDisplayedDistance(Game::save->data.longestDistanceTraveledReal);
}

int64_t GameInfo::GetTotalDistanceForLevel(SceneId sceneId) const {
    return IsWorld(sceneId) ? ToDisplayedDistance(distanceTraveledRealTotalPerLevel[static_cast<int>(sceneId)]) : 0;
}

Vec3 GameInfo::GetPositionForDistance(int64_t distance) const {
    return GetPositionForRealDistance(distance / Game::config->displayedDistanceTraveledModifier);
}

// Measures how far the wanted distance lies ahead of the total so far, from the tracked position.
// With a total of 480 and a tracked x of 100, distance 500 is at x 120; one already passed lies
// behind.
Vec3 GameInfo::GetPositionForRealDistance(double distanceReal) const {
    if (!Game::player) return {};
    return {Game::player->trackingDistancePosition.x + static_cast<float>(distanceReal - distanceTraveledRealTotal), 0,
            0};
}

void GameInfo::AddBananaPickups(int amount, bool addToDashMeter, bool isRidingPet) {
    bananasCollected += amount;
    // The cast keeps the fraction: 15 bananas with a fill amount of 60 add 0.25.
    if (addToDashMeter) AddDash(static_cast<float>(amount) / Game::config->dashMeterFillBananaAmount);
    if (isRidingPet) bananasCollectedDuringPetRide += amount;
    Game::objectives->Progress(ObjectiveEvent::Pickup_Banana, amount);
    if (amount > 1) Game::objectives->Progress(ObjectiveEvent::Pickup_BananaFromRainbowOrMulti, amount);
}

// The new multiplier takes over at once, even a lower one, but the time left is not cut. With 4
// seconds remaining, 10 new ones add 6 to the duration and 3 new ones add nothing.
void GameInfo::TemporaryPickupMultiplier::Activate(int newMultiplier, float seconds) {
    multiplier = newMultiplier;
    if (isActive()) {
        duration += std::max(0.0f, seconds - remaining());
    } else {
        duration = seconds;
        timer.Reset();
    }
}

void GameInfo::AddDash(float amount) {
    constexpr float kTolerance = 0.0001f;  // Sixty sixtieths may round to a hair below 1.
    // Taken before the change, so that the event and sound mark the moment of filling and pickups
    // on a full meter do not repeat them.
    const bool wasFull = canDash();
    dashMeter = Clamp01(dashMeter + amount + kTolerance);
    if (!canDash()) return;

    isDashMeterFilledAtleaseOnce = true;
    if (wasFull) return;
    PlayerDashMeterFilledEvent{}.CallEvent();
    if (Game::audio) Game::audio->Play_2D("UI_Dash_Meter_Full");
}

void GameInfo::ConsumeDash() {
    // While the golden banana runs, a dash costs nothing and does not count as used in this level.
    if (powerupGoldenBanana.isActive()) return;
    dashMeter = 0;
    isDashUsedInCurrentLevel = true;
}

void GameInfo::AddKudosStarsCollected(int amount) {
    kudosCollected += amount;
    if (auto* shield = Game::perks->TryGetPerk<ChargedPerk>(PerkId::FREE_HIT_KUDOS)) ChargeKudosShield(*shield, amount);
}

void GameInfo::ChargeKudosShield(ChargedPerk& shield, int amount) {
    shield.AddCharge(amount);
    if (shield.IsChanged() && Game::player) Game::player->visuals->ShieldHatPinKangarooSuperstar(true);
}

int GameInfo::amountOfZABULettersCollected() const {
    return EnumExtensions::GetSetBitCount(ZABULettersCollected);
}

// A distance of 1200 at level 3 with 4 kudos and 2 letters scores 3600 + 200 + 200 = 4000.
int64_t GameInfo::championScore() const {
    constexpr int kPointsPerKudos = 50, kPointsPerLetter = 100;
    return distanceTraveledTotal() * zabuLevel + kudosCollected * kPointsPerKudos +
           amountOfZABULettersCollected() * kPointsPerLetter;
}

void GameInfo::SetActivePickupMagnet(bool active, float duration) {
    // Stretched before the comparison below, so the upgrade also counts when a running magnet is
    // extended.
    if (active && CanUseUpgradePowerBar("Upgrade_PowerBar_3")) duration *= GameConfig::PowerBarUpgrade3Multiplier;
    if (active && pickupMagnetActive) {
        durationPickupMagnet += std::max(0.0f, duration - timePickupMagnetRemaining());
    } else {
        pickupMagnetActive = active;
        durationPickupMagnet = duration;
        timePickupMagnet.Reset();
    }
    if (!UI::hud) return;
    active ? UI::hud->AddInGameLayoutStyle(HudLayoutFlag::PowerupPickupMagnet)
           : UI::hud->RemoveInGameLayoutStyle(HudLayoutFlag::PowerupPickupMagnet);
}

// True just in the call that finds the time over. It clears the flag but leaves the HUD style,
// which SetActivePickupMagnet(false) takes away.
bool GameInfo::UpdatePickupMagnetTimeout() {
    if (!pickupMagnetActive || timePickupMagnet < durationPickupMagnet) return false;
    pickupMagnetActive = false;
    return true;
}

void GameInfo::SetupPowerupWaterBounce(int useAmountPerScene) {
    powerupWaterBounceActive = useAmountPerScene > 0;
    powerupWaterBounces.fill(useAmountPerScene);
    // Must follow the fill, which has just given these two worlds bounces as well.
    for (const SceneId withoutSurface : {SceneId::Level_Underwater, SceneId::Level_Treetops}) {
        powerupWaterBounces[static_cast<int>(withoutSurface)] = 0;
    }
}

bool GameInfo::TryConsumeWaterBounce(SceneId sceneId) {
    if (Game::perks && Game::perks->TryUsePerk(PerkId::FREE_WATERBOUNCE)) return true;
    if (!IsWorld(sceneId) || powerupWaterBounces[static_cast<int>(sceneId)] <= 0) return false;

    --powerupWaterBounces[static_cast<int>(sceneId)];
    // Stays true while another world has bounces left, even if this one has run out.
    powerupWaterBounceActive = std::ranges::max(powerupWaterBounces) > 0;
    if (Game::objectives) Game::objectives->Progress(ObjectiveEvent::Jump_WaterBounce);
    return true;
}

bool GameInfo::CanUseUpgradePowerBar(std::string_view gameDataId) {
    if (!canDash()) return false;
    if (gameDataId == "Upgrade_PowerBar_2") {
        if (levels.GetUsedPowerBarLvl2(Game::scene->currentSceneId) > 0) return false;
    } else if (gameDataId == "Upgrade_PowerBar_4") {
        // Asking uses it up: the count rises with each question on a full meter, whether or not
        // the upgrade is owned.
        if (++usedUpgradePowerBarFreeHit > 1) return false;
    } else if (gameDataId != "Upgrade_PowerBar_1" && gameDataId != "Upgrade_PowerBar_3") {
        Log::Error("invalid power bar upgrade id ({0})", gameDataId);
        return false;
    }
    return Game::save->HasDataById(gameDataId);
}

float GameInfo::petRideDuration() const {
    const GameConfig& config = *Game::config;
    float length =
        config.petRideDurationMinMaxInSeconds.x + config.petRideIncreasePerPickupInSeconds * petRideTimeIncreaseCount;
    // The extra goes in before the cap. With limits of 5 and 12, three pickups of 2 and a perk of
    // 3 make 14, cut to 12.
    if (const Perk* perk = Game::perks ? Game::perks->TryUsePerk(PerkId::PET_RIDE_EXTEND) : nullptr) {
        length += perk->length;
    }
    return std::min(length, config.petRideDurationMinMaxInSeconds.y);
}
