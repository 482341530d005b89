#pragma once

#include "engine/core/Scene.h"

namespace Tavrin {

/// The base of a component `T` of which there is always one to be had: the one in the scene, or else a new one.
template <class T>
class AlwaysAvailableSingleton : public Component {
public:
    static T& instance() {
        EnsureExists();
        return *_instance;
    }

    static void SetInstance(T* component) { _instance = component; }
    static bool hasInstance() { return static_cast<bool>(_instance); }

    static void EnsureExists() {
        if (!_instance) _instance = Scene::FindComponent<T>();
        if (_instance) return;
        Object& home = Object::Create(Format("{0} (Always Available Singleton)", TypeName<T>()));
        _instance = &home.AddComponent<T>();
    }

private:
    static inline Ref<T> _instance;
};

}  // namespace Tavrin
