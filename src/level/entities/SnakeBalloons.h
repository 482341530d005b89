#pragma once

#include "characters/IPickup.h"
#include "characters/entities/LevelEntity.h"
#include "foundation/Timer.h"

class FXRef;
class PlayerSnake;

/// A balloon that floats at the snake during its ride, bobbing between two heights: blue pays 5, red (while the star
/// power is on) 10, and gold switches the star power on. Only the snake itself is paid.
class PickupSnakeBalloon : public LevelEntity, public IPickup {
public:
    NESTED_ENUM(BalloonType, Blue, Red, Gold);
    struct BalloonInfo {
        BalloonType balloonType = BalloonType::Blue;
        Ref<Object> model;
        AUTHORED_STRUCT(balloonType, model)
    };

    void SetBalloonType(BalloonType type);
    void SetBalloonActive(bool active);
    void OnPickup(PlayableCharacter& playableCharacter) override;
    bool isBalloonActive() const { return _isBalloonActive; }
    bool isBalloonGold() const { return balloonType == BalloonType::Gold; }
    BalloonType type() const { return balloonType; }

    int topGravPoint = 15;
    int bottomGravPoint = 5;
    float horizontalSpeed = 0.1f;  ///< Per step, times the run's speed factor.
    float verticalAcceleration = 0.005f;
    float verticalMaxSpeed = 0.2f;
    bool goingUp = true;
    float velocity = 0;

private:
    void FixedUpdate() override;

    Ref<Object> visuals;
    Ref<Collider> collider;
    Ref<FXRef> FX_Idle, FX_IdleBeams, FX_Pickup;
    std::vector<BalloonInfo> balloonInfos;
    AUTHORED(LevelEntity, Required(visuals), Required(collider), Required(FX_Idle), Required(FX_IdleBeams),
             Required(FX_Pickup), topGravPoint, bottomGravPoint, horizontalSpeed, verticalAcceleration,
             verticalMaxSpeed, balloonInfos)

    bool _isBalloonActive = false;
    BalloonType balloonType = BalloonType::Blue;
};

/// Sends balloons at the snake from 40 ahead of it every few seconds of its ride: red ones every two seconds while its
/// star power is on, otherwise a blue one every five, now and then a gold one.
class PickupSnakeBalloonController : public LevelObject {
public:
    void TryPlaceBalloon(PlayerSnake& player);
    /// One not in use, or a new copy of the first.
    PickupSnakeBalloon* GetBalloon();
    void OnReset() override;
    const std::vector<Ref<PickupSnakeBalloon>>& allBalloons() const { return balloons; }

    /// Shared by every controller.
    static inline int amountGoldenBalloonsPickedup = 0;
    int amountGoldenBalloonsPlaced = 0;

private:
    void Place(PlayerSnake& player, PickupSnakeBalloon::BalloonType type);
    bool CanPlaceGold(const PlayerSnake& player, float elapsed, float rideLength) const;

    std::vector<Ref<PickupSnakeBalloon>> balloons;
    AUTHORED(LevelObject, balloons)

    Timer timeLastPlacedBalloon{Timer::FixedTime};
};
