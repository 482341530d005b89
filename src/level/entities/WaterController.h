#pragma once

#include "characters/entities/LevelEntity.h"

class FXRef;
class MeshRenderer;

/// The water of a world: a wave that travels along x. It tells floating things, swimmers and splashes where the
/// surface is, and keeps the drawn water and the water's volumes in step with it.
class WaterController : public Component {
public:
    /// Radians of the wave at `xPos` and the present game time, before the fixed offset.
    float WaterTimer(float xPos) const;
    float GetSurfaceHeight(float xPos) const;
    /// Degrees; the amplitude times the cosine, not the slope of the surface.
    float GetSurfaceAngle(float xPos) const;
    float FloatingObjectsPositionAlpha(float xPos) const;
    float FloatingObjectsRotationAlpha(float xPos) const;

    float wavesAmount = 2;  ///< Periods per `waterPlaneSize`.
    float wavesHeight = 0.5f;
    float wavesSpeed = 0.5f;  ///< Radians per second.
    float waterPlaneSize = 40;

private:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    float Phase(float xPos) const;
    void ApplyTimer(MeshRenderer& renderer) const;

    AUTHORED(Component, wavesAmount, wavesHeight, wavesSpeed, waterPlaneSize)

    static constexpr float tau = 6.2831855f;
    float waves = 0;
    std::vector<Ref<MeshRenderer>> waterElements;
    std::vector<Ref<BoxCollider>> boxColliders;
};

/// Splashes where a character or a thing falls into the water along it.
class WaterSplashEffects : public LevelEntity {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void Kill(PlayableCharacter* player) override;
    void OnLevelEntityEnter(LevelEntity& levelEntity) override;

private:
    void SplashAt(FXRef& splash, Vec3 where) const;

    Ref<WaterController> _waterController;
    Ref<FXRef> _fxSplashSmall;
    Ref<FXRef> _fxSplashLarge;
    AUTHORED(LevelEntity, _waterController, _fxSplashSmall, _fxSplashLarge)
};
