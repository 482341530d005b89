#pragma once

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

/// Replaces the scene with one built from an object file, a slice each frame. The old scene lives until the new one is
/// activated. A bad file logs its error and ends the load with `hasFailed`.
class SceneLoader {
public:
    /// Abandons any load in progress. Activation is held back until AllowActivation.
    static void Begin(std::string_view address);
    /// The scene being built is dropped, and the current one stays.
    static void Abandon();
    /// Built, and waiting to be activated.
    static bool isReady();
    static bool hasFailed();
    /// The switch happens at the start of the first frame in which the scene is ready.
    static void AllowActivation();

    /// Builds and activates within the call, which must not come from a hook. For the first scene and for tools.
    static bool LoadNow(std::string_view address);

    /// The object of the current scene that content gave this `id`.
    static Object* FindById(std::string_view id);

    /// Raised between a new scene's create hooks and its start hooks.
    static Signal<> loaded;

    static void Advance();
};

/// A field that names an object of any scene by its `id`, and reads as null while that scene is not the current one.
struct PersistentId {
    Object* object() const { return SceneLoader::FindById(id); }

    template <class T>
    T* Get() const {
        const Object* found = object();
        return found ? found->GetComponent<T>() : nullptr;
    }

    std::string id;
    AUTHORED_STRUCT(id)
};
