#pragma once

#include "characters/entities/LevelEntity.h"
#include "characters/entities/LevelEntityConfig.h"
#include "engine/animation/Tween.h"
#include "foundation/events/LevelEvents.h"
#include "game/animation/AnimationEvents.h"

class Animator;
class Banana;
class FXRef;
class ZabuRunner;

/// A drum of the outback. Landing on it gives a fixed hop; a dive onto it launches the hero straight at the next drum
/// along its aim, faster, still bouncing, so that drums strung across a gap carry him over it one after the other.
class Australia_Bounce : public LevelEntity {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void OnLevelEntityEnter(LevelEntity& levelEntity) override;
    void Kill(PlayableCharacter* player) override;
    void OnReset() override;

    /// Toward the next drum within reach along the aim, from the character (or the top of this drum); else along the
    /// aim. A unit vector, or zero.
    Vec3 JumpDirection(const PlayableCharacter* character);
    void Shake();
    /// For authoring: lays three bananas along the aim, replacing those there were.
    void PlaceBananas();

    /// Its own up axis turned this many degrees toward +x.
    Vec3 aim() const;
    Vec3 rayOrigin() const;
    /// The drum that the last aim found, if any.
    Australia_Bounce* nextDrum() const { return raycastHit; }

    static constexpr float rayLength = 30;
    static constexpr float hopHeight = 5;
    static constexpr float chainSpeed = 1.5f;

    int direction = 0;  ///< Degrees.
    Ref<FXRef> _fxBounce;
    Ref<FXRef> _fxBounceHigh;
    Ref<FXRef> _fxShake;
    Ref<Object> visuals;
    Template<Banana> pickup;
    Ref<Object> pickupsRoot;
    AUTHORED(LevelEntity, direction, _fxBounce, _fxBounceHigh, _fxShake, Required(visuals), pickup, pickupsRoot)
    CALLABLE(LevelEntity, PlaceBananas)

private:
    /// Off along the aim, or on to the next drum still bouncing.
    void Launch(ZabuRunner& runner, bool effects);

    Ref<Australia_Bounce> raycastHit;
    TweenHandle shakeSeq;
};

/// A crocodile asleep on the bank. It bounces the hero from any side, higher after a dive, unless he dashes into it,
/// and tosses up an armadillo that rolls into it.
class Australia_Crocodile : public LevelEntity {
public:
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void OnLevelEntityEnter(LevelEntity& levelEntity) override;
    void OnReset() override;
    void BounceEffects();

    Asset<JumpPadConfig> _configJumpPad;
    Ref<FXRef> _fxBounce;
    Ref<FXRef> _fxBounceHigh;
    Ref<FXRef> _fxSleep;
    Ref<Animator> animator;
    Ref<Object> _visuals;
    std::vector<Ref<Object>> _eyes;
    AUTHORED(LevelEntity, Required(_configJumpPad), _fxBounce, _fxBounceHigh, _fxSleep, Required(animator), _visuals,
             _eyes)

private:
    TweenGroup bounceSeq;
};

/// A cactus that is either a flower, which bounces the hero and slows him when he runs into it, or a spiked hazard.
/// Stomping a flower turns it into spikes, and flips every other cactus of its group in the same placed segment:
/// flowers to spikes, spikes to flowers.
class Australia_Cactus : public LevelEntity, public IAnimationEventReceiver {
public:
    NESTED_ENUM(State, Hazard, Bounce, Dead);

    bool isHazard() const override { return _isHazard; }
    void OnPlayerEnter(PlayableCharacter& player) override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void OnLevelEntityEnter(LevelEntity& levelEntity) override;
    void Kill(PlayableCharacter* player) override;
    void OnReset() override;

    void ChangeState(State state, bool instant);
    /// Placed in the turn into spikes, at the moment they grow sharp.
    void OnAnimationEvent(const ClipEvent& event) override;
    void OnCactusStateChange(CactusStateChangeEvent& event);

    State currentState = State::Bounce;
    State defaultState = State::Bounce;
    int groupId = -1;  ///< Negative: in no group.
    Ref<Object> collisionCactus;
    Ref<Object> collisionFlower;
    Ref<Object> eventTriggerOver;
    Asset<JumpPadConfig> _configJumpPad;
    Asset<MoveSpeedModifierConfig> _configSlowdown;
    Ref<Animator> animator;
    Ref<FXRef> _fxBounce;
    Ref<FXRef> _fxBounceHigh;
    Ref<FXRef> _fxShake;
    Ref<FXRef> _fxDestroy;
    AUTHORED(LevelEntity, defaultState, groupId, Required(collisionCactus), Required(collisionFlower), eventTriggerOver,
             Required(_configJumpPad), Required(_configSlowdown), Required(animator), _fxBounce, _fxBounceHigh,
             _fxShake, _fxDestroy)

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Shake();
    void Bounce(ZabuRunner& runner, float height);

    bool _isHazard = false;
    CactusStateChangeEvent cactusEvent;
    Tavrin::EventRegistration registration;
};
