/*
 * Carries the settings of a spot in a segment over to the pooled entity that will stand there.
 * pool() chooses where the entity comes from, and CopyTo then writes the settings its kind uses
 * and puts it in place. Fields and methods are found by name at run time, so renaming one in an
 * entity shows up as a logged error here, not when compiling.
 */
#include "level/pools/LevelObjectStandin.h"

#include "characters/entities/LevelEntity.h"
#include "engine/base/Format.h"

REGISTER(LevelObjectPlaceholder);

namespace {

using Kind = LevelObjectPooler::Kind;

template <class T>
void SetField(LevelObject& entity, std::string_view name, const T& value) {
    const std::optional<Field> field = entity.fields().Find(name);
    T* member = field ? field->As<T>() : nullptr;
    // A field of another type ends here like a missing one. The entity keeps its old value, and
    // CopyTo goes on with the rest.
    if (!member) {
        return Log::Error("{0}: {1} has no field \"{2}\" for the stand-in to set", entity.object().path(),
                          entity.typeName(), name);
    }
    *member = value;
}

void CallMethod(LevelObject& entity, std::string_view name, bool argument) {
    // The argument travels as text, in the form that authored data has. The first method of that
    // name is called.
    for (const Method& method : entity.methods()) {
        if (method.name == name) return method.call(&entity, Node::Scalar(argument ? "true" : "false"), {});
    }
    Log::Error("{0}: {1} has no method \"{2}\" for the stand-in to call", entity.object().path(), entity.typeName(),
               name);
}

}  // namespace

LevelObjectPooler::Pool LevelObjectStandin::pool() const {
    using Pool = LevelObjectPooler::Pool;
    switch (kind) {
        // The value matters for plain bananas only: 1 gives Banana, while 5 or 0 gives BigBanana.
        // A conditional banana has one pool for all values.
        case Kind::Banana: return value == 1 ? Pool::Banana : Pool::BigBanana;
        case Kind::ConditionalBanana: return Pool::ConditionalBanana;
        case Kind::Crate: return Pool::Crate;
        case Kind::Barrel: return Pool::Barrel;
        case Kind::Flower: return Pool::Flower;
        case Kind::Crab: return Pool::Crab;
        case Kind::SmallBoarBlock: return Pool::SmallBoarBlock;
        case Kind::NormalBoarBlock: return Pool::NormalBoarBlock;
        case Kind::Treetop: return Pool::Treetop;
        case Kind::Pufferfish: return Pool::Pufferfish;
        case Kind::BalloonFish: return Pool::BalloonFish;
        case Kind::BoarHazard: return Pool::BoarHazard;
    }
    // Reached only by a kind outside the enum.
    return Pool::Banana;
}

// Pooled entities come with the settings of their last use, so each setting listed for the kind is
// written, defaults included.
void LevelObjectStandin::CopyTo(LevelObject& entity, [[maybe_unused]] bool updateHiddenPosition) const {
    switch (kind) {
        case Kind::ConditionalBanana:
            SetField(entity, "rewardGroupId", rewardGroupId);
            SetField(entity, "rewardThreshold", rewardThreshold);
            // A conditional banana takes the two banana fields as well, four in all.
            [[fallthrough]];
        case Kind::Banana:
            SetField(entity, "value", value);
            // The names differ: groupId here is pickupGroupId in the entity.
            SetField(entity, "pickupGroupId", groupId);
            break;
        case Kind::Crate:
        case Kind::Barrel: SetField(entity, "value", value); break;
        case Kind::Crab: CallMethod(entity, "SetHidden", hidden); break;
        case Kind::SmallBoarBlock:
        case Kind::NormalBoarBlock: CallMethod(entity, "SetRandomStartRotation", randomStartRotation); break;
        case Kind::Pufferfish: SetField(entity, "range", range); break;
        case Kind::BoarHazard:
            SetField(entity, "value", value);
            SetField(entity, "explodeOffset", explodeOffset);
            SetField(entity, "explodeRadius", explodeRadius);
            break;
        case Kind::Flower:
        case Kind::Treetop:
        case Kind::BalloonFish: break;
    }
    // The parent comes first, since the position that follows is relative to it.
    entity.object().SetParent(parent.get(), Keep::LocalPose);
    entity.SetLocalPosition(localPosition);
    // A barrel tells whether it was pushed by comparing with this, so it is where it stands now, not in the pool.
    if (auto* levelEntity = dynamic_cast<LevelEntity*>(&entity)) levelEntity->initialLocalPosition = localPosition;
    // Other kinds keep the scale they have.
    if (kind == Kind::Crab) entity.SetLocalScale(localScale);
}

LevelObjectStandin LevelObjectPlaceholder::Standin() const {
    return {.kind = kind,
            .value = value,
            .groupId = groupId,
            .rewardGroupId = rewardGroupId,
            .rewardThreshold = rewardThreshold,
            .hidden = hidden,
            .randomStartRotation = randomStartRotation,
            .range = range,
            .explodeOffset = explodeOffset,
            .explodeRadius = explodeRadius,
            .localScale = {1, 1, 1},
            .localPosition = {},
            .parent = &object()};
}
