/*
 * Keeps a segment moving with the hero until it can dock onto a partner on the track. OnReset
 * places it relative to him, FixedUpdate makes it catch up and has the partner laid once it is
 * close, and on reaching the partner it snaps into place and stops until the next reset.
 */
#include "level/generation/LevelSegmentLinked.h"

#include "characters/hero/PlayerZabu.h"
#include "engine/physics/RigidBody.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "level/generation/LevelSegmentController.h"

REGISTER(LevelSegmentLinked);
REGISTER(LevelSegmentLinkedDummy);
REGISTER(LevelSegmentPlaylist);

void LevelSegmentLinked::OnReset() {
    const PlayerZabu* player = Game::player.get();
    _defaultMoveSpeed = player ? player->baseMoveSpeed() : 0;
    _velocity = kRight * _defaultMoveSpeed * Game::info->globalSpeedModifier();
    _placedSegment = nullptr;
    isSegmentLinked = false;

    const Vec3 placedAt = position();
    const float heroX = player ? player->position().x : placedAt.x;
    // PlaceSegment sets the position before each reset, so the offsets do not add up over reuse.
    SetPosition({heroX + _placementOffset.x, placedAt.y + _placementOffset.y, placedAt.z + _placementOffset.z});

    LevelSegment::OnReset();
    for (auto it = levelObjects().rbegin(); it != levelObjects().rend(); ++it) {
        if (*it) (*it)->OnLevelSegmentPlaced(*this);
    }
}

float LevelSegmentLinked::distanceToPlayer() const {
    return Game::player ? position().x - Game::player->position().x : 0;
}

void LevelSegmentLinked::RequestLinkedSegment() {
    if (!_placedSegment && Game::level) _placedSegment = Game::level->PlaceSegment(_linkedSegment.get());
}

void LevelSegmentLinked::MoveBy(Vec3 displacement) {
    RigidBody::Move(_body, *this, RigidBody::PositionOf(_body, *this) + displacement);
}

void LevelSegmentLinked::FixedUpdate() {
    const PlayerZabu* player = Game::player.get();
    if (isSegmentLinked || !player || player->isRidingPet()) return;

    // Velocity is the distance moved per step: at 0.2, a gap of 0.15 is closed by snapping instead
    // of overshooting.
    if (_placedSegment && _placedSegment->position().x - position().x < _velocity.x) {
        isSegmentLinked = true;
        RigidBody::Move(_body, *this, _placedSegment->position());
        for (auto it = levelObjects().rbegin(); it != levelObjects().rend(); ++it) {
            if (*it) (*it)->OnLevelSegmentLinked(*this);
        }
    } else {
        // The extra is capped by the gap to the hero, so it does not overtake him; ahead of him it
        // turns negative and slows the segment.
        const float extra = player->isDead() ? _moveSpeed : std::min(_moveSpeed, player->position().x - position().x);
        _velocity = {_defaultMoveSpeed * Game::info->globalSpeedModifier() + extra, 0, 0};
        MoveBy(_velocity);
    }
    // The distance is negative while behind: at velocity 0.2, -0.15 passes and -0.3 does not.
    if (!_placedSegment && distanceToPlayer() >= -_velocity.x) RequestLinkedSegment();
}

LevelSegment* LevelSegmentPlaylist::GetSegmentByIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(entries.size()) || !Game::level) return nullptr;
    return Game::level->GetLevelSegmentById(entries[size_t(index)]);
}
