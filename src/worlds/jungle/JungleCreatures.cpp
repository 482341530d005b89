/*
 * Runs three Jungle animals, each a small state machine that OnReset puts back to its start. The
 * bee waits until it is killed and then tumbles away in FixedUpdate. The crocodile and the fish
 * watch the hero's x from Update and strike once he reaches a set distance. The fish moves by
 * tweens while alive and by its own velocity once dead, so Kill ends the tweens before it hands
 * over. Kills made by a player are reported as objectives.
 */
#include "worlds/jungle/JungleCreatures.h"

#include "data/stats/StatsManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "game/effects/FXRef.h"
#include "game/motion/SimpleAnimate.h"
#include "level/entities/EntityRules.h"
#include "services/RemoteConfigManager.h"

REGISTER(Jungle_Bee);
REGISTER(Jungle_Crocodile);
REGISTER(Jungle_Fish);

using namespace EntityRules;

namespace {

constexpr float kCrocodileReach = 8;  ///< The hero is out of its reach above this height.
constexpr float kDiveBehind = 2;      ///< How far past it the hero must be before the fish dives.

/// The pet that the hero rides as that ride, not a ghost's.
bool IsRidden(const PlayableCharacter& character, ZabuState ride) {
    // A character without a mount fails here, before its rider state is read.
    const auto mount = character.mount();
    return mount && mount->riderState == ride && !character.isGhost();
}

/// How many missions a new player completes before the river's piranhas leap; 0 before the remote settings are in.
int NoPiranhasForFirstMissions() {
    return RemoteConfigManager::instance ? RemoteConfigManager::instance->noPiranhasInJungleForFirstMissions() : 0;
}

}  // namespace

void Jungle_Bee::OnPlayerEnter(PlayableCharacter& player) {
    if (IsHero(player) || IsRidden(player, ZabuState::RideBird)) Report(ObjectiveEvent::Hit_Animal);
}

void Jungle_Bee::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    _state = State::Dead;
    // A bee killed by something other than a player still falls, but counts for no objective.
    if (!player) return;
    Report(ObjectiveEvent::Destroy_Bee);
    Report(ObjectiveEvent::Destroy_Obstacle);
    Report(ObjectiveEvent::Destroy_ObstacleLiving);
    Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
}

void Jungle_Bee::FixedUpdate() {
    if (_state != State::Dead) return;
    const float dt = Time::kFixedStep;
    if (auto* hover = GetComponent<SimpleAnimate>()) hover->SetEnabled(false);
    _timer += dt;
    SetLocalRotation(localRotation() * Euler(4, 1, 7));
    // Knocked up and back for a quarter of a second, then it drops away behind.
    const float lift = Clamp01(1 - _timer * 4);
    SetLocalPosition(localPosition() + Vec3(-1, 0, 0) * dt * 10.0f + Vec3(0, -1, 0) * dt * 10.0f +
                     Vec3(0, 1, 0) * dt * 40.0f * lift);
}

void Jungle_Bee::OnReset() {
    LevelEntity::OnReset();
    if (auto* hover = GetComponent<SimpleAnimate>()) hover->SetEnabled(true);
    _state = State::Idle;
    _timer = 0;
    RestoreInitialPose();
}

void Jungle_Crocodile::OnReset() {
    LevelEntity::OnReset();
    state = State::Idle;
    // A tween left from the hero's death would pull the body away again after it is put back.
    Tweens::Kill(_visuals.get());
    _visuals->SetLocalPosition(Vec3(0));
    if (animator) animator->Play("Idle", 0.0f);
    if (_renderer) _renderer->SetEnabled(false);
}

void Jungle_Crocodile::Update() {
    PlayerZabu* hero = Game::player;
    if (!hero) return;
    if (state == State::Idle) {
        if (hero->isDead()) return;
        if (hero->position().y >= kCrocodileReach || hero->position().x - position().x <= attackDistance) return;
        // Rolled afresh on each frame that he is in reach while it idles.
        if (Random::Value() > chance) return;
        state = State::Attack;
        timeAttack.Reset();
        if (animator) animator->Play("Attack", 0.0f);
        if (_renderer) _renderer->SetEnabled(true);
        if (_fxSplash) _fxSplash->Play();
        return;
    }
    Vec3 body = _visuals->localPosition();
    // The share of the attack is held at 1 after its duration, so the body stays at the curve's
    // end until the hero dies or a reset comes.
    body.y = attackHeight * attackEase.Evaluate(Clamp01(timeAttack / attackDuration));
    _visuals->SetLocalPosition(body);
    if (hero->isDead()) {
        state = State::Idle;
        Tweens::LocalMoveY(_visuals, 0, 1.5f).WithEase(Ease::OutBack);
    }
}

void Jungle_Fish::OnCreate() {
    LevelEntity::OnCreate();
    if (!object().children().empty()) visuals = object().children().front();
    if (visuals) visualStartPos = visuals->localPosition();
    if (animator) animator->SetBool("Jump", true);
}

void Jungle_Fish::OnReset() {
    LevelEntity::OnReset();
    target = Game::player ? &Game::player->object() : nullptr;
    for (TweenGroup& tween : tweens) tween.Kill();
    tweens.clear();
    for (Object* part : {visuals.get(), colliders.get()}) {
        // Both parts go back to the start position of the visuals, so the bite lies where the fish
        // is seen; each keeps its own scale.
        if (part) part->SetLocalPose(visualStartPos, Quat(1, 0, 0, 0), part->localScale());
    }
    triggeredUp = triggeredDown = isDead = false;
    // Early in a player's life the river may be kept free of them.
    const int earlyMissions = NoPiranhasForFirstMissions();
    // The count has to pass the setting: with 3, a player with 3 completed missions still sees no
    // leap and one with 4 does. A setting below 1 always allows it, and without stats a higher one
    // keeps the fish down.
    canJump =
        earlyMissions < 1 || (Game::stats && earlyMissions < Game::stats->GetStatCount(StatId::Mission_Completed));
    for (ParticleEmitter* fx : {pWaterOut.get(), pWaterIn.get(), pWaterDripping.get()}) {
        if (fx) fx->Stop(ParticleStop::StopEmittingAndClear);
    }
    if (eventTriggerOver) eventTriggerOver->SetActive(false);
}

TweenHandle Jungle_Fish::Leg(Object* part, float height, float duration) const {
    return Tweens::LocalMoveY(part, height, duration).WithEase(jumpCurve);
}

// Rises for half a second and turns to 90 degrees in the second half of it. The visuals and the
// colliders get the same tweens, so the bite keeps to the body, while the trigger goes to the top
// of the leap at once.
void Jungle_Fish::JumpUp() {
    triggeredUp = true;
    TweenGroup leap = Tweens::Group(this);
    for (Object* part : {visuals.get(), colliders.get()}) {
        if (!part) continue;
        leap.Insert(0, Leg(part, visualStartPos.y + jumpHeight, 0.5f));
        leap.Insert(0.25f, Tweens::LocalRotate(part, {0, 0, 90}, 0.25f).WithEase(jumpCurve));
    }
    tweens.push_back(leap);
    if (eventTriggerOver) {
        eventTriggerOver->SetLocalPosition({0, jumpHeight, 0});
        eventTriggerOver->SetActive(true);
    }
}

void Jungle_Fish::JumpDown() {
    triggeredDown = true;
    TweenGroup dive = Tweens::Group(this);
    for (Object* part : {visuals.get(), colliders.get()}) {
        if (!part) continue;
        // The roll goes on from the leap's 90 degrees to 180, and the descent starts 0.1 seconds
        // in, ending after 0.6.
        dive.Insert(0, Tweens::LocalRotate(part, {0, 0, 180}, 0.25f).WithEase(jumpCurve));
        dive.Insert(0.1f, Leg(part, visualStartPos.y, 0.5f));
    }
    tweens.push_back(dive);
}

void Jungle_Fish::Update() {
    if (!canJump || !visuals) return;
    // A dead fish leaps no more: its body has flown off, and a leap would lift its bite and the trigger for
    // jumping over it into the hero's way with nothing there to see.
    if (target && !isDead) {
        // Positive while the hero is still short of the fish. With the fish at x 100 and a range
        // of 10, it leaps once he is past 90 and dives once he is past 102.
        const float ahead = position().x - target->position().x;
        if (!triggeredUp && ahead < range) JumpUp();
        if (!triggeredDown && ahead < -kDiveBehind) JumpDown();
    }
    const float height = visuals->localPosition().y;
    // Local height 0 serves as the waterline. The check on isPlaying keeps the splash from
    // starting again on every frame above it; the dive below works the same way.
    if (triggeredUp && height > 0 && pWaterOut && !pWaterOut->isPlaying()) {
        pWaterOut->Play();
        if (pWaterDripping) pWaterDripping->Play();
        if (!SFX_SplashOut.isBlank()) Play3D(SFX_SplashOut, visuals->position());
    }
    if (triggeredDown && height < 0 && pWaterIn && !pWaterIn->isPlaying()) {
        pWaterIn->Play();
        if (pWaterDripping) pWaterDripping->Play();
        if (!SFX_SplashIn.isBlank()) Play3D(SFX_SplashIn, visuals->position());
    }
    // A paused game has no frame time, and the fish must hang still in it.
    const float dt = Time::deltaTime();
    if (!isDead || dt <= 0) return;
    velocity.y += dt * -1.2f;
    visuals->SetPosition(visuals->position() + velocity);
    visuals->SetLocalRotation(visuals->localRotation() * Euler(angularVelocity * dt));
}

void Jungle_Fish::OnPlayerEnter(PlayableCharacter& player) {
    // The flag keeps several colliders of one meeting from being reported more than once.
    if (interactedWithPlayer || !(IsHero(player) || IsRidden(player, ZabuState::RideSnake))) return;
    interactedWithPlayer = true;
    Report(ObjectiveEvent::Hit_Animal);
}

void Jungle_Fish::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    if (isDead) return;
    isDead = true;
    // A running leap or dive would go on setting the body's height and turn against the flight in
    // Update.
    for (TweenGroup& tween : tweens) tween.Kill();
    tweens.clear();
    const Vec3 v = player ? player->velocity() : Vec3(0.25f, 0, 0);
    // Takes over the killer's speed within limits, with at least 0.05 upwards so that it starts by
    // rising. A velocity of (1, -0.5, 0) gives 0.8 along x, and -0.15 raised to 0.05 along y; z
    // goes to one side by a random amount.
    velocity = {std::min(v.x, 0.8f), Clamp(v.y + 0.35f, 0.05f, 0.5f), v.z + Random::Range(-0.5f, -0.05f)};
    angularVelocity = {Random::Range(-720.0f, -90.0f), Random::Range(-180.0f, 180.0f), Random::Range(-180.0f, 180.0f)};
    if (player) {
        Report(ObjectiveEvent::Destroy_Obstacle);
        Report(ObjectiveEvent::Destroy_ObstacleLiving);
        Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
        Report(ObjectiveEvent::Destroy_Piranha);
        Report(ObjectiveEvent::Destroy_PiranhaAny);
    }
    if (eventTriggerOver) eventTriggerOver->SetActive(false);
}
