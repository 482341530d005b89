/*
 * Keeps three chunks of scenery around the camera. OnCreate gathers the children into a centre
 * chunk and clones it to either side. After each camera rig update, FollowCamera places the whole
 * strip in chunk-sized leaps plus a parallax shift, and OrderChunks swaps the chunks to hide those
 * leaps. A chunk moved to the right end is varied by its BackgroundRandomizer, if it has one.
 */
#include "game/scenery/BackgroundRepeater.h"

#include "engine/animation/CameraRig.h"
#include "engine/render/Camera.h"

REGISTER(BackgroundRepeater);
REGISTER(BackgroundRandomizer);

void BackgroundRepeater::OnLoaded(const LoadContext& context) {
    // FollowCamera divides by the chunk size and wraps by it, so it must be positive.
    if (chunkSize() <= 0) context.node.Fail("the chunk's right edge must lie beyond its left");
}

void BackgroundRepeater::OnCreate() {
    initialHeight = position().y;
    if (const Camera* camera = Camera::main()) {
        target = &camera->object();
        startOffset = target->position().x;
    }

    // The list is copied first, because creating the centre and moving pieces into it changes the
    // children. The pieces must be inside the centre before it is cloned.
    const std::vector<Object*> scenery(object().children().begin(), object().children().end());
    chunks[1] = &Object::Create("_Center", &object());
    for (Object* piece : scenery) piece->SetParent(chunks[1], Keep::LocalPose);
    chunks[0] = &CopyCenter("_Left", -chunkSize());
    chunks[2] = &CopyCenter("_Right", chunkSize());
    chunks[0]->SetSiblingIndex(0);
    CameraRig::updated.Connect(this, [this] { FollowCamera(); });
}

Object& BackgroundRepeater::CopyCenter(std::string name, float x) {
    Object& copy = chunks[1]->Clone(&object());
    copy.SetName(std::move(name));
    // Converts a world distance into this object's space, so the chunks lie one chunk apart even
    // if it is scaled or turned.
    copy.SetLocalPosition(object().InverseTransformVector(kRight * x));
    return copy;
}

void BackgroundRepeater::FollowCamera() {
    if (!target || !isActiveAndEnabled()) return;
    const Vec3 camera = target->position();
    const float offsetAmount = std::floor(camera.x / chunkSize());
    const float parralaxOffset = Repeat(parallaxAmount * (camera.x - startOffset), chunkSize());

    Vec3 place = position();
    // With a chunk of 20, a parallax of 0.5, a start at 0 and the camera at 50, this is 2 * 20 + 5
    // = 45, so a centred middle chunk covers 35 to 55.
    place.x = offsetAmount * chunkSize() + parralaxOffset;
    if (parallaxAmountVertical > 0) place.y = Lerp(initialHeight, camera.y, parallaxAmountVertical);
    SetPosition(place);
    HideWhenLow(place.y);

    // Whenever the strip leaps by a chunk, the chunks change places so that those in view seem to stay.
    if (offsetAmount != offsetAmountCheck) OrderChunks(offsetAmount - offsetAmountCheck);
    // A jump of half a chunk or more means that the parallax shift has wrapped. As the camera
    // moves right it drops from nearly a chunk to 0 and the strip falls back, so the centre chunk
    // must become the right one.
    if (std::abs(parralaxOffset - parralaxOffsetCheck) >= chunkSize() / 2) OrderChunks(-1);
    offsetAmountCheck = offsetAmount;
    parralaxOffsetCheck = parralaxOffset;
}

void BackgroundRepeater::HideWhenLow(float height) {
    const bool isHidden = height < hideBelowVerticalPosition;
    // The chunks are switched only when the height crosses the limit; the strip goes on following
    // while hidden.
    if (std::exchange(isHiddenBelowVerticalPosition, isHidden) == isHidden) return;
    for (Object* chunk : chunks) chunk->SetActive(!isHidden);
}

void BackgroundRepeater::OrderChunks(float direction) {
    // The places are read before the rotation, so they stay put while the chunks move between
    // them: left, centre, right becomes centre, right, left for a positive direction.
    const std::array places{chunks[0]->localPosition(), chunks[1]->localPosition(), chunks[2]->localPosition()};
    std::ranges::rotate(chunks, chunks.begin() + (direction > 0 ? 1 : 2));
    for (size_t i = 0; i < chunks.size(); ++i) chunks[i]->SetLocalPosition(places[i]);
    // Chunks that move to the left end keep their look. The first update stops here too, as its
    // difference from infinity is negative.
    if (direction <= 0) return;

    auto* randomizer = chunks.back()->GetComponentInChildren<BackgroundRandomizer>(Search::IncludeInactive);
    if (randomizer) randomizer->Randomize();
}

void BackgroundRandomizer::Start() {
    // Until the first Randomize, the random objects are hidden and each toggle shows its first
    // alternative.
    for (const RandomObject& entry : randomObjects) entry.randomObject->SetActive(false);
    for (const ToggleObject& toggle : toggleObjects) toggle.Show(true);
}

void BackgroundRandomizer::Randomize() {
    // At 0 percent nothing is below the limit, so the object is never shown.
    const auto happens = [](float percent) { return Random::looks.Range(0, 100) < percent; };
    for (const RandomObject& entry : randomObjects) entry.randomObject->SetActive(happens(entry.change));
    for (const ToggleObject& toggle : toggleObjects) toggle.Show(happens(50));
}

void BackgroundRandomizer::ToggleObject::Show(bool showFirst) const {
    if (first) first->SetActive(showFirst);
    if (second) second->SetActive(!showFirst);
}
