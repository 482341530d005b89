/*
 * Gives the beach's small props their behaviour: a barrel, falling coconuts, a frog, a rolling
 * wave, a pole and a sand castle. They don't call one another; the engine's create, update,
 * contact and reset callbacks drive them. Contact usually leads to a kill that hides parts, plays
 * an effect and reports objectives, and OnReset then brings the parts back. The coconuts and the
 * wave also wait for the hero to come within a range along x, using a reference to him that
 * OnReset fetches.
 */
#include "worlds/beach/BeachSmallEntities.h"

#include "characters/ghosts/PlayerZabuGhost.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "game/GameInfo.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/entities/RollingObstacle.h"
#include "worlds/beach/BeachWater.h"

REGISTER(Beach_Barrel);
REGISTER(Beach_Coconut);
REGISTER(Beach_Frog);
REGISTER(Beach_MovingWave);
REGISTER(Beach_Pole);
REGISTER(Beach_SandCastle);

using namespace EntityRules;

namespace {

// Goes through the list from last to first and skips empty entries, so an authored list may have
// gaps.
void ShowBeachParts(const std::vector<Ref<Object>>& objects, bool active) {
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (*it) (*it)->SetActive(active);
    }
}

}  // namespace

void Beach_Barrel::OnCreate() {
    LevelEntity::OnCreate();
    floatingObject = GetComponent<FloatingObject>();
}

void Beach_Barrel::Update() {
    if (state != State::Idle || !floatingObject) return;
    const float alpha = floatingObject->alpha();
    // The flag keeps the splash to one per pass: alpha going 0.2, 0.4, 0.6 plays it at 0.4 only.
    // It is armed again above 0.8, not at 0.7, so wavering around the edge of the window can't
    // repeat it.
    if (!reachedTop && alpha > 0.3f && alpha < 0.7f) {
        reachedTop = true;
        FX_Idle->Play();
    }
    if (reachedTop && alpha > 0.8f) reachedTop = false;
}

void Beach_Barrel::SetActiveDestructables(bool active) {
    ShowBeachParts(disableOnPlayerHit, active);
}

void Beach_Barrel::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    // A kill without a character ends here: the barrel stays Idle with its parts showing and
    // nothing is reported.
    if (!player) return;
    state = State::Destroyed;
    Report(ObjectiveEvent::Destroy_Obstacle);
    Report(ObjectiveEvent::Destroy_ObstacleOrCrateOrBarrel);
    FX_Kill->Play();
    SetActiveDestructables(false);
}

void Beach_Barrel::OnReset() {
    LevelEntity::OnReset();
    state = State::Idle;
    FX_Kill->Stop(true, ParticleStop::StopEmittingAndClear);
    FX_Idle->Play();
    SetActiveDestructables(true);
}

void Beach_Coconut::Start() {
    SetEndPos();
}

// Looks for ground up to 100 units below and derives the fall from it. The coconuts end 0.75 under
// the hit point, so a hit at height 2 and distance 8 gives endPos 1.25 and fallDistance 8.75. The
// duration is then 8.75 / 20 = 0.4375, divided by RunSpeed(), so a faster run gets a shorter fall.
void Beach_Coconut::SetEndPos() {
    const std::optional<CastHit> hit = Physics::Raycast(position(), kDown, 100, groundLayer, Triggers::Ignore);
    if (hit) {
        endPos = hit->point.y - 0.75f;
        fallDistance = hit->distance + 0.75f;
        fallSpeed = fallDistance / 20 / RunSpeed();
    } else {
        // With no ground in reach the coconuts drop to world height -100 in 1 / RunSpeed()
        // seconds.
        fallDistance = 100;
        endPos = -100;
        fallSpeed = 1 / RunSpeed();
    }
}

void Beach_Coconut::Update() {
    // The distance is signed, so a hero already past the palm also counts as near. Until OnReset
    // has set target nothing falls, and triggered limits it to one fall per reset.
    if (!triggered && target && position().x - target->position().x < range) FallDown();
}

void Beach_Coconut::FallDown() {
    triggered = true;
    tween.Kill();
    auto fall = [this](Object& coconut) { return Tweens::MoveY(&coconut, endPos, fallSpeed).WithEase(Ease::InCubic); };
    // The three falls start 0.1 seconds apart and last equally long, so the centre coconut lands
    // last, fallSpeed + 0.2 seconds after the trigger.
    tween =
        Tweens::Group(this)
            .Insert(0, fall(*coconutLeft).OnComplete([this] { CoconutSideLand(*coconutLeft, *pCoconutLeft); }))
            .Insert(0.1f, fall(*coconutRight).OnComplete([this] { CoconutSideLand(*coconutRight, *pCoconutRight); }))
            .Insert(0.2f, fall(*coconutCenter).OnComplete([this] { CoconutCenterLand(); }));
}

void Beach_Coconut::CoconutSideLand(Object& coconut, ParticleEmitter& burst) {
    burst.SetPosition(coconut.position());
    burst.Play();
    if (!SFX_CoconutLand.isBlank()) Play3D(SFX_CoconutLand, position());
}

// The collision object comes down only with this last landing; x and z are kept and the height
// becomes endPos.
void Beach_Coconut::CoconutCenterLand() {
    const Vec3 at = collision->position();
    collision->SetPosition({at.x, endPos, at.z});
    if (!SFX_CoconutLand.isBlank()) Play3D(SFX_CoconutLand, position());
}

void Beach_Coconut::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    if (!IsHero(player)) return;
    Report(ObjectiveEvent::Hit_Coconut);
    // An invulnerable hero still scores the coconut hit, but he isn't slowed and the coconuts stay
    // whole.
    if (player.isInvulnerable()) return;
    Report(ObjectiveEvent::Hit_Slowdown);
    Game::player->MoveSpeedMultiplier(*_config);
    Kill(&player);
}

void Beach_Coconut::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    const Vec3 at = FX_destroy->position();
    FX_destroy->SetPosition({at.x, endPos, at.z});
    FX_destroy->Play();
    for (Object* part : {coconutLeft.get(), coconutRight.get(), coconutCenter.get(), collision.get()}) {
        part->SetActive(false);
    }
}

void Beach_Coconut::OnReset() {
    LevelEntity::OnReset();
    // Must come before the parts are put back, or a fall still running would go on pulling them
    // towards endPos.
    tween.Kill();
    triggered = false;
    target = Game::player ? &Game::player->object() : nullptr;
    for (Object* part : {coconutLeft.get(), coconutRight.get(), coconutCenter.get(), collision.get()}) {
        part->SetLocalPosition(Vec3(0));
        part->SetActive(true);
    }
}

void Beach_Frog::OnCreate() {
    LevelEntity::OnCreate();
    // Kept so that OnReset can undo a shake that was cut off halfway.
    startRot = animator->object().localRotation();
    ResetTimer();
}

void Beach_Frog::Update() {
    timer += Time::deltaTime();
    if (timer <= timerTarget) return;
    ResetTimer();
    animator->SetTrigger(Idle02AnimHash);
}

void Beach_Frog::ResetTimer() {
    timerTarget = Random::Range(1.0f, 3.0f);
    timer = 0;
}

void Beach_Frog::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    if (auto* ghost = dynamic_cast<PlayerZabuGhost*>(&player); ghost && IsGhostRunner(player)) {
        // The jump is measured from the frog, not from where the character touched it. With a frog
        // at height 1, contact at 1.4 and a JumpHeight of 5, the jump is 5 + (1 - 1.4) = 4.6,
        // which peaks at 6 as it would from the frog itself. The hero's bounce below uses the same
        // sum.
        const float height =
            ghost->CurrentState() == ZabuState::JumpDown ? _config->JumpHeightDashDown : _config->JumpHeight;
        return ghost->Jump(height + (position().y - ghost->position().y));
    }
    if (!IsHero(player)) return;
    PlayerZabu& hero = *Game::player;
    // A dead hero only makes the frog shake and a living one is bounced. A dashing hero gets
    // neither, yet like the others he reaches the Hit_Animal report and restarts the idle timer.
    if (!hero.isDashing() && hero.isDead()) {
        shakeSeq.Kill();
        shakeSeq = Tweens::PunchRotation(&animator->object(), Vec3(5, 5, 25), 1.25f, 10, 1).Unscaled();
        _fxShake->Play();
    } else if (!hero.isDashing()) {
        interactedWithPlayer = true;
        float height = _config->JumpHeight;
        std::string_view sound = "Beach_Jump_On_Frog";
        if (hero.isJumpingDown()) {
            Report(ObjectiveEvent::Jump_High);
            Report(ObjectiveEvent::Jump_Frog_High);
            height = _config->JumpHeightDashDown;
            sound = "Beach_Jump_On_Frog_High";
        }
        Report(ObjectiveEvent::Jump_Frog);
        hero.Jump(height + (position().y - hero.position().y));
        // An idle trigger still pending could otherwise cut into the bounce animation.
        animator->ResetTrigger(Idle02AnimHash);
        animator->Play(bounceAnimHash, 0);
        _fxBounce->Play();
        Play3D(sound, position());
    }
    Report(ObjectiveEvent::Hit_Animal);
    ResetTimer();
}

void Beach_Frog::OnPlayerPassed(PlayableCharacter&) {
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Frog);
}

void Beach_Frog::OnReset() {
    LevelEntity::OnReset();
    // Stopped before the rotation is restored below, since a running shake would overwrite it.
    shakeSeq.Kill();
    _fxBounce->Stop(true, ParticleStop::StopEmitting);
    _fxShake->Stop(true, ParticleStop::StopEmitting);
    animator->object().SetLocalRotation(startRot);
}

void Beach_MovingWave::OnCreate() {
    LevelEntity::OnCreate();
    triggered = false;
}

void Beach_MovingWave::FixedUpdate() {
    // The step that triggers the wave doesn't move it; rolling begins with the next one.
    if (triggered) {
        SetPosition(position() - object().right() * speed * Time::kFixedStep);
    } else if (player && position().x - player->position().x < range) {
        triggered = true;
    }
}

void Beach_MovingWave::OnReset() {
    LevelEntity::OnReset();
    player = Game::player ? &Game::player->object() : nullptr;
    RestoreInitialPose();
    triggered = false;
}

void Beach_Pole::OnCreate() {
    ObstacleStatic::OnCreate();
    // The ray starts 2.5 up the pole in its own space and runs 5 along its own down, so at unit
    // scale it reaches 2.5 below the origin. No ground on the way means water. This is decided
    // once, at creation.
    const Vec3 from = object().TransformPoint(Vec3(0, 2.5f, 0));
    _isPlacedInWater = !Physics::Raycast(from, -object().up(), 5, LayerMask{Layer::Ground, Layer::GroundTraversable},
                                         Triggers::Ignore);
}

void Beach_SandCastle::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    if (!IsGhostRunner(player)) Kill(&player);
}

void Beach_SandCastle::OnLevelEntityEnter(LevelEntity& entity) {
    LevelEntity::OnLevelEntityEnter(entity);
    // A rolling obstacle passes no character, so the castle crumbles without objectives or
    // slowdown.
    if (dynamic_cast<RollingObstacle*>(&entity)) Kill(nullptr);
}

void Beach_SandCastle::SetActiveDestructables(bool active) {
    ShowBeachParts(disableOnPlayerHit, active);
}

void Beach_SandCastle::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    SetActiveDestructables(false);
    _fxHit->Play();
    // Everything above applies to whoever breaks the castle. An invulnerable hero still gets the
    // two reports below but keeps his speed.
    if (!player || !IsHero(*player)) return;
    interactedWithPlayer = true;
    Report(ObjectiveEvent::Hit_SandCastle);
    Report(ObjectiveEvent::DoLeasureActivity);
    if (player->isInvulnerable()) return;
    Report(ObjectiveEvent::Hit_Slowdown);
    Game::player->MoveSpeedMultiplier(*_config);
}

void Beach_SandCastle::OnReset() {
    LevelEntity::OnReset();
    _fxHit->Stop(true, ParticleStop::StopEmitting);
    SetActiveDestructables(true);
}

void Beach_SandCastle::OnPlayerPassed(PlayableCharacter&) {
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_SandCastle);
}
