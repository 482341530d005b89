/*
 * Keeps three pools of scene objects, each a list of references with a list of names beside it,
 * index for index. A request scans its pool for a free instance made from a template of the same
 * name, then moves and activates it; the template is cloned only when the scan finds none.
 * Deactivating an instance is what gives it back, so a restart or a scene activation frees all
 * three pools at once.
 */
#include "level/pools/ObjectPooler.h"

#include "game/Game.h"
#include "game/camera/LevelCamera.h"

REGISTER(ObjectPooler);

void ObjectPooler::Initialize() {
    miscRoot = &Object::Create("Misc", &object());
    decoRoot = &Object::Create("Deco", &object());
    particlesRoot = &Object::Create("Particles", &object());
    Game::Register(this);
    eventRegistration = Tavrin::EventSystem::Register(this);
}

Object& ObjectPooler::InstanceObject(const Object& original, Vec3 position, Quat rotation) {
    return InstanceOBJ(miscList, miscNames, original, position, rotation, false);
}

Object& ObjectPooler::InstanceDeco(const Object& original, Vec3 position, Quat rotation) {
    return InstanceOBJ(decoList, decoNames, original, position, rotation, true);
}

Object& ObjectPooler::InstanceParticle(const Object& original, Vec3 position, Quat rotation) {
    return InstanceOBJ(particlesList, particlesNames, original, position, rotation, false);
}

bool ObjectPooler::CheckDecoPosition(const Object& object) {
    // With the camera at x 100, a decoration at x 49 gives -51 and may be taken; at x 50 it gives
    // exactly -50 and may not. Without a level camera none counts as behind.
    return Game::levelCamera && object.position().x - Game::levelCamera->position().x < -kDecoBehindCamera;
}

void ObjectPooler::OnReset() {
    ResetObjects(miscList);
    ResetObjects(decoList);
    ResetObjects(particlesList);
}

void ObjectPooler::ResetObjects(const std::vector<Ref<Object>>& list) {
    for (const Ref<Object>& instance : list) {
        if (instance) instance->SetActive(false);
    }
}

Object& ObjectPooler::InstanceOBJ(std::vector<Ref<Object>>& list, std::vector<std::string>& names,
                                  const Object& original, Vec3 position, Quat rotation, bool checkPosition) {
    for (size_t i = 0; i < list.size(); ++i) {
        Object* instance = list[i].get();
        // A destroyed instance reads as null. Its slot stays, so that the indices of both lists
        // still match.
        if (!instance || names[i] != original.name()) continue;
        if (instance->activeInHierarchy() && !(checkPosition && CheckDecoPosition(*instance))) continue;
        instance->SetPosition(position);
        instance->SetRotation(rotation);
        instance->SetActive(true);
        return *instance;
    }
    // In a normal run instances stay where creation puts them, at the top of the scene.
    Object& made = original.Clone(position, rotation, nullptr);
    made.SetName(original.name());
    list.emplace_back(&made);
    // Must be pushed together with the instance, since the scan reads names[i] for list[i].
    names.push_back(original.name());
    made.SetActive(true);
    return made;
}
