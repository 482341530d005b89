#pragma once

#include "engine/core/Component.h"

namespace SceneObjectExtensions {

/// Inactive children count too.
inline void SetLayer(Object& parent, Layer layer, bool includeChildren = true) {
    parent.SetLayer(layer);
    if (!includeChildren) return;
    for (Object* child : parent.children()) SetLayer(*child, layer);
}

/// On the object that `sibling` is on.
template <class T>
T& GetOrAddComponent(const Component& sibling) {
    T* existing = sibling.GetComponent<T>();
    return existing ? *existing : sibling.object().AddComponent<T>();
}

}  // namespace SceneObjectExtensions
