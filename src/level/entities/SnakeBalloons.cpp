/*
 * Sends balloons out during the snake's ride and pays for the ones it catches. The controller
 * picks a colour from the star power, the time since the last balloon and a chance roll, then
 * takes an idle balloon from its list or clones one. From there the balloon bobs and drifts by
 * itself until it is picked up or left behind, and goes idle for reuse. The static count of caught
 * gold balloons links the two classes: a pickup raises it, and the controller reads it to decide
 * whether another gold one may come.
 */
#include "level/entities/SnakeBalloons.h"

#include "characters/pets/PlayerSnake.h"
#include "data/save/SaveDataSystem.h"
#include "game/GameInfo.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"

REGISTER(PickupSnakeBalloon);
REGISTER(PickupSnakeBalloonController);

using namespace EntityRules;

namespace {

constexpr float kBalloonPlaceAhead = 40;  ///< Of the snake.
constexpr float kBalloonLostBehind = 20;  ///< Behind the hero, a balloon is gone.
constexpr float kBalloonRedInterval = 2;  ///< Seconds, while the star power is on.
constexpr float kBalloonBlueInterval = 5;
constexpr float kBalloonGoldBaseChance = 0.35f;
constexpr float kBalloonGoldRisingChance = 0.65f;  ///< Added over the ride, until a gold one has been caught.

}  // namespace

void PickupSnakeBalloon::SetBalloonType(BalloonType type) {
    balloonType = type;
    for (const BalloonInfo& info : balloonInfos) {
        if (info.model) info.model->SetActive(info.balloonType == type);
    }
}

void PickupSnakeBalloon::SetBalloonActive(bool active) {
    _isBalloonActive = active;
    SetEnabled(active);
    visuals->SetActive(active);
    collider->SetEnabled(active);
    if (active) {
        ShowPickupWaiting(FX_Idle, FX_IdleBeams, FX_Pickup);
        // A reused balloon starts at rest and rising, whatever its last flight left behind.
        goingUp = true;
        velocity = 0;
    } else {
        ShowPickupTaken(FX_Idle, FX_IdleBeams, FX_Pickup);
    }
}

void PickupSnakeBalloon::OnPickup(PlayableCharacter& playableCharacter) {
    // The balloon goes back to the pool whoever touches it; the exact type check below then keeps
    // the payment from other characters and from classes derived from the snake.
    SetBalloonActive(false);
    auto* snake = dynamic_cast<PlayerSnake*>(&playableCharacter);
    if (!snake || typeid(*snake) != typeid(PlayerSnake)) return;
    Report(ObjectiveEvent::Pickup_SnakeBalloon);
    switch (balloonType) {
        case BalloonType::Blue:
            snake->AddPickup(5, position(), true);
            if (Game::audio) Game::audio->Play_2D("Pickup_SnakeBalloon_Blue");
            break;
        case BalloonType::Red:
            snake->AddPickup(10, position(), true);
            if (Game::audio) Game::audio->Play_2D("Pickup_SnakeBalloon_Red");
            break;
        case BalloonType::Gold:
            ++PickupSnakeBalloonController::amountGoldenBalloonsPickedup;
            snake->SetStarPowerActive(true);
            if (Game::audio) Game::audio->Play_2D("Pickup_SnakeBalloon_Gold");
            break;
    }
}

void PickupSnakeBalloon::FixedUpdate() {
    const float y = position().y;
    if (goingUp && y > topGravPoint) goingUp = false;
    if (!goingUp && y < bottomGravPoint) goingUp = true;
    // Speed changes gradually, so the balloon overshoots its turning heights. With the defaults it
    // takes 40 steps to go from 0.2 to rest, and rises about 3.9 more after passing the top.
    velocity = goingUp ? std::min(velocity + verticalAcceleration, verticalMaxSpeed)
                       : std::max(velocity - verticalAcceleration, -verticalMaxSpeed);
    const float run = Game::info ? Game::info->globalSpeedModifier() : 1;
    const float x = position().x;
    SetPosition(position() + Vec3(horizontalSpeed * run, velocity, 0));
    if (Game::player && x < Game::player->position().x - kBalloonLostBehind) SetBalloonActive(false);
}

// The list grows only when each balloon in it is in use. Clones are made from the first entry, so
// an empty list or a null first entry gives null.
PickupSnakeBalloon* PickupSnakeBalloonController::GetBalloon() {
    for (PickupSnakeBalloon* balloon : balloons) {
        if (balloon && !balloon->isBalloonActive()) return balloon;
    }
    if (balloons.empty() || !balloons.front()) return nullptr;
    const Object& first = balloons.front()->object();
    Object& copy = first.Clone(first.parent());
    copy.SetName(first.name());
    auto* balloon = copy.GetComponent<PickupSnakeBalloon>();
    balloons.emplace_back(balloon);
    return balloon;
}

bool PickupSnakeBalloonController::CanPlaceGold(const PlayerSnake& player, float elapsed, float rideLength) const {
    const float starPower = player.config().starPowerDuration;
    // Gold needs more ride left than the star power lasts, and no more than one gold balloon
    // caught so far.
    if (amountGoldenBalloonsPickedup > 1 || rideLength - starPower - elapsed <= 0) return false;
    // The chance climbs with the ride until the first gold is caught. With a ride of 30, a star
    // power of 10 and 10 elapsed, the share is 0.5 and the chance 0.35 + 0.65 * 0.5 = 0.675. After
    // one catch it stays at 0.35.
    const float share = rideLength - starPower > 0 ? Clamp01(elapsed / (rideLength - starPower)) : 1;
    const float rising = amountGoldenBalloonsPickedup == 0 ? kBalloonGoldRisingChance : 0;
    if (Random::Range(0.0f, 1.0f) >= kBalloonGoldBaseChance + rising * share) return false;
    if (!Game::save || !Game::save->HasDataById("Upgrade_Snake_4")) return false;
    return std::ranges::none_of(balloons, [](const PickupSnakeBalloon* balloon) {
        return balloon && balloon->isBalloonActive() && balloon->isBalloonGold();
    });
}

void PickupSnakeBalloonController::TryPlaceBalloon(PlayerSnake& player) {
    // Without game info the ride length is 0, so nothing is placed.
    const float rideLength = Game::info ? Game::info->petRideDuration() : 0;
    const float elapsed = player.timeSinceLastAttachedPlayer;
    if (elapsed >= rideLength) return;
    if (player.isStarPowerActive() && timeLastPlacedBalloon > kBalloonRedInterval) {
        Place(player, PickupSnakeBalloon::BalloonType::Red);
    } else if (timeLastPlacedBalloon > kBalloonBlueInterval) {
        const bool gold = CanPlaceGold(player, elapsed, rideLength);
        if (gold) ++amountGoldenBalloonsPlaced;
        Place(player, gold ? PickupSnakeBalloon::BalloonType::Gold : PickupSnakeBalloon::BalloonType::Blue);
    }
}

void PickupSnakeBalloonController::Place(PlayerSnake& player, PickupSnakeBalloon::BalloonType type) {
    PickupSnakeBalloon* balloon = GetBalloon();
    // Leaves the timer running, so the next call may try again at once.
    if (!balloon) return;
    // Whole heights with the upper bound left out, hence the + 1: the defaults give 5 to 15, both
    // included.
    const float height = static_cast<float>(Random::Range(balloon->bottomGravPoint, balloon->topGravPoint + 1));
    balloon->SetPosition({player.position().x + kBalloonPlaceAhead, height, 0});
    balloon->SetBalloonType(type);
    balloon->SetBalloonActive(true);
    timeLastPlacedBalloon.Reset();
}

void PickupSnakeBalloonController::OnReset() {
    LevelObject::OnReset();
    // The count is static, so resetting one controller clears it for all of them.
    amountGoldenBalloonsPickedup = 0;
    amountGoldenBalloonsPlaced = 0;
    timeLastPlacedBalloon.Reset();
    for (PickupSnakeBalloon* balloon : balloons) {
        if (balloon) balloon->SetBalloonActive(false);
    }
}
