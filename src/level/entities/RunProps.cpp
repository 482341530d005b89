/*
 * Both props vary at each reset: one draws which of its alternatives to show, the other turns its
 * visuals to a random yaw. The second also wobbles when a player enters, and keeps its tweens so
 * that a reset can stop them.
 */
#include "level/entities/RunProps.h"

#include "game/effects/FXRef.h"

REGISTER(RandomProps);
REGISTER(RunSmallObstacle);

namespace {

constexpr int kMaxDraws = 11;
constexpr float kWobbleDegrees = 25;
constexpr float kWobbleSeconds = 0.75f;

}  // namespace

void RandomProps::OnCreate() {
    LevelObject::OnCreate();
    for (Object* alternative : alternatives) {
        if (!alternative) continue;
        alternative->SetActive(true);
        alternative->SetActive(false);
    }
}

void RandomProps::OnReset() {
    LevelObject::OnReset();
    const int count = static_cast<int>(alternatives.size());
    int drawn = randomIndex;
    // Redraws while the result matches the index already held. With one alternative each draw
    // gives 0, so the warning is logged and 0 stays shown.
    for (int draw = 0; draw < kMaxDraws && drawn == randomIndex; ++draw) drawn = Random::Range(0, count);
    if (drawn == randomIndex) Log::Warning("RandomRange: max tries reached");
    randomIndex = drawn;
    for (int i = 0; i < count; ++i) {
        if (alternatives[i]) alternatives[i]->SetActive(i == randomIndex);
    }
}

void RunSmallObstacle::OnCreate() {
    LevelEntity::OnCreate();
    visualsStartRot = visuals->localRotation();
}

void RunSmallObstacle::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    std::erase_if(triggeredSeq, [](const TweenHandle& tween) { return !tween.isPlaying(); });
    const Vec3 punch = Inverse(visuals->rotation()) * Vec3(0, 0, kWobbleDegrees);
    triggeredSeq.push_back(Tweens::PunchRotation(visuals, punch, kWobbleSeconds, 10, 1));
    if (_fxHit) _fxHit->Play();
}

void RunSmallObstacle::OnReset() {
    LevelEntity::OnReset();
    // Stopped before the new yaw is set, or a running wobble could go on turning the visuals.
    for (TweenHandle& tween : triggeredSeq) tween.Kill();
    triggeredSeq.clear();
    visuals->SetLocalRotation(visualsStartRot * Euler(0, Random::Range(startRotation.x, startRotation.y), 0));
}
