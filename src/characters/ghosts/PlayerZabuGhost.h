#pragma once

#include "characters/ghosts/PlayerZabuAutoInput.h"
#include "characters/hero/ZabuRunner.h"
#include "game/GameInput.h"

class ParticleEmitter;

/// A see-through Zabu that a bot runs beside the hero, labelled with another player's name. It collects nothing,
/// is never counted in the run's distance, and pays a banana when the hero overtakes it.
class PlayerZabuGhost : public ZabuRunner {
public:
    /// How far behind the body the model runs while on foot, so that it never hides the hero.
    static constexpr float ghostVisualDepth = 2;

    /// Once, right after it is made, with the tuning of the world it is made in.
    void Setup(PlayerZabuConfig* runnerConfig);
    /// At each placing.
    void Initialize() override;
    /// Fades it away where it stands; it stays there, unseen, until the manager takes it back.
    void Dissolve();

    const GameInput& inputFlags() const override { return input; }
    /// It has no meter to spend, and no hat pin.
    void Dash(State dash = State::Dash) override { ChangeState(dash); }
    /// Whatever the player owns, a ghost glides as the second glide upgrade does.
    std::string_view glideUpgrade() const override { return "Upgrade_Glide_2"; }
    bool hasDashedIn() const override;

    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) override;
    void OnDetach(PlayableCharacter& from, DetachType detachType, bool sendEvent) override;
    void DebugResetHeight() override { OnFallbackDeath(); }

    float globalSpeedModifier() const override { return speedModifier; }
    bool isGhost() const override { return true; }
    bool isControlling() const override { return true; }
    bool isTransitioning() const override { return IsPartOfStateGroup(CurrentState(), State::TransitionDefault); }
    /// A box about its body meets the view.
    bool isInView() const;

    GameInput input;
    PlayerZabuAutoInput autoInput;
    float speedModifier = 1;  ///< Its own share of the run's speed, drawn at each placing.
    Timer timeSinceSpawn{Timer::FixedTime};

    Ref<Object> visuals;
    Ref<ParticleEmitter> particleDisolve;
    AUTHORED(ZabuRunner, Required(visuals), particleDisolve)

private:
    void OnCreate() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& entityCollider) override;
    void OnHit(WorldCollider& worldCollider) override;
    void OnHit(PlayableCharacter& playableCharacter) override;

    /// From the bot, from the player's own input or nothing, as the ghost manager says.
    void FillInput();
};
