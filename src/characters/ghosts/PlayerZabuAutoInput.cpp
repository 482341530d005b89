/*
 * Steers a ghost runner by probing the track around it with rays and boxes and turning what they
 * meet into flags on its GameInput. PickRoutine stores one of three member functions according to
 * the loaded scene, and Fill then calls that one for each decision. The land routine takes a few
 * look-ahead checks per call in rotation, the treetops routine looks for a pad below or a clear
 * way to glide, and the underwater routine strokes at random moments. The check counter and the
 * timers carry over from call to call, so a decision depends on earlier ones as well as on what is
 * in front of the ghost.
 */
#include "characters/ghosts/PlayerZabuAutoInput.h"

#include <algorithm>
#include <cmath>

#include "characters/entities/WorldCollider.h"
#include "characters/ghosts/GhostStates.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/hero/PlayerZabu.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/SceneManager.h"
#include "worlds/australia/AustraliaCreatures.h"
#include "worlds/australia/AustraliaPads.h"
#include "worlds/beach/BeachSmallEntities.h"
#include "worlds/beach/BeachWindArea.h"
#include "worlds/jungle/JunglePlants.h"
#include "worlds/snow/SnowCreatures.h"
#include "worlds/treetops/TreetopsEntities.h"
#include "worlds/underground/UndergroundHazards.h"

namespace {

using S = ZabuState;

constexpr LayerMask kGhostDefault{Layer::Default};
constexpr LayerMask kGhostPickup{Layer::Pickup};
constexpr LayerMask kGhostGroundAndWater{Layer::Ground, Layer::GroundTraversable, Layer::Water};
constexpr LayerMask kGhostAll{Layer::Ground, Layer::GroundTraversable, Layer::Default, Layer::Water};
constexpr int kGhostCheckCount = 7;

// Unit direction in the plane of the run, counted anticlockwise from straight ahead: 0 gives (1,
// 0, 0) and -90 points straight down.
Vec3 BotTurned(float degrees) {
    const float radians = degrees * kDegToRad;
    return {std::cos(radians), std::sin(radians), 0};
}

/// Steeper the slower it runs: about 75 degrees below the horizontal at full speed.
Vec3 BotDownAhead(float gsm, float atFullSpeed, float base) {
    // With atFullSpeed 13 and base -88, a modifier of 1 gives -75 degrees, 0.5 gives -81.5 and 0
    // gives -88. Modifiers above 1 are capped, so a fast ghost looks no further ahead, and a
    // negative one falls back to the base angle.
    return BotTurned(gsm < 0 ? base : std::min(gsm, 1.0f) * atFullSpeed + base);
}

// Goes through the object's transform, so the offset of a ray follows the object's rotation, while
// BotCheckBox adds its offset in world axes.
Vec3 BotOrigin(const PlayerZabuGhost& player, Vec3 localOffsetFromCenter) {
    return player.object().TransformPoint(localOffsetFromCenter + player.config().colliderOffset);
}

bool BotRaycast(const PlayerZabuGhost& player, Vec3 offset, Vec3 dir, float maxDistance, LayerMask layers,
                Triggers triggers = Triggers::Hit) {
    return Physics::Raycast(BotOrigin(player, offset), dir, maxDistance, layers, triggers).has_value();
}

LevelEntity* BotRaycastEntity(const PlayerZabuGhost& player, Vec3 offset, Vec3 dir, float maxDistance, LayerMask layers,
                              Triggers triggers = Triggers::Hit) {
    const std::optional<CastHit> hit = Physics::Raycast(BotOrigin(player, offset), dir, maxDistance, layers, triggers);
    // Null covers both no hit and a hit without a collider, so callers test the entity alone.
    return hit && hit->collider ? LevelEntity::Of(hit->collider->object()) : nullptr;
}

bool BotRaycastHazard(const PlayerZabuGhost& player, Vec3 offset, Vec3 dir, float maxDistance, LayerMask layers) {
    // Judges just the one hit that the cast returns: if that collider is not a hazard, the answer
    // is no, whatever lies behind it.
    const std::optional<CastHit> hit = Physics::Raycast(BotOrigin(player, offset), dir, maxDistance, layers);
    if (!hit || !hit->collider) return false;
    const auto* collider = hit->collider->object().GetComponent<WorldCollider>();
    return collider && collider->HasFlag(CollisionFlag::Hazard);
}

bool BotCheckBox(const PlayerZabuGhost& player, Vec3 origin, Vec3 halfExtents, LayerMask layers, Triggers triggers) {
    return Physics::CheckBox(player.positionCenter() + origin, halfExtents, layers, triggers);
}

template <class T>
bool BotIsExactly(const LevelEntity* entity) {
    // The null test has to come first, because typeid on a dereferenced null pointer of a
    // polymorphic class throws. Unlike dynamic_cast, this rejects classes derived from T.
    return entity && typeid(*entity) == typeid(T);
}

/// The pads on the ground ahead that the bot jumps at.
bool BotIsJumpPadAhead(const LevelEntity* entity) {
    return dynamic_cast<const Jungle_Flower*>(entity) || dynamic_cast<const Beach_Frog*>(entity) ||
           dynamic_cast<const Snow_Seal*>(entity) || dynamic_cast<const Australia_Crocodile*>(entity) ||
           BotIsExactly<Australia_Spider>(entity) || BotIsExactly<Australia_Cactus>(entity);
}

/// The pads below that the bot comes down hard onto: those on the ground, and those that hang in the air.
bool BotIsJumpPadBelow(const LevelEntity* entity) {
    return dynamic_cast<const Jungle_Flower*>(entity) || dynamic_cast<const Beach_Frog*>(entity) ||
           dynamic_cast<const Treetops_Treetop*>(entity) || dynamic_cast<const Snow_Seal*>(entity) ||
           dynamic_cast<const Australia_Crocodile*>(entity) || dynamic_cast<const Australia_Bounce*>(entity) ||
           BotIsExactly<Treetops_BalloonFish>(entity) || BotIsExactly<Australia_Spider>(entity) ||
           BotIsExactly<Australia_Cactus>(entity);
}

/// What it would rather jump over than run into.
bool BotIsJumpOverObstacle(const LevelEntity* entity) {
    return dynamic_cast<const Jungle_Bush*>(entity) || dynamic_cast<const Beach_WindArea*>(entity) ||
           dynamic_cast<const Underground_Bats*>(entity) || dynamic_cast<const Snow_ObstacleStatic_Snowman*>(entity) ||
           BotIsExactly<Beach_SandCastle>(entity);
}

bool BotIsAboveJumpThing(const PlayerZabuGhost& player) {
    // At full speed the ray of length 8 ends about 2 ahead of the centre and 7.7 below it. An
    // entity of a pad type that is a hazard at the moment is turned down.
    const LevelEntity* entity = BotRaycastEntity(player, {}, BotDownAhead(player.globalSpeedModifier(), 13, -88), 8,
                                                 kGhostDefault, Triggers::Hit);
    return entity && !entity->isHazard() && BotIsJumpPadBelow(entity);
}

bool BotIsAboveHazard(const PlayerZabuGhost& player) {
    return BotRaycastHazard(player, {2.5f, -2.5f, 0}, BotDownAhead(player.globalSpeedModifier(), 13, -88), 25,
                            kGhostAll);
}

bool BotWantsToComeDownOnPad(const PlayerZabuAutoInput& bot, const PlayerZabuGhost& player) {
    // The one second keeps the ghost from swiping down right after a pad jump for which RunCheck
    // restarted the timer.
    return bot.timeSinceJumpOnFlower > 1 && BotIsAboveJumpThing(player);
}

}  // namespace

void PlayerZabuAutoInput::PickRoutine() {
    // Without a scene manager the scene is None, which ends in the land routine like the worlds
    // that have no routine of their own.
    const SceneId scene = Game::scene ? Game::scene->currentSceneId : SceneId::None;
    if (scene == SceneId::Level_Underwater) {
        routine = &PlayerZabuAutoInput::GetUnderwaterInput;
    } else if (scene == SceneId::Level_Treetops) {
        routine = &PlayerZabuAutoInput::GetTreeTopsInput;
    } else {
        routine = &PlayerZabuAutoInput::GetJungleInput;
    }
}

// Returns whether this check asks for a jump. Two of the checks also have effects of their own:
// check 0 may set a swipe down, and check 3 may restart the pad timer. Most distances grow with
// the speed modifier, so that a faster ghost reacts sooner.
bool PlayerZabuAutoInput::RunCheck(PlayerZabuGhost& player, GameInput& input, int check) {
    const float gsm = player.globalSpeedModifier();
    switch (check) {
        case 0:
            // At a modifier of 1 the box reaches from 2.5 to 6.5 ahead of the centre, at 0.5 from
            // 2 to 5.
            if (!BotCheckBox(player, {2.5f + 2 * gsm, 0, 0}, {gsm + 1, 1, 0}, kGhostDefault, Triggers::Ignore))
                return false;
            // For half the draws a ghost on a run platform goes down instead of over the obstacle,
            // unless a hazard lies below. Returning false keeps this check from asking for a jump
            // as well.
            if (Random::Value() < 0.5f && player.runController->collidingWithRunPlatform() &&
                !BotIsAboveHazard(player)) {
                input.Set(GameInput::Flag::SwipeDown);
                return false;
            }
            return true;
        // A gap: no ground within 4 below a point 2 ahead. The draw is repeated each time the
        // check comes round, so the jump comes at varying distances from the edge.
        case 1: return Random::Value() < 0.5f && !BotRaycast(player, {2, 0, 0}, kDown, 4, kGroundLayers);
        case 2:
            return BotIsJumpOverObstacle(
                BotRaycastEntity(player, {2, 0, 0}, player.object().right(), 3 * gsm, kGhostDefault));
        case 3:
            if (!BotIsJumpPadAhead(
                    BotRaycastEntity(player, {2, 0, 0}, player.object().right(), 5 * gsm, kGhostDefault)))
                return false;
            // Half the pad jumps restart the timer and so hold back the swipe down for a second;
            // the others may come down hard at once.
            if (Random::Value() < 0.5f) timeSinceJumpOnFlower.Reset();
            return true;
        // The ray starts 4 above the centre and ends level with it, so it finds ground that rises
        // above the middle of the body 5 ahead.
        case 4: return BotRaycast(player, {5, 4, 0}, kDown, 4, kGroundLayers);
        // Looks for pickups from 0.5 to 4.5 ahead and from 2.5 to 5.5 above the centre, within
        // reach of a jump but not of a run.
        case 5: return BotCheckBox(player, {2.5f, 4, 0}, {2, 1.5f, 0}, kGhostPickup, Triggers::Hit);
        default: return BotRaycastHazard(player, {3, 0, 0}, kDown, 9, kGhostGroundAndWater);
    }
}

void PlayerZabuAutoInput::GetJungleInput(PlayerZabuGhost& player, GameInput& input) {
    const float gsm = player.globalSpeedModifier();
    switch (player.CurrentState()) {
        case S::Run:
        case S::Roll: {
            bool wantJump = false;
            // Three of seven checks run per call: 0, 1, 2, then 3, 4, 5, then 6, 0, 1. Each check
            // thus comes round every second or third call.
            for (int i = 0; i < checksPerFrame; ++i) {
                // RunCheck stands left of the || so that it runs even when a jump is already
                // wanted; its swipe and its timer restart would be skipped otherwise.
                wantJump = RunCheck(player, input, iter % kGhostCheckCount) || wantJump;
                // Wraps before it overflows; the cycle goes on where it was.
                iter = (iter + 1) % (kGhostCheckCount * 1000);
            }
            // Asks for headroom from 0.5 to 8.5 ahead and from about 2.9 to 5.6 above the centre,
            // so that the jump does not end in an obstacle overhead.
            if (wantJump && !BotCheckBox(player, {4.5f, 4.25f, 0}, {4, 1.375f, 0}, kGhostDefault, Triggers::Ignore)) {
                input.Set(GameInput::Flag::Pressed);
            }
            break;
        }
        case S::Jump:
            if (const auto* jump = player.GetState<PlayerZabuState>(S::Jump); jump && jump->TimeInState() > 0.2f) {
                input.Set(GameInput::Flag::SwipeDown, BotWantsToComeDownOnPad(*this, player));
            }
            break;
        case S::Fall:
        case S::Glide: {
            input.Set(GameInput::Flag::SwipeDown, BotWantsToComeDownOnPad(*this, player));
            const float height = player.position().y;
            // The second ray starts as far ahead as the ghost is high: from height 10 it looks
            // down 10 ahead, roughly where a steep glide would land. From 16 up neither ray is
            // cast.
            const bool dangerBelow = height < 16 && (BotRaycastHazard(player, {-1.5f, 0, 0}, kDown, 25, kGhostAll) ||
                                                     BotRaycastHazard(player, {height, 0, 0}, kDown, 25, kGhostAll));
            const bool glide =
                dangerBelow ||
                Physics::Raycast(player.positionCenter(), BotDownAhead(gsm, 20, -55), 10, kGhostDefault).has_value();
            input.Set(GameInput::Flag::Down, glide);
            input.Set(GameInput::Flag::Up, !glide);
            // Overrides the glide just chosen, even one chosen for a danger below, when something
            // solid lies ahead: from 2.5 to 8.5 at a modifier of 1.
            if (input.Down() &&
                BotCheckBox(player, {2.5f + 3 * gsm, 0, 0}, {3 * gsm, 1, 0}, kGhostDefault, Triggers::Ignore)) {
                input.Set(GameInput::Flag::Down, false);
                input.Set(GameInput::Flag::Up);
            }
            // Near the moving hazard the chance is 1 in 50 per call, so the dash comes after a
            // varying delay; then ten seconds must pass before another.
            if (Game::movingHazard && Distance(Game::movingHazard->position(), player.position()) < 15 &&
                timeSinceDash > 10 && Random::Value() < 0.02f) {
                input.Set(GameInput::Flag::SwipeRight);
                timeSinceDash.Reset();
            }
            break;
        }
        case S::Swing: {
            // Lets go as the well-timed window opens.
            const auto* swing = player.GetState<PlayerZabuState_Swing>(S::Swing);
            if (swing && swing->vine && swing->vine->isBonusActivated()) input.Set(GameInput::Flag::Pressed);
            break;
        }
        case S::Frozen:
            // Presses on every twelfth count. The counter is shared with the look-ahead checks,
            // which go on from wherever it then stands.
            if (++iter % 12 == 0) input.Set(GameInput::Flag::Pressed);
            break;
        default: break;
    }
    DashThroughEntities(player, input);
}

void PlayerZabuAutoInput::DashThroughEntities(PlayerZabuGhost& player, GameInput& input) {
    // The draw comes after the cooldown test. Without a hero there is nobody to be near, so no
    // dash follows.
    if (timeSinceDash <= 10 || Random::Value() >= 0.5f || !Game::player) return;
    if (std::abs(player.position().x - Game::player->position().x) > 5) return;
    if (!BotRaycastEntity(player, {2, 0, 0}, player.object().right(), 2 * player.globalSpeedModifier(), kGhostDefault))
        return;
    input.Set(GameInput::Flag::SwipeRight);
    timeSinceDash.Reset();
}

void PlayerZabuAutoInput::GetTreeTopsInput(PlayerZabuGhost& player, GameInput& input) {
    const float gsm = player.globalSpeedModifier();
    const S state = player.CurrentState();
    if (state == S::JumpDown) return;
    // At a modifier of 1 the box spans 4 to 8 ahead and 3 to 13 above the centre: the ghost goes
    // for the pad only if nothing solid stands up there.
    if ((state == S::Fall || state == S::Glide) && BotIsAboveJumpThing(player) &&
        !BotCheckBox(player, {2 * gsm + 4, 8, 0}, {2, 5, 0}, kGhostDefault, Triggers::Ignore)) {
        input.Set(GameInput::Flag::SwipeDown);
        return;
    }
    if (!BotCheckBox(player, {1.5f * gsm + 3.5f, 2, 0}, {4, 3, 0}, kGhostDefault, Triggers::Ignore)) {
        input.Set(GameInput::Flag::Up, false);
        input.Set(GameInput::Flag::Down);
    } else {
        // Something stands in the way: stop gliding so as to drop under it.
        input.Set(GameInput::Flag::Down, false);
        input.Set(GameInput::Flag::Up);
    }
}

void PlayerZabuAutoInput::GetUnderwaterInput(PlayerZabuGhost& player, GameInput& input) {
    // timeRandomSwimpUp reads negative until the moment set at the end of the last decision, so
    // this waits for it.
    if (player.CurrentState() != S::Swim || timeSinceSwimpUp < 0.35f || timeRandomSwimpUp <= 0) return;
    const Vec2 band = player.config().clampHeightTopBottom;
    const float range = band.x - band.y;
    // The share of the band, 0 at the bottom (y) and 1 at the top (x): with 8 and -2, a height of
    // 3 gives 0.5. An empty band gives 0, which leads to a stroke up.
    const float h = range > 0 ? (player.position().y - band.y) / range : 0;
    if (h <= 0.75f) {
        input.Set(GameInput::Flag::Pressed);
    } else if (Random::Value() < 0.5f) {
        input.Set(GameInput::Flag::Pressed, false);
        input.Set(GameInput::Flag::SwipeDown);
    }
    // Puts the start of the timer in the future. The wait is at least 0.35 seconds and at most
    // 1.75 at the bottom, 1.25 in the middle and 0.75 at the top, so a low ghost may pause longer.
    // The max keeps the range from turning over when the share exceeds 1.4. A decision to do
    // nothing also sets a new wait.
    timeRandomSwimpUp.Set(timeRandomSwimpUp.now() + Random::Range(0.35f, std::max(0.35f, 1.75f - h)));
}
