#include "level/entities/SnakeRail.h"

#include "characters/pets/PlayerSnake.h"
#include "engine/physics/spline/Spline.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/MathUtils.h"
#include "game/Game.h"

REGISTER(SnakeRail);

void SnakeRail::OnCreate() {
    LevelEntity::OnCreate();
    midIndex = splineComputer->pointCount() / 2;
    if (splineComputer->pointCount() == 0) return;
    midPoint = splineComputer->points()[midIndex];
    initPoint = midPoint;
}

void SnakeRail::OnReset() {
    LevelEntity::OnReset();
    midIndex = splineComputer->pointCount() / 2;
    if (splineComputer->pointCount() > 0) {
        splineComputer->SetPoint(midIndex, initPoint);
        midPoint = initPoint;
    }
    targetLocalPosition = {};
    // Laid again at rest: a swing left over from its last ride would set a bough that nothing touches bobbing.
    velocity = {};
    // Each placing slides the grain up or down, so that no two look alike.
    if (meshRenderer) meshRenderer->SetVector("_MainTex_ST", Vec4(1, 1, 0, Random::Range(0.0f, 1.0f)));
}

float SnakeRail::SagWeight(Vec3 snake) const {
    const int count = splineComputer->pointCount();
    if (count < 2) return 0;
    const Vec3 first = splineComputer->WorldPoint(0);
    const Vec3 last = splineComputer->WorldPoint(count - 1);
    const Vec3 middle = (first + last) / 2.0f;
    const Vec3 half = middle - first;
    const float lengthSquared = LengthSquared(half);
    if (lengthSquared <= 0) return 0;
    return 1 - std::abs(Dot(half, snake - middle)) / lengthSquared;
}

void SnakeRail::OnPlayerUpdate(PlayableCharacter& player) {
    LevelEntity::OnPlayerUpdate(player);
    auto* snake = dynamic_cast<PlayerSnake*>(&player);
    if (!snake || typeid(*snake) != typeid(PlayerSnake)) return;
    targetLocalPosition = snake->railController->collidingSnakeRail.get() == this
                              ? target * Clamp01(SagWeight(snake->position()))
                              : Vec3();
}

void SnakeRail::FixedUpdate() {
    if (splineComputer->pointCount() == 0) return;
    Spring::Damper(initPoint + targetLocalPosition, midPoint, velocity, 10, 10, 100);
    splineComputer->SetPoint(midIndex, midPoint);
    if (boneCentre) boneCentre->SetPosition(splineComputer->WorldPoint(midIndex) + boneCentreOffset);
    targetLocalPosition = {};
}

void SnakeRail::Update() {
    if (Game::state != GameStateId::Playing || Time::frameCount() % 10 != 1) return;
    CheckContactBox();
}

void SnakeRail::CheckContactBox() {
    // The box is on a child of the rail, "Contact", on the rail's own layer. The probe starts just over the middle of
    // its top face, found through the box's own transform so that it meets the box on a sloped rail too.
    auto* box = GetComponentInChildren<BoxCollider>();
    if (!box) return;
    const Vec3 top = box->center() + Vec3(0, box->size().y * 0.5f, 0);
    const Vec3 from = box->object().TransformPoint(top) + kUp * 0.1f;
    if (Physics::Raycast(from, kDown, 0.2f, LayerMask{Layer::SnakeRail})) return;
    box->Rebuild();
    Log::Warning("{0}: the rail's contact box was lost and has been made anew", object().path());
}
