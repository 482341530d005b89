/*
 * Takes its phase straight from the game's fixed clock, so it needs no timer of its own, and while
 * it blows adds upward speed to the hero as he updates inside it.
 */
#include "level/entities/LevelVent.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "level/entities/EntityRules.h"

using namespace EntityRules;

void LevelVent::FixedUpdate() {
    const float t = Repeat(Time::fixedTime(), durationOn + durationOff);
    if (t <= durationOff) {
        // With 2 s off, 1 s on and a 1 s hint, a 3 s cycle is Off below 1, Hint from 1 to 2 and On
        // after that.
        _state = t >= durationOff - hintDuration ? State::Hint : State::Off;
        if (FX_Active) FX_Active->SetActive(false);
    } else {
        _state = State::On;
        if (FX_Active) FX_Active->SetActive(true);
    }
    if (FX_Hint) FX_Hint->SetActive(_state == State::Hint);
}

void LevelVent::OnPlayerUpdate(PlayableCharacter& player) {
    LevelEntity::OnPlayerUpdate(player);
    if (_state != State::On || !IsHero(player)) return;
    PlayerZabu& hero = *Game::player;
    if (hero.isDashing() || !Lifts(hero)) return;
    // Strongest at the foot of the column, nothing above its top.
    const Object& column = boxCollider->object();
    const Vec3 top = column.TransformPoint(boxCollider->center() + boxCollider->size());
    const float height = boxCollider->size().y;
    const float share = height > 0 ? Clamp01(Dot(top - hero.position(), column.up()) / height) : 0;
    const float jumpVelocity = PlayableCharacter::CalculateJumpVelocityForHeight(
        jumpHeight, hero.config().GetPhysicsConfig(ZabuState::Fall).gravity);
    ICharacterController& controller = hero.controller();
    // The lift adds to his present speed: a share of 0.5 of 10 while falling at 4 gives 1 upward.
    // The clamp keeps repeated steps from building past the jump speed.
    controller.SetVelocityUp(Clamp(share * jumpVelocity + controller.velocity().y, -jumpVelocity, jumpVelocity));
    controller.ForceNotGroundedState();
}
