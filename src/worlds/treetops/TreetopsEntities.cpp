/*
 * Bounces runners off five kinds of level entity and moves those entities between contacts. A
 * contact first separates the hero, whose bounces can report objectives and use the entity up,
 * from a ghost runner, who gets just the motion or the hit. Where an entity also has a solid or
 * harmful part, CameOnto on the bouncy collider decides which answer applies. The fish and the
 * hawk are state machines advanced by contacts and tweens. Their resets kill pending tweens before
 * restoring the pose, so a late callback cannot act on a freshly reset entity.
 */
#include "worlds/treetops/TreetopsEntities.h"

#include <climits>

#include "characters/ghosts/PlayerZabuGhost.h"
#include "data/GameDataUtil.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "foundation/MathUtils.h"
#include "game/effects/FXRef.h"
#include "game/motion/SimpleAnimate.h"
#include "level/entities/EntityRules.h"
#include "metagame/events/EventMissionsManager.h"

REGISTER(Treetops_Treetop);
REGISTER(Treetops_Balloon);
REGISTER(Treetops_BalloonFish);
REGISTER(Treetops_Giraffe);
REGISTER(Treetops_Hawk);

using namespace EntityRules;

namespace {

const AnimationName kTriggerBounce{"Bounce"};
const AnimationName kTriggerReset{"Reset"};
const AnimationName kTriggerHit{"Hit"};
const AnimationName kClapWings{"ClapWings"};
const AnimationName kClapWingsSpeed{"ClapwingsSpeed"};
const AnimationName kUpDownBlend{"UpDownBlend"};

constexpr float kGiraffeHidden = -15;    ///< Where the giraffe waits out of reach.
constexpr float kSidePushMax = 0.5f;     ///< Per physics step.
constexpr float kHawkTriggerRange = 50;  ///< How far ahead of the hero a hawk sets off.
constexpr float kFishPopImpulse = 20;

/// The hero dropping onto a Treetops pad: high from a dive, or when his hat pin always jumps high. Reports the
/// high or low objectives, then `then` in order, and throws him up. Whether it was high.
bool TreetopsBounce(const JumpPadConfig& config, ObjectiveEvent high, std::initializer_list<ObjectiveEvent> then) {
    // Dereferenced without a null check and taken from Game::player, so callers must already know
    // that the character is the hero.
    PlayerZabu& hero = *Game::player;
    // The dive is tested first, so the perk is tried just when he is not diving. Swapping the two
    // would try it on dives as well.
    const bool isHigh = hero.isJumpingDown() || TryHighJumpPerk();
    if (isHigh) {
        Report(ObjectiveEvent::Jump_High);
        Report(high);
    } else {
        Report(ObjectiveEvent::Jump_LowTreetops);
    }
    // These go out at either height. A high crown bounce reports Jump_High, Jump_Treetops_High and
    // Jump_Treetops; a low one reports Jump_LowTreetops and Jump_Treetops.
    for (const ObjectiveEvent event : then) Report(event);
    hero.Jump(isHigh ? config.JumpHeightDashDown : config.JumpHeight);
    return isHigh;
}

/// A ghost runner bounces without perks, objectives, sounds or effects.
void GhostBounce(PlayerZabuGhost& ghost, const JumpPadConfig& config) {
    ghost.Jump(ghost.isJumpingDown() ? config.JumpHeightDashDown : config.JumpHeight);
}

/// The character came down onto this collider over its last step.
bool CameOnto(PlayableCharacter& character, const Collider* collider) {
    // A missing collider counts as a miss, so callers may pass an unset reference.
    return collider && character.GetHitInfo(collider, character.velocity()).has_value();
}

/// Sends a monkey off a side it ran into, falling unless it glides.
void SidePush(ZabuRunner& runner, const CastHit& hit) {
    if (!runner.isGliding()) runner.ForceState(ZabuState::Fall);
    // Dropping z keeps the push in the plane of the run. The normal is not rescaled afterwards, so
    // one that leans in z gives a weaker push.
    const Vec3 normal{hit.normal.x, hit.normal.y, 0};
    // The speed he came in with is kept up to the cap, and his old direction is discarded.
    // Arriving at (0.6, -0.8), length 1, against a normal of (-1, 0, 0) sends him off at (-0.5, 0,
    // 0); a length of 0.3 would stay 0.3.
    const float speed = std::min(Length(runner.velocity()), kSidePushMax);
    runner.controller().SetVelocity(normal * speed);
}

// The descending states. A hero who touches a balloon's top in another state squashes it but is
// not thrown up.
bool IsFallingOnto(const ZabuRunner& runner) {
    const ZabuState state = runner.CurrentState();
    return state == ZabuState::JumpDown || state == ZabuState::Fall || state == ZabuState::Glide;
}

}  // namespace

// Tree crown.

void Treetops_Treetop::OnPlayerEnter(PlayableCharacter& player) {
    if (IsHero(player)) {
        PlayerZabu& hero = *Game::player;
        // Shot in by the cannon: the crown gives, but he is thrown up by the contact's next step.
        if (hero.isTransitioning()) return PlayBounce("Treetops_Tree_Jump_High");
        // He is already on his way up, so the contact must not count as a second bounce.
        if (hero.isJumping()) return;
        interactedWithPlayer = true;
        const bool high = TreetopsBounce(*_config, ObjectiveEvent::Jump_Treetops_High, {ObjectiveEvent::Jump_Treetops});
        PlayBounce(high ? "Treetops_Tree_Jump_High" : "Treetops_Tree_Jump");
    } else if (PlayerZabuGhost* ghost = AsGhostRunner(player)) {
        if (!ghost->isJumping()) GhostBounce(*ghost, *_config);
    }
}

// Catches a hero who is still in contact but not jumping, such as one whose entry was skipped
// because he was transitioning. He gets the dive height with no perk, objective or sound, since
// the bounce has not been judged as a landing.
void Treetops_Treetop::OnPlayerUpdate(PlayableCharacter& player) {
    if (!IsHero(player) || Game::player->isJumping()) return;
    Game::player->Jump(_config->JumpHeightDashDown);
}

void Treetops_Treetop::PlayBounce(std::string_view sound) {
    if (animator) animator->SetTrigger(kTriggerBounce);
    if (_fxBounce) _fxBounce->Play();
    Play3D(sound, position());
}

void Treetops_Treetop::OnReset() {
    LevelEntity::OnReset();
    if (!leaves) return;
    const Vec3 euler = EulerAngles(leaves->localRotation());
    // Just the turn about y is redrawn, in whole degrees; the tilt in x and z is read back and
    // kept.
    leaves->SetLocalRotation(Euler(euler.x, static_cast<float>(Random::Range(0, 360)), euler.z));
}

// Balloon.

void Treetops_Balloon::Update() {
    timer = timerOffset + Time::time() * 0.5f;
    // Folds the timer into a triangle wave: 0 gives 0, 0.5 gives 0.5, 1 gives 1, 1.5 gives 0.5 and
    // 2 gives 0 again. The timer runs at half speed, so a full bob takes 4 seconds.
    const float pingPong = 1 - std::abs(std::fmod(timer, 2.0f) - 1);
    const float b = animationCurve.Evaluate(pingPong);
    // Worked out from the starting position every frame, so errors do not build up. A curve value
    // of 1 puts the balloon 3 units below its start.
    SetLocalPosition(initialLocalPosition + Vec3(0, -1, 0) * b * 3.0f);
}

void Treetops_Balloon::OnPlayerEnter(PlayableCharacter& player) {
    if (PlayerZabuGhost* ghost = AsGhostRunner(player)) {
        // Once the top is hit the sides are not tried, even if the ghost's state earns no jump.
        if (CameOnto(player, colliderTop.get())) {
            if (ghost->isJumpingDown()) {
                ghost->Jump(_config->JumpHeightDashDown);
            } else if (ghost->CurrentState() == ZabuState::Fall || ghost->isGliding()) {
                ghost->Jump(_config->JumpHeight);
            }
            return;
        }
        TrySidePush(player);
        return;
    }
    if (!IsHero(player)) return;
    PlayerZabu& hero = *Game::player;
    if (hero.isSwinging() || hero.isTransitioning()) return;
    // The top is tested before the sides, so a landing that also grazes a side still counts as a
    // landing.
    if (CameOnto(player, colliderTop.get())) {
        if (IsFallingOnto(hero)) {
            interactedWithPlayer = true;
            const bool high =
                TreetopsBounce(*_config, ObjectiveEvent::Jump_Airballoon_High, {ObjectiveEvent::Jump_Airballoon});
            Play3D(high ? "Treetops_Big_Balloon_Jump_High" : "Treetops_Big_Balloon_Jump", position());
        }
        Squash();
        return;
    }
    // Touching neither the top nor a side reports nothing.
    if (TrySidePush(player)) {
        Report(ObjectiveEvent::Hit_Airballoon);
        Play3D("Treetops_Big_Balloon_Bounce_Side", position());
    }
}

bool Treetops_Balloon::TrySidePush(PlayableCharacter& player) {
    auto* runner = dynamic_cast<ZabuRunner*>(&player);
    if (!runner) return false;
    // Stops at the first side hit, so overlapping sides cannot push twice. Where two overlap, the
    // one later in the list wins.
    for (auto side = colliderSides.rbegin(); side != colliderSides.rend(); ++side) {
        if (!*side) continue;
        const std::optional<CastHit> hit = player.GetHitInfo(side->get(), player.velocity());
        if (!hit) continue;
        SidePush(*runner, *hit);
        return true;
    }
    return false;
}

void Treetops_Balloon::Squash() {
    // A squash still running would go on writing the same scale as the new one.
    triggeredSeq.Kill();
    squash = 1;
    Object* part = visuals.get();
    const auto apply = [this, part](float s) {
        squash = s;
        // Height is the inverse of width, so the balloon flattens without seeming to grow: at 1.2
        // wide it is about 0.83 high.
        part->SetLocalScale({s, 1 / s, 1});
    };
    triggeredSeq = Tweens::Group(this)
                       .Append(Tweens::Between(this, 1.0f, 1.2f, 0.1f, apply).WithEase(Ease::OutQuad))
                       .Append(Tweens::Between(this, 1.2f, 1.0f, 0.5f, apply).WithEase(Ease::OutElastic, 2, 0.5f));
    if (FX_Hit) FX_Hit->Play();
}

void Treetops_Balloon::OnReset() {
    LevelEntity::OnReset();
    triggeredSeq.Kill();
    // The range covers one whole bob, so balloons reset together do not move in step.
    timerOffset = Random::Range(0.0f, 2.0f);
    squash = 1;
    visuals->SetLocalScale(Vec3(1));
    RestoreInitialPose();
}

// Balloon piranha.

void Treetops_BalloonFish::OnCreate() {
    LevelEntity::OnCreate();
    // Taken before any pop hands the fish to physics; OnReset puts it back here.
    fishStartPosition = fish->localPosition();
}

void Treetops_BalloonFish::Update() {
    // Eases the swing back to its resting 3 degrees and speed 5 after BalloonBounce has raised
    // them. At 60 frames a second the blend is about 0.033, taking a speed of 15 to about 14.67 in
    // one frame. The clamp stops a frame longer than half a second from overshooting.
    const float blend = Clamp01(2 * Time::deltaTime());
    ropeRotationAmount += (3 - ropeRotationAmount) * blend;
    ropeTimerSpeed += (5 - ropeTimerSpeed) * blend;
    // Adding up the phase, instead of multiplying time by speed, keeps the rope from jumping when
    // the speed changes.
    ropeTimer += Time::deltaTime() * ropeTimerSpeed;
    const float swing = std::sin(ropeTimer) * ropeRotationAmount;
    for (size_t i = 0; i < rope.size(); ++i) {
        // Later links turn further: at rest the first three peak at 3, 6 and 9 degrees. A missing
        // link still takes up its place in the count.
        if (rope[i]) rope[i]->SetLocalRotation(Euler(0, 0, swing * static_cast<float>(i + 1)));
    }
}

void Treetops_BalloonFish::OnPlayerEnter(PlayableCharacter& player) {
    if (state == State::Falling) return;
    if (IsHero(player)) {
        PlayerZabu& hero = *Game::player;
        if (hero.isTransitioning()) return;
        if (!CameOnto(player, colliderBalloon.get())) {
            // He met the fish, not the balloon.
            if (player.isInvulnerable()) {
                Kill(&player);
            } else {
                player.TryKill(CollisionFlag::Hazard, this);
            }
            return;
        }
        state = State::JumpedOn;
        interactedWithPlayer = true;
        // A dashing hero breaks it without being thrown up, and Kill reports the objectives for
        // this case.
        if (hero.isDashing()) {
            Kill(&player);
            BalloonBounce();
            return;
        }
        TreetopsBounce(*_config, ObjectiveEvent::Jump_BalloonFish_High,
                       {ObjectiveEvent::Jump_BalloonFish, ObjectiveEvent::Destroy_BalloonFish,
                        ObjectiveEvent::Destroy_PiranhaAny, ObjectiveEvent::Destroy_BalloonAny});
        BalloonBounce();
    } else if (PlayerZabuGhost* ghost = AsGhostRunner(player)) {
        if (CameOnto(player, colliderBalloon.get())) {
            // The ghost leaves the state alone, so the balloon is still there for the hero.
            GhostBounce(*ghost, *_config);
        } else if (!ghost->isInvulnerable()) {
            ghost->TryKill(CollisionFlag::Hazard, this);
        }
    }
}

void Treetops_BalloonFish::BalloonBounce() {
    if (state == State::Falling) return;
    triggeredSeq.Complete();
    triggeredSeq.Kill();
    // The balloon swells for 0.1 seconds before it pops. Until then the state is not Falling, so a
    // Kill or a hawk can still pop it sooner.
    triggeredSeq = Tweens::Group(this).Append(Tweens::Scale(balloon.get(), Vec3(1.2f), 0.1f)).AppendCallback([this] {
        BalloonPop();
    });
    if (FX_Hit) FX_Hit->Play();
    // A kick that Update lets die away.
    ropeTimerSpeed = 15;
    ropeRotationAmount = 7;
}

void Treetops_BalloonFish::BalloonPop() {
    // The tween, Kill and a hawk can all arrive here; whichever is first pops it, and the rest do
    // nothing.
    if (state == State::Falling) return;
    state = State::Falling;
    if (FX_Pop) FX_Pop->Play();
    balloon->SetLocalScale(Vec3(0));
    // The sway must stop before physics takes the fish, or both would move it.
    if (simpleAnimate) simpleAnimate->SetEnabled(false);
    // Has to come before the impulse, which a kinematic body would ordinarily not respond to.
    fishBody->SetKinematic(false);
    fishBody->AddImpulse({0, kFishPopImpulse, 0});
}

void Treetops_BalloonFish::Kill(PlayableCharacter* player) {
    if (state == State::Falling) return;
    LevelEntity::Kill(player);
    BalloonPop();
    // Without a player the fish still falls, but no objectives are reported.
    if (!player) return;
    for (const ObjectiveEvent event :
         {ObjectiveEvent::Destroy_Obstacle, ObjectiveEvent::Destroy_ObstacleLiving, ObjectiveEvent::Destroy_BalloonFish,
          ObjectiveEvent::Destroy_PiranhaAny, ObjectiveEvent::Destroy_BalloonAny, ObjectiveEvent::Hit_Animal}) {
        Report(event);
    }
}

void Treetops_BalloonFish::OnLevelEntityEnter(LevelEntity& levelEntity) {
    // An exact type match, so a class derived from the hawk would not count. Going straight to
    // BalloonPop means the hero gets no credit.
    if (typeid(levelEntity) == typeid(Treetops_Hawk)) BalloonPop();
}

void Treetops_BalloonFish::ResetAnimation() {
    if (simpleAnimation) simpleAnimation->OnReset();
}

void Treetops_BalloonFish::OnReset() {
    LevelEntity::OnReset();
    state = State::Idle;
    for (FXRef* effect : {FX_Hit.get(), FX_Pop.get()}) {
        if (effect) effect->Stop(true, ParticleStop::StopEmittingAndClear);
    }
    // A pop still waiting in the tween would drop the fish again right after the reset.
    triggeredSeq.Kill();
    balloon->SetLocalScale(Vec3(1));
    ropeTimer = Random::Range(0.0f, 2.0f);
    ropeTimerSpeed = 5;
    ropeRotationAmount = 3;
    if (simpleAnimate) simpleAnimate->SetEnabled(true);
    // Takes the fish back from physics before it is put in place.
    fishBody->SetKinematic(true);
    fish->SetLocalPosition(fishStartPosition);
    fish->SetLocalRotation(Quat(1, 0, 0, 0));
    // One sample colours both the renderer and the particles, so they match.
    const Color tint = color.Evaluate(Random::Range(0.0f, 1.0f));
    if (meshRenderer) meshRenderer->SetColor("_BaseTint", tint);
    if (pSystem) pSystem->color.Fill(tint);
    if (simpleAnimate) simpleAnimate->OnReset();
}

// Giraffe.

void Treetops_Giraffe::OnCreate() {
    LevelEntity::OnCreate();
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
}

void Treetops_Giraffe::OnDestroy() {
    // Ends event delivery before the giraffe goes away.
    if (bulkEventRegistration) bulkEventRegistration->Unregister();
    bulkEventRegistration.reset();
}

void Treetops_Giraffe::OnLevelInitialized(LevelInitializedEvent&) {
    // Resets again once the level is ready, so the jump allowance and the hero's position are read
    // at that point.
    OnReset();
}

void Treetops_Giraffe::OnReset() {
    LevelEntity::OnReset();
    jumpCount = 0;
    const std::string& upgrade = GameDataUtil::HighestGiraffeUpgrade();
    // Any other answer, including no upgrade, gives 0. FixedUpdate then finds 0 >= 0 and keeps the
    // giraffe hidden.
    jumpCountMax = upgrade == "Upgrade_Giraffe_1"   ? 1
                   : upgrade == "Upgrade_Giraffe_2" ? 2
                   : upgrade == "Upgrade_Giraffe_3" ? 3
                                                    : 0;
    const EventMission* mission = Game::eventMissions ? Game::eventMissions->activeEventMission() : nullptr;
    if (mission && mission->missionId == "EM-W7-D7") jumpCountMax = INT_MAX;
    const float heroX = Game::player ? Game::player->position().x : position().x;
    // Starts below the hero and out of reach; FixedUpdate brings it up if it has jumps to give.
    body->MovePosition({heroX, kGiraffeHidden, 0});
    if (animator) animator->SetTrigger(kTriggerReset);
    if (FX_Bounce) FX_Bounce->Stop(true, ParticleStop::StopEmittingAndClear);
}

void Treetops_Giraffe::FixedUpdate() {
    const PlayerZabu* hero = Game::player;
    if (!hero) return;
    const bool outOfJumps = jumpCount >= jumpCountMax || hero->isTransitioning();
    const float target = outOfJumps ? kGiraffeHidden : initialLocalPosition.y;
    const float y = body->object().position().y;
    // Closes a fixed share of the remaining gap each step, so it rises and sinks fast at first and
    // then slowly. With a step of 0.02 seconds the share is 4%: from -15 toward 0 it first reaches
    // -14.4. Its x follows the hero with no easing.
    const float k = Clamp01(2 * Time::kFixedStep);
    body->MovePosition({hero->position().x, y + (target - y) * k, 0});
}

void Treetops_Giraffe::OnPlayerEnter(PlayableCharacter& player) {
    if (PlayerZabuGhost* ghost = AsGhostRunner(player)) GhostBounce(*ghost, *_config);
}

void Treetops_Giraffe::OnPlayerUpdate(PlayableCharacter& player) {
    // Checked throughout the contact, not just on entry, so a hero who touches the head while
    // still rising is caught once he stops jumping.
    if (!IsHero(player) || Game::player->isJumping() || jumpCount >= jumpCountMax) return;
    // Counted before the test for the last jump. With two allowed, the first bounce makes 1 and
    // sounds ordinary; the second makes 2, plays the last-jump sound and lets the giraffe sink.
    ++jumpCount;
    const bool high = TreetopsBounce(*_config, ObjectiveEvent::Jump_Giraffe_High, {ObjectiveEvent::Jump_Giraffe});
    const bool isLast = jumpCount >= jumpCountMax;
    if (Game::audio) {
        Game::audio->Play_2D(isLast ? (high ? "Giraffe_Jump_Last_High" : "Giraffe_Jump_Last")
                                    : (high ? "Giraffe_Jump_High" : "Giraffe_Jump"));
    }
    Report(ObjectiveEvent::Hit_Animal);
    if (animator) animator->SetTrigger(kTriggerBounce);
    if (FX_Bounce) FX_Bounce->Play();
}

// Hawk.

void Treetops_Hawk::OnReset() {
    LevelEntity::OnReset();
    state = State::Idle;
    clapSeq.Kill();
    hitSeq.Kill();
    RestoreInitialPose();
    for (Object* part : disableOnPlayerHit) {
        if (part) part->SetActive(true);
    }
    sinTimerOffset = 0;
    movespeedHorizontal = -5;
    movespeedVertical = 1;
    // Negative because it counts up to a clap at 0. It runs just in flight, so the first clap
    // comes 0.25 to 0.75 seconds after the hawk sets off.
    timer = Random::Range(-0.75f, -0.25f);
    if (FX_Hit) FX_Hit->Stop(true, ParticleStop::StopEmittingAndClear);
    if (animator) animator->SetBool(kClapWings, false);
    const float a = static_cast<float>(Random::Range(0, 2)), b = static_cast<float>(Random::Range(0, 2));
    // The scale stays 1 while the offset moves by half a texture at a time, drawn separately for
    // the two axes.
    if (renderer) renderer->SetVector("_MainTex_ST", Vec4(1, 1, 0.5f * a, 0.5f * b));
}

void Treetops_Hawk::Update() {
    const PlayerZabu* hero = Game::player;
    const float dt = Time::deltaTime();
    if (state == State::Idle) {
        // The distance is signed, so a hawk at x = 120 sets off once the hero is past 70, and one
        // already behind him sets off at once.
        if (!hero || position().x - hero->position().x >= kHawkTriggerRange) return;
        state = State::Triggered;
        yPos = initialLocalPosition.y;
        SetPosition({position().x, yPos, position().z});
    }
    if (state == State::Triggered || state == State::Flee) {
        // One number sets both height and pace: 1 gives a swing of 1 unit either way, about 6.3
        // seconds long. It is added to the fixed yPos, so it does not drift.
        const float offset = movespeedVertical * std::sin((Time::time() - sinTimerOffset) * movespeedVertical);
        // Subtracting a negative speed moves it toward positive x, 5 units a second.
        SetPosition({position().x - dt * movespeedHorizontal, yPos + offset, position().z});
        if (animator)
            animator->SetFloat(kUpDownBlend, TAUtils::Remap(offset, -movespeedVertical, movespeedVertical, 0, 1));
        timer += dt;
        if (timer >= 0) ClapWings();
    } else if (state == State::Hit) {
        // Added here instead of subtracted, so a hit hawk is knocked back the other way at 4.25
        // units a second, with its height held.
        SetPosition(position() + Vec3(dt * movespeedHorizontal * 0.85f, 0, 0));
    }
}

void Treetops_Hawk::ClapWings() {
    // Parks the countdown so that Update does not start another clap during this one. The callback
    // below sets the real wait, 0.5 to 1 second.
    timer = -99;
    if (animator) {
        animator->SetBool(kClapWings, true);
        animator->SetFloat(kClapWingsSpeed, Random::Range(2.0f, 3.0f));
    }
    clapSeq = Tweens::After(this, Random::Range(0.25f, 0.75f), [this] {
        if (animator) animator->SetBool(kClapWings, false);
        timer = Random::Range(-1.0f, -0.5f);
    });
}

void Treetops_Hawk::OnPlayerEnter(PlayableCharacter& player) {
    // Before it sets off, while it is hit and while it flees, contacts pass through.
    if (state != State::Triggered) return;
    if (IsHero(player)) {
        PlayerZabu& hero = *Game::player;
        if (hero.isTransitioning()) return;
        if (!interactedWithPlayer) Report(ObjectiveEvent::Hit_Animal);
        interactedWithPlayer = true;
        if (CameOnto(player, colliderTop.get())) {
            // A dash onto its back knocks the hawk out with no bounce.
            if (!hero.isDashing())
                TreetopsBounce(*_config, ObjectiveEvent::Jump_Hawk_High,
                               {ObjectiveEvent::Jump_Hawk, ObjectiveEvent::Jump_Bird});
        } else if (!hero.isInvulnerable()) {
            hero.MoveSpeedMultiplier(0.75f, 1.5f, {}, MoveSpeedModifierMode::ReplaceActiveModifier);
            hero.TryKill(CollisionFlag::Hazard, this);
        }
        // Reached after a bounce, a dash or a collision alike. It moves the state to Hit, which
        // stops further contacts from counting.
        Kill(&player);
    } else if (PlayerZabuGhost* ghost = AsGhostRunner(player)) {
        if (CameOnto(player, colliderTop.get())) {
            GhostBounce(*ghost, *_config);
        } else if (!ghost->isInvulnerable()) {
            ghost->MoveSpeedMultiplier(0.75f, 1.5f, {}, MoveSpeedModifierMode::ReplaceActiveModifier);
            ghost->TryKill(CollisionFlag::Hazard, this);
        }
    }
}

void Treetops_Hawk::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    HitSequence();
    if (player) Report(ObjectiveEvent::Destroy_Hawk);
}

void Treetops_Hawk::HitSequence() {
    state = State::Hit;
    // A clap left running would later overwrite the timer that the flight away depends on.
    clapSeq.Kill();
    if (animator) animator->SetTrigger(kTriggerHit);
    if (FX_Hit) FX_Hit->Play();
    for (Object* part : disableOnPlayerHit) {
        if (part) part->SetActive(false);
    }
    hitSeq = Tweens::After(this, 0.5f, [this] {
        // The next clap waits 1 to 3 seconds. This also replaces the parked value if the hit cut a
        // clap short.
        timer = Random::Range(-3.0f, -1.0f);
        sinTimerOffset = 0.5f;
        state = State::Flee;
    });
}

void Treetops_Hawk::OnPlayerPassed(PlayableCharacter&) {
    // A hawk he has already touched does not also count as passed; a ghost's touch does not set
    // this flag.
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Hawk);
}
