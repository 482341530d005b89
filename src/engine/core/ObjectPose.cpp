/*
 * Keeps local poses as the source and works out world poses only when they are read. A setter
 * marks the object and everything below it stale; a reader refreshes the object after its
 * ancestors. So a stale object never has a fresh one below it, which lets marking stop early.
 */
#include "engine/core/Component.h"

void Object::SetLocalPosition(Vec3 position) {
    if (std::exchange(_localPosition, position) != position) MarkMoved();
}

void Object::SetLocalRotation(Quat rotation) {
    if (std::exchange(_localRotation, rotation) != rotation) MarkMoved();
}

void Object::SetLocalScale(Vec3 scale) {
    if (std::exchange(_localScale, scale) != scale) MarkMoved();
}

void Object::SetLocalPose(Vec3 position, Quat rotation, Vec3 scale) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
    SetLocalScale(scale);
}

Quat Object::rotation() const {
    if (poseIsStale) RefreshPose();
    return worldRotation;
}

Vec3 Object::worldScale() const {
    const Mat4& axes = matrix();
    // matrix() above has also refreshed `worldRotation`. Projecting each column on its turned axis
    // keeps the sign, so a mirrored axis reads as -1 where its length would give 1.
    const glm::mat3 turn = glm::mat3_cast(worldRotation);
    return {Dot(Vec3(axes[0]), turn[0]), Dot(Vec3(axes[1]), turn[1]), Dot(Vec3(axes[2]), turn[2])};
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Object::SetRotation(Quat rotation) {
    SetLocalRotation(glm::normalize(_parent ? Inverse(_parent->rotation()) * rotation : rotation));
}

uint32_t Object::poseVersion() const {
    if (poseIsStale) RefreshPose();
    return _poseVersion;
}

Vec3 Object::TransformPoint(Vec3 local) const {
    return position() + TransformVector(local);
}

Vec3 Object::TransformVector(Vec3 local) const {
    const Mat4& axes = matrix();
    return Vec3(axes[0]) * local.x + Vec3(axes[1]) * local.y + Vec3(axes[2]) * local.z;
}

Vec3 Object::InverseTransformPoint(Vec3 world) const {
    return InverseTransformVector(world - position());
}

Vec3 Object::InverseTransformVector(Vec3 world) const {
    // Level by level rather than by an inverse matrix, so that one flattened axis does not spoil the other two.
    Vec3 local = Inverse(_localRotation) * (_parent ? _parent->InverseTransformVector(world) : world);
    // With no rotation or parent, a scale of (2, 0, 1) turns (4, 5, 3) into (2, 0, 3).
    for (int axis = 0; axis < 3; ++axis) local[axis] = _localScale[axis] != 0 ? local[axis] / _localScale[axis] : 0;
    return local;
}

void Object::MarkMoved() {
    // Whatever lies below a stale object is stale already.
    if (poseIsStale) return;
    poseIsStale = true;
    // Runs after the flag is set, so that a hook reading the pose gets the new one. Further moves
    // return early until something reads the pose, so they bring no further OnMoved.
    for (size_t i = 0; hasPoseWatcher && i < _components.size(); ++i) {
        if (_components[i]->isLive) _components[i]->OnMoved();
    }
    for (Object* child : _children) child->MarkMoved();
}

void Object::RefreshPose() const {
    worldMatrix = PoseMatrix(_localPosition, _localRotation, _localScale);
    worldRotation = _localRotation;
    if (_parent) {
        worldMatrix = _parent->matrix() * worldMatrix;
        // Reads the parent's field directly, which is up to date only because matrix() was called
        // on the parent just before.
        worldRotation = _parent->worldRotation * worldRotation;
    }
    ++_poseVersion;
    poseIsStale = false;
}
