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
    /// Holds him, and only him, still.
    void SetPaused(bool paused);
    bool isPaused() const { return _isPaused; }

    bool isFrozen() const { return IsIn(State::Frozen); }
    bool isStandingOnSurfboard() const { return IsIn(State::Surf); }
    bool isSurfing() const;

    /// Whether he touched an entity of this class in the last step.
    template <class T>
    bool IsTouching() const {
        return std::ranges::any_of(collidingLevelEntities(),
                                   [](const LevelEntity* entity) { return dynamic_cast<const T*>(entity); });
    }

    /// Ignored during a transition.
    void Jump(float height);
    /// Spends the meter, and enters the given dash unless his hat pin makes it an extended one.
    void Dash(State dash = State::Dash);
    /// Ignored while he dashes. A slow-down makes him stumble.
    void MoveSpeedMultiplier(float moveSpeedMultiplier, float duration, const Curve& curve = {},
                             MoveSpeedModifierMode activationMode = MoveSpeedModifierMode::ReplaceActiveModifier);
    /// What entities call: it does not slow him down while he is invulnerable.
    void MoveSpeedMultiplier(const MoveSpeedModifierConfig& modifier);
    void SetPickupMagnetActive(bool active);

    /// False when a free hit took the blow.
    bool TryKill(CollisionFlag collisionFlags, LevelEntity* levelEntity) override;
    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) override;
    /// Mounts the character, if he may.
    void OnCustomHitPlayer(PlayableCharacter& playableCharacter) { OnHit(playableCharacter); }
    void OnDetach(PlayableCharacter& from, DetachType detachType, bool sendEvent) override;
    void DebugResetHeight() override;

    void RaiseAction(PlayerZabuAction action);

    Ref<PlayerZabuVisuals> visuals;
    Ref<PlayerAttach> playerAttach;
    Ref<PlayerPickupAttractor> _playerPickupAttractor;
    AUTHORED(ZabuRunner, Required(visuals), Required(playerAttach), Required(_playerPickupAttractor))

    Vec3 lastDeathPosition;
    CollisionFlag lastDeathCollisionFlag = CollisionFlag::None;
    Vec3 trackingDistancePosition;  ///< Where the run has got to; it stays behind while a script moves him.
    Timer timeSinceLastPetMount{Timer::FixedTime};

private:
    void OnCreate() override;
    void FixedUpdate() override;

    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& entityCollider) override;
    void OnLevelEntityUpdate(LevelEntity& levelEntity) override;
    void OnLevelEntityExit(LevelEntity& levelEntity) override;
    void OnHit(WorldCollider& worldCollider) override;
    void OnHit(PlayableCharacter& playableCharacter) override;
    void OnFallbackDeath() override;

    void Smash(LevelEntity& levelEntity);
    bool TryFreeHit(CollisionFlag collisionFlags);
    void HitWater(WorldCollider& water);
    void ReportMount(PlayableCharacter& character, const Mount& mount);
    void DieOnLand(CollisionFlag collisionFlags, WorldCollider* worldCollider);
    void ReportDeath(const WorldCollider* worldCollider, const LevelEntity* levelEntity) const;

    void UpdateTrackingDistancePosition();
    void UpdateStumbleAnimation();

    float stumbleBlend = 0;
    std::optional<float> stumbleStartTime;
    bool hasDashUpgradeLvl2 = false;
    bool _isPaused = false;
};
