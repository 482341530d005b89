/*
 * Calls the hooks of components and destroys objects in stages. A component waits in awaitingStart
 * until RunStartHooks enters it in the ticking lists, which RunTick walks for each part of a
 * frame. FinishDestroying drains the doomed lists, and DestroyNow tears down whole subtrees. Hooks
 * may change these lists during a walk, so the loops go by index, leave holes or work on a list
 * taken aside.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace {

int CountSubtree(const Object& object) {
    int count = 1;
    for (const Object* child : object.children()) count += CountSubtree(*child);
    return count;
}

}  // namespace

Object& Scene::CreateDormant(std::string name) {
    auto* object = new Object(std::move(name));
    object->isDormant = true;
    object->Attach(nullptr);
    return *object;
}

void Scene::Wake(Object& object, Object* parent) {
    object.Detach();
    object.isDormant = false;
    object.Attach(parent);
    object.RefreshActive();
}

void Scene::RunStartHooks() {
    // A start hook may enable more components, which then start in this same pass.
    for (size_t i = 0; i < awaitingStart.size(); ++i) {
        Component* component = awaitingStart[i];
        // A Ref is null once its component is destroyed, and isStarted catches one that was queued
        // twice.
        if (!component || !component->isLive || component->isStarted) continue;
        component->isStarted = true;
        Enlist(*component);
        component->Start();
    }
    awaitingStart.clear();
}

void Scene::Enlist(Component& component) {
    static std::unordered_map<const std::type_info*, uint8_t> skippedByClass;
    // Components of one class share a mask, whose address survives growth of the map. A new mask
    // is zero and skips nothing; 0b010 would skip tick 1 alone.
    if (!component.skippedTicks) component.skippedTicks = &skippedByClass[&typeid(component)];
    for (int tick = 0; tick < Component::kTickCount; ++tick) {
        if (*component.skippedTicks & 1 << tick) continue;
        component.tickSlots[tick] = static_cast<int>(ticking[tick].size());
        ticking[tick].push_back(&component);
    }
}

// Leaves a hole instead of erasing, which keeps the other slots and a running RunTick valid. Slot
// -1 means not listed, so a second call does nothing.
void Scene::Delist(Component& component, Component::Tick tick) {
    const int slot = std::exchange(component.tickSlots[tick], -1);
    if (slot >= 0) ticking[tick][slot] = nullptr;
}

void Scene::RunTick(Component::Tick tick) {
    constexpr std::array kHooks{&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};
    RunStartHooks();

    std::vector<Component*>& list = ticking[tick];
    size_t kept = 0;
    // Closes the holes before any tick hook runs: [A, null, C] becomes [A, C], and C's slot goes
    // from 2 to 1.
    for (Component* component : list) {
        if (!component) continue;
        component->tickSlots[tick] = static_cast<int>(kept);
        list[kept++] = component;
    }
    list.resize(kept);

    // Those enabled meanwhile join the end of the list, and wait for the next round.
    for (size_t i = 0; i < kept; ++i) {
        if (Component* component = list[i]) (component->*kHooks[tick])();
    }
}

void Scene::RunPauseHooks(bool paused) {
    for (Component* component : FindComponents<Component>()) {
        if (component->isLive) component->OnApplicationPause(paused);
    }
}

void Scene::FinishDestroying() {
    while (!doomedComponents.empty() || !doomedObjects.empty()) {
        // Taking the list leaves an empty one for whatever OnDestroy dooms next, which the outer
        // loop then picks up. A component doomed twice is null the second time.
        for (const Ref<Component>& doomed : std::exchange(doomedComponents, {})) {
            Component* component = doomed;
            if (!component) continue;
            Retire(*component);
            std::erase(component->_object->_components, component);
            component->ExpireRefs();
            delete component;
        }
        for (const Ref<Object>& doomed : std::exchange(doomedObjects, {})) {
            if (Object* object = doomed) DestroyNow({&object, 1});
        }
    }
}

int Scene::keptObjectCount() {
    int count = 0;
    for (const Object* object : topLevel) {
        if (object->survivesScenes) count += CountSubtree(*object);
    }
    for (const Object* object : dormant) count += CountSubtree(*object);
    return count;
}

void Scene::Unload() {
    std::vector<Object*> leaving = topLevel;
    std::erase_if(leaving, [](const Object* object) { return object->survivesScenes; });
    DestroyNow(leaving);
}

void Scene::DestroyEverything() {
    Unload();
    while (!topLevel.empty() || !dormant.empty()) DestroyNow(std::vector(topLevel.empty() ? dormant : topLevel));
    FinishDestroying();
    awaitingStart.clear();
    ticking = {};
}

// Works in passes over the whole batch, so that while OnDestroy runs, this call has not yet
// deleted any of its objects or expired their Refs. Refs into the subtrees expire before the first
// delete.
void Scene::DestroyNow(std::span<Object* const> objects) {
    for (Object* object : objects) {
        object->isDying = true;
        object->RefreshActive();
    }
    for (Object* object : objects) {
        for (Component* component : object->GetComponentsInChildren<Component>(Search::IncludeInactive)) {
            // An earlier hook may have carried it to safety, as a pool takes back its objects.
            if (component->object().IsWithin(*object)) Retire(*component);
        }
    }
    for (Object* object : objects) {
        object->Detach();
        ExpireSubtree(*object);
    }
    for (const Object* object : objects) delete object;
}

void Scene::Retire(Component& component) {
    // Makes OnDestroy run at most once, even if the hook leads back here.
    if (std::exchange(component.isDying, true)) return;
    component.RefreshLive();
    if (component.isCreated) component.OnDestroy();
}

void Scene::ExpireSubtree(Object& object) {
    object.ExpireRefs();
    for (Component* component : object._components) component->ExpireRefs();
    for (Object* child : object._children) ExpireSubtree(*child);
}
