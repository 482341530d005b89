#pragma once

#include "characters/entities/LevelEntity.h"
#include "engine/content/Content.h"
#include "engine/physics/RigidBody.h"

class FXRef;
class MoveSpeedModifierConfig;

/// A crate, barrel or block that rests on the ground or on another, breaks when a character who is not invulnerable
/// runs into it, pays its bananas and slows the hero. When the one below it goes, it hops.
class ObstaclePhysics : public LevelEntity, public ContactListener {
public:
    void OnReset() override;
    bool givesWay() const override { return true; }
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnLevelEntityEnter(LevelEntity& other) override;
    void OnContactStart(Object& other) override;
    void OnContactEnd(Object& other) override;

    void LostObstacleBelow();
    void ToggleDisableOnPlayerHit(bool active);
    bool lostObstacleBelow() const { return _lostObstacleBelow; }
    int value() const { return _value; }
    void SetValue(int value) { _value = value; }
    Collider* collider() const { return _collider; }
    RigidBody* rBody() const { return _rBody; }
    ObstaclePhysics* obstacleBelow() const { return _obstacleBelow; }

protected:
    void OnCreate() override;
    void Update() override;

    Ref<Object> _visuals;

private:
    static ObstaclePhysics* ObstacleOf(Object& object);

    int _value = 0;
    Asset<MoveSpeedModifierConfig> _config;
    Ref<FXRef> _fxDestroy;
    std::vector<Ref<Object>> _disableOnPlayerHit;
    AUTHORED_AS(LevelEntity, "value, _config, _fxDestroy, _visuals, _disableOnPlayerHit", _value, _config,
                Required(_fxDestroy), _visuals, _disableOnPlayerHit)

    Ref<ObstaclePhysics> _obstacleBelow;
    bool _lostObstacleBelow = false;
    Ref<Collider> _collider;
    Ref<RigidBody> _rBody;
};

class ObstaclePhysics_BananaCrate : public ObstaclePhysics {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    AUTHORED(ObstaclePhysics)
};

class ObstaclePhysics_Barrel : public ObstaclePhysics {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    AUTHORED(ObstaclePhysics)
};

/// A block of the boar ride, which may lie at any of four turns and either way round.
class ObstaclePhysics_Boar : public ObstaclePhysics {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    void SetRandomStartRotation(bool random);
    bool HasRandomStartRotation() const { return randomStartRotation; }
    void RandomRotation();

private:
    bool randomStartRotation = false;
    AUTHORED(ObstaclePhysics, randomStartRotation)
    CALLABLE(ObstaclePhysics, SetRandomStartRotation)
};

class ObstaclePhysics_Crate : public ObstaclePhysics {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;
    AUTHORED(ObstaclePhysics)
};

class ObstaclePhysics_Kangaroo : public ObstaclePhysics {
public:
    void OnReset() override;

private:
    bool randomStartRotation = false;
    AUTHORED(ObstaclePhysics, randomStartRotation)
};
