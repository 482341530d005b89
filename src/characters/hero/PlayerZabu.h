#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "characters/hero/ZabuRunner.h"

class PlayerAttach;
class PlayerPickupAttractor;
class PlayerZabuVisuals;

/// The hero, whom the player steers. What he does is in his states; each world's scene has one of him.
class PlayerZabu : public ZabuRunner {
public:
    void Initialize() override;
    const GameInput& inputFlags() const override;

    bool isFrozen() const { return IsIn(State::Frozen); }
    bool isStandingOnSurfboard() const { return IsIn(State::Surf); }
    bool isSurfing() const;
    /// The Beach's wind is blowing on him.
    bool isInsideBeachWind() const;

    /// Whether he touched an entity of this class in the last step.
    template <class T>
    bool IsTouching() const {
        return std::ranges::any_of(collidingLevelEntities(),
                                   [](const LevelEntity* entity) { return dynamic_cast<const T*>(entity); });
    }

    /// His hat pins may pay for a jump.
    void Jump(float height) override;
    /// Spends the meter, and enters the given dash unless his hat pin makes it an extended one.
    void Dash(State dash = State::Dash) override;
    /// The best that the player owns.
    std::string_view glideUpgrade() const override;
    void SetPickupMagnetActive(bool active);

    /// False when a free hit took the blow.
    bool TryKill(CollisionFlag collisionFlags, LevelEntity* levelEntity) override;
    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) override;
    /// Mounts the character, if he may.
    void OnCustomHitPlayer(PlayableCharacter& playableCharacter) { OnHit(playableCharacter); }
    void OnDetach(PlayableCharacter& from, DetachType detachType, bool sendEvent) override;
    void DebugResetHeight() override;

    void RaiseAction(PlayerZabuAction action) override;

    Ref<PlayerZabuVisuals> visuals;
    Ref<PlayerAttach> playerAttach;
    Ref<PlayerPickupAttractor> _playerPickupAttractor;
    AUTHORED(ZabuRunner, Required(visuals), Required(playerAttach), Required(_playerPickupAttractor))

    Vec3 trackingDistancePosition;  ///< Where the run has got to; it stays behind while a script moves him.
    Timer timeSinceLastPetMount{Timer::FixedTime};

private:
    void OnCreate() override;
    void FixedUpdate() override;

    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& entityCollider) override;
    void OnHit(WorldCollider& worldCollider) override;
    void OnHit(PlayableCharacter& playableCharacter) override;
    void OnFallbackDeath() override;

    void Smash(LevelEntity& levelEntity);
    bool TryFreeHit(CollisionFlag collisionFlags);
    void HitWater(WorldCollider& water);
    void ReportMount(PlayableCharacter& character, const Mount& mount);
    bool TryIgnoreSlowdown() override;
    void ReportDeath(const WorldCollider* worldCollider, const LevelEntity* levelEntity) const;

    void UpdateTrackingDistancePosition();

    bool hasDashUpgradeLvl2 = false;
};
