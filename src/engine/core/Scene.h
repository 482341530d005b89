#pragma once

#include "engine/core/Component.h"

/// Every live object, and the calling of their hooks.
class Scene {
public:
    static std::span<Object* const> roots() { return topLevel; }
    /// Templates included.
    static int objectCount() { return liveObjects; }
    /// Those that outlive the current scene: kept across scenes, or dormant. A count that grows from one visit of a
    /// world to the next shows something made on each visit and never destroyed.
    static int keptObjectCount();

    template <class T>
    static T* FindComponent(Search search = Search::ActiveOnly) {
        for (const Object* root : topLevel) {
            T* match = root->IsFoundBy(search) ? root->GetComponentInChildren<T>(search) : nullptr;
            if (match) return match;
        }
        return nullptr;
    }

    template <class T>
    static std::vector<T*> FindComponents(Search search = Search::ActiveOnly) {
        std::vector<T*> matches;
        for (const Object* root : topLevel) {
            if (root->IsFoundBy(search))
                root->ForEachComponentInChildren<T>([&](T& match) { matches.push_back(&match); }, search);
        }
        return matches;
    }

    /// An object outside the scene, in which nothing is active and no hook runs until it is woken.
    static Object& CreateDormant(std::string name);
    static void Wake(Object& dormant, Object* parent = nullptr);

    // The parts of a frame, for the engine.
    static void RunStartHooks();
    static void RunFixedUpdates() { RunTick(Component::kFixedTick); }
    static void RunUpdates() { RunTick(Component::kFrameTick); }
    static void RunLateUpdates() { RunTick(Component::kLateTick); }
    static void RunPauseHooks(bool paused);
    static void FinishDestroying();
    /// Destroys, at once, everything that is not kept across scenes.
    static void Unload();
    static void DestroyEverything();

private:
    friend class Component;
    friend class Object;

    static void RunTick(Component::Tick tick);
    static void Enlist(Component& component);
    static void Delist(Component& component, Component::Tick tick);
    static void DestroyNow(std::span<Object* const> objects);
    static void Retire(Component& component);
    static void ExpireSubtree(Object& object);

    static inline std::vector<Object*> topLevel, dormant;
    static inline std::vector<Ref<Object>> doomedObjects;
    static inline std::vector<Ref<Component>> doomedComponents, awaitingStart;
    static inline std::array<std::vector<Component*>, Component::kTickCount> ticking;
    static inline int liveObjects = 0;
};
