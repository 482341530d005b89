#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/Timer.h"
#include "foundation/events/CharacterEvents.h"
#include "foundation/events/GameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/GoldenBananaPowerup.h"
#include "game/Manager.h"

class ChargedPerk;

/// The current run: how far it has gone, what it has collected and which power-ups it holds.
/// "Real" distances are world units; all others are the metres that the player is shown.
class GameInfo : public Manager {
public:
    /// What has happened in each world during this run. An id that is no world is ignored, and reads as untouched.
    class LevelInfo {
    public:
        void Reset() { infos = {}; }

        void SetVisitedLevel(SceneId sceneId);
        /// How many different worlds.
        int GetVisitedLevelCount() const;
        int GetLevelChangeTotal() const;

        bool HasCollectedZabuLetter(SceneId sceneId) const;
        void SetCollectedZABULetter(SceneId sceneId, bool collected);

        int GetUsedPowerBarLvl2(SceneId sceneId) const;
        void SetUsedPowerBarLvl2(SceneId sceneId);

    private:
        struct Info {
            int visited = 0;
            bool collectedZABULetter = false;
            int usedPowerBarLvl2 = 0;
        };

        std::array<Info, kWorldCount> infos;
    };

    /// Multiplies bananas for a while.
    class TemporaryPickupMultiplier {
    public:
        bool isActive() const { return duration > 0 && timer <= duration; }
        /// Seconds; negative once it is over.
        float remaining() const { return duration - timer; }
        /// Leaves at least `seconds` on the clock.
        void Activate(int newMultiplier, float seconds);
        void Reset() { duration = 0; }

        int multiplier = -1;

    private:
        float duration = 0;
        Timer timer{Timer::FixedTime};
    };

    static constexpr int lifeReviveCost = 1;  ///< Hearts.

    void Initialize() override;
    void ResetToDefault();
    /// Ends the run and banks its bananas and records.
    void RunCompleted();

    /// Reports at most one metre of progress; a longer leap is caught up by the calls that follow.
    void AddDistanceTraveled(float realDistance);
    int64_t distanceTraveledTotal() const;
    int64_t distanceTraveledCurrentLevel() const;
    int64_t distanceTraveledRecord() const;
    int64_t GetTotalDistanceForLevel(SceneId sceneId) const;
    /// Where along the track the run will reach a displayed distance.
    Vec3 GetPositionForDistance(int64_t distance) const;
    Vec3 GetPositionForRealDistance(double distanceReal) const;
    /// The factor on every runner's speed.
    float globalSpeedModifier() const { return globalSpeedModifierOverride.value_or(speedFromDistance); }

    /// The caller has already applied the multipliers.
    void AddBananaPickups(int amount, bool addToDashMeter, bool isRidingPet);
    /// Leaves out the temporary multiplier.
    int bananaMultiplierTotal() const { return bananaMultiplierGlobal * bananaMultiplierPetRide; }

    void AddDash(float amount);
    bool canDash() const { return dashMeter >= 1; }
    void ConsumeDash();

    void AddKudosStarsCollected(int amount);
    void SetZABULetterCollected(ZABULetter letter) { ZABULettersCollected |= letter; }
    bool hasCollectedAllZabuLetters() const { return HasAll(ZABULettersCollected, ZABULetter::All); }
    int amountOfZABULettersCollected() const;
    int64_t championScore() const;

    /// A magnet that is already on is left with at least `duration` seconds.
    void SetActivePickupMagnet(bool active, float duration);
    /// True once, at the moment when the magnet runs out.
    bool UpdatePickupMagnetTimeout();
    float timePickupMagnetRemaining() const { return durationPickupMagnet - timePickupMagnet; }

    void SetupPowerupWaterBounce(int useAmountPerScene);
    bool TryConsumeWaterBounce(SceneId sceneId);

    /// Asking about the fourth upgrade uses up the run's free hit, so never poll it.
    bool CanUseUpgradePowerBar(std::string_view gameDataId);
    /// Seconds.
    float petRideDuration() const;

    /// After the first revive, asking uses up a perk, so never poll it.
    bool canRevive();
    bool canPayForRevive() const;
    /// The player has accepted the offer.
    void ConsumeRevive(bool free);

    /// The sum of the progress that was reported for this event since the last reset.
    int GetObjectiveEventsThisRun(ObjectiveEvent objectiveEvent) const;

    bool isRunStart = false;  ///< A screen has asked for a run; the intro waits for it.
    bool isRunActive = false;
    LevelIntroType levelIntroType = LevelIntroType::GameIntro;  ///< How the next scene starts.
    LevelInfo levels;
    int zabuLevel = 0;
    int lifeReviveCount = 0;
    int petRideTimeIncreaseCount = 0;

    double distanceTraveledRealCurrentLevel = 0;
    double distanceTraveledRealTotal = 0;
    bool isNewDistanceRecord = false;
    std::optional<float> globalSpeedModifierOverride;

    int bananasCollected = 0;
    int bananasCollectedDuringPetRide = 0;
    int bananaTotalStartRun = 0;  ///< The lifetime count when the run started.
    int bananaMultiplierGlobal = 1;
    int bananaMultiplierPetRide = 1;
    TemporaryPickupMultiplier bananaMultiplierTemporary;
    int kudosCollected = 0;
    ZABULetter ZABULettersCollected = ZABULetter::None;

    float dashMeter = 0;  ///< 0 to 1.
    bool isDashMeterFilledAtleaseOnce = false;
    bool isDashUsedInCurrentLevel = false;

    bool pickupMagnetActive = false;
    bool powerupWaterBounceActive = false;
    GoldenBananaPowerup powerupGoldenBanana;

private:
    struct Tally {
        ObjectiveEvent objectiveEvent;
        int amount;
    };

    void FixedUpdate() override;

    void RunStart(const PlayerStartRunEvent&);
    void OnLevelChange(const SceneActivatedEvent&);
    void OnSceneLoadCompleted(const SceneLoadCompletedEvent&);
    void OnPlayerAction(const PlayerZabuActionEvent& event);
    void OnObjectiveProgress(const ObjectiveProgressEvent& event);
    HANDLES(Manager, RunStart, OnLevelChange, OnSceneLoadCompleted, OnPlayerAction, OnObjectiveProgress)

    void SpendStartingPowerups();
    static void ChargeKudosShield(ChargedPerk& shield, int amount);
    void BankBananas();
    void ReportReachedDistances() const;
    void BankChampionScore();
    void BankDistance();

    static constexpr int64_t kNoRecordToBeat = INT64_MAX;

    Timer runDuration{Timer::FixedTime};
    float speedFromDistance = 1;
    std::array<double, kWorldCount> distanceTraveledRealTotalPerLevel{};
    int64_t distanceRecordToBeat = kNoRecordToBeat;
    int64_t distancePrevReportedProgress = 0;
    Timer timePickupMagnet{Timer::FixedTime};
    float durationPickupMagnet = 0;
    std::array<int, kWorldCount> powerupWaterBounces{};
    int usedUpgradePowerBarFreeHit = 0;
    std::vector<Tally> objectiveEventsThisRun;
};
