/*
 * Keeps the pieces kinematic until a blast hands them to physics, and takes them back to the poses
 * noted by Initialize on a reset. Blast and reset both kill the running tween first, so an old
 * scaling cannot work against them.
 */
#include "game/motion/ForceObjects.h"

#include "engine/physics/RigidBody.h"

REGISTER(ForceObjects);

void ForceObjects::OnLoaded(const LoadContext&) {
    for (RigidBody* body : objects) {
        if (body) body->SetKinematic(true);
    }
}

void ForceObjects::Initialize() {
    initialized = true;
    // Clearing lets Initialize run again without listing pieces twice, but it notes their present
    // pose, so they must be in place.
    pieces.clear();
    if (objects.empty()) Log::Warning("<b>ForceObjects</b> Missing Objects");
    for (RigidBody* body : objects) {
        if (!body) {
            Log::Warning("<b>ForceObjects</b> Missing Object");
            continue;
        }
        pieces.push_back({body, body->localPosition(), body->localRotation(), body->localScale()});
        if (body->isKinematic()) continue;
        Log::Warning("<b>ForceObjects</b> Object should be kinematic ({0})", body->object().path());
        body->SetKinematic(true);
    }
}

bool ForceObjects::WasInitialized() {
    if (initialized) return true;
    // The call that finds nothing noted does so now and returns false, so its caller skips that
    // turn.
    Initialize();
    Log::Warning("<b>ForceObjects</b> Not Initialized");
    return false;
}

void ForceObjects::ForceObjs() {
    if (!WasInitialized()) return;
    tween.Kill();
    tween = Tweens::Group(this);
    for (const Piece& piece : pieces) {
        if (!piece.body) continue;
        Blast(*piece.body);
        // Inserting each at 0 makes the pieces scale together; a factor of 1 needs no tween.
        if (scaleOverTime != 1) tween.Insert(0, Tweens::Scale(&piece.body->object(), Vec3(scaleOverTime), 1));
    }
}

void ForceObjects::Blast(RigidBody& body) const {
    // Flying pieces are only for the eye, so they leave the run's own draws alone.
    RandomSource& random = Random::looks;
    const float strength = random.Range(force.x, force.y);
    const float lift = random.Range(upForce.x, upForce.y);
    const float spin = random.Range(torquePower.x, torquePower.y);
    // A kinematic body does not respond to impulses, so this must precede them.
    body.SetKinematic(false);
    // The origin moves with the piece: with an offset of -1 in height, a piece at 3 is pushed from
    // 2.
    body.AddExplosionImpulse(strength, body.position() + forceOrigin, radius, lift);
    body.AddTorqueImpulse(spin * random.InsideUnitSphere());
}

void ForceObjects::ResetObjects() {
    if (!WasInitialized()) return;
    tween.Kill();
    for (const Piece& piece : pieces) {
        if (!piece.body) continue;
        // Physics has to let go of the piece first, or it could carry it off the restored pose.
        piece.body->SetKinematic(true);
        piece.body->object().SetLocalPose(piece.position, piece.rotation, piece.scale);
    }
}
