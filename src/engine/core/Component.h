#pragma once

#include "engine/base/Random.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"

/// A piece of behaviour on an object. Content may also give any component `enabled: false`.
class Component : public Authored {
public:
    Component() = default;
    Component(const Component&) = delete;

    Object& object() const { return *_object; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// True from just before OnEnable until just before OnDisable.
    bool isActiveAndEnabled() const { return isLive; }
    /// Removes this component, and not its object, at the end of the frame.
    void RemoveComponent();

    /// The sequence runs at once up to its first wait. It goes on while this component is merely disabled, and ends
    /// when the object is deactivated or destroyed. On an inactive object it logs an error and does not start.
    SequenceHandle StartSequence(Sequence sequence) { return Sequences::Start(*this, std::move(sequence)); }
    void StopAllSequences() { Sequences::StopAll(*this); }

    // Short ways to the object.
    const std::string& name() const { return _object->name(); }
    void SetActive(bool active) { _object->SetActive(active); }
    Vec3 position() const { return _object->position(); }
    Quat rotation() const { return _object->rotation(); }
    Vec3 localPosition() const { return _object->localPosition(); }
    Quat localRotation() const { return _object->localRotation(); }
    Vec3 localScale() const { return _object->localScale(); }
    void SetPosition(Vec3 position) { _object->SetPosition(position); }
    void SetRotation(Quat rotation) { _object->SetRotation(rotation); }
    void SetLocalPosition(Vec3 position) { _object->SetLocalPosition(position); }
    void SetLocalRotation(Quat rotation) { _object->SetLocalRotation(rotation); }
    void SetLocalScale(Vec3 scale) { _object->SetLocalScale(scale); }

    template <class T>
    T* GetComponent() const {
        return _object->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(Search search = Search::ActiveOnly) const {
        return _object->GetComponentInChildren<T>(search);
    }
    template <class T>
    T* GetComponentInParent(Search search = Search::ActiveOnly) const {
        return _object->GetComponentInParent<T>(search);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        return _object->GetComponentsInChildren<T>(search);
    }

    // Hooks that the rest of the engine calls on the components of one object.
    virtual void OnPreRender() {}
    virtual void OnPostRender() {}
    virtual void OnRectResized() {}

protected:
    /// Once, when the object first becomes active, even if this component is disabled. Parents come before children.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first step or frame in which it is enabled.
    virtual void Start() {}
    virtual void OnDisable() {}
    /// Only after OnCreate. Refs into the dying subtree still work.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    /// For a clone to take what is not an authored field. Runs before OnCreate, when all fields have been copied.
    virtual void OnCloned(const Component& /*original*/, const CloneMap&) {}
    /// The object, or one above it, has a new parent; or the object has a new layer. Only while enabled.
    virtual void OnParentChanged() {}
    virtual void OnLayerChanged() {}
    /// After WatchPose and while enabled: the world pose has changed for the first time since it was last read.
    /// Only take note here; do not read or set any pose.
    virtual void OnMoved() {}
    void WatchPose() { _object->hasPoseWatcher = true; }

private:
    friend class Object;
    friend class Scene;
    friend class Sequences;

    enum Tick : uint8_t { kFixedTick, kFrameTick, kLateTick, kTickCount };

    // Called in the order in which components were enabled. A class that leaves one alone is never visited for it
    // again, which is why an override cannot call these.
    virtual void FixedUpdate() { SkipTick(kFixedTick); }
    virtual void Update() { SkipTick(kFrameTick); }
    virtual void LateUpdate() { SkipTick(kLateTick); }

    void SkipTick(Tick tick);
    void RefreshLive();

    CALLABLE(Authored, SetEnabled)

    Object* _object = nullptr;
    std::array<int, kTickCount> tickSlots{-1, -1, -1};
    uint8_t* skippedTicks = nullptr;  ///< A bit for each tick, shared by the whole class.
    int sequenceCount = 0;
    bool _enabled = true;
    bool isCreated = false;
    bool isLive = false;
    bool isStarted = false;
    bool isDying = false;
};

/// For a component that makes children from its fields, as a model makes its bones. Its fields are loaded before the
/// rest of the file, so that references can name those children; its own can only name what comes earlier.
class ChildBuilder {
public:
    virtual void BuildChildren(const LoadContext& context) = 0;

protected:
    ~ChildBuilder() = default;
};

/// Clones the component's object, and gives the copy of the component.
template <std::derived_from<Component> T>
T& Clone(const T& original, Object* parent = nullptr) {
    return *original.object().Clone(parent).template GetComponent<T>();
}

template <std::derived_from<Component> T>
T& Clone(const T& original, Vec3 position, Quat rotation, Object* parent = nullptr) {
    return *original.object().Clone(position, rotation, parent).template GetComponent<T>();
}
