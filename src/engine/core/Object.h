#pragma once

#include <functional>
#include <span>

#include "engine/core/Authored.h"
#include "engine/core/Layer.h"

class Component;

enum class Search { ActiveOnly, IncludeInactive };
enum class Keep { WorldPose, LocalPose };

/// A node of the scene: a name, a pose, ordered children and ordered components. The scene owns it.
class Object final : public Referent {
public:
    /// An empty, active object, last among the parent's children or at the top of the scene.
    static Object& Create(std::string name, Object* parent = nullptr);
    /// Copies the subtree with its local pose and authored fields. Refs into it lead into the copy; others are kept.
    Object& Clone(Object* parent = nullptr) const;
    /// The same, with the world pose set before any hook runs.
    Object& Clone(Vec3 position, Quat rotation, Object* parent = nullptr) const;
    /// Takes effect at the end of the frame.
    void Destroy();
    /// Moves the object to the top of the scene and spares it when another scene replaces this one.
    void KeepAcrossScenes();

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// "Root/Child/Name", for messages.
    std::string path() const;
    Layer layer() const { return _layer; }
    void SetLayer(Layer layer);

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    /// Create, enable and disable hooks run inside this call.
    void SetActive(bool active);

    Object* parent() const { return _parent; }
    Object& root();
    /// Copy the list before re-parenting or adding children in a loop over it.
    std::span<Object* const> children() const { return _children; }
    void SetParent(Object* parent, Keep keep = Keep::WorldPose);
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// True for the object itself, too.
    bool IsWithin(const Object& ancestor) const;

    /// Follows a path of child names, in which "." and ".." work as in a file system.
    Object* Find(std::string_view path);
    /// The first object of this name anywhere below, depth first.
    Object* FindDescendant(std::string_view name);
    /// Finds an object as content names it: the first step of the path is a child, else any one descendant, else this
    /// object's own name; failing that, the same from each parent in turn. Throws when it finds none or two.
    Object& Locate(const Node& path);

    Vec3 localPosition() const { return _localPosition; }
    Quat localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalScale(Vec3 scale);
    void SetLocalPose(Vec3 position, Quat rotation, Vec3 scale);

    Vec3 position() const { return Vec3(matrix()[3]); }
    Quat rotation() const;
    /// Exact unless an uneven scale is turned further down.
    Vec3 worldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }

    /// From local space to the world.
    const Mat4& matrix() const {
        if (poseIsStale) RefreshPose();
        return worldMatrix;
    }
    /// Changes whenever the world pose may have.
    uint32_t poseVersion() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 TransformVector(Vec3 local) const;
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 InverseTransformVector(Vec3 world) const;

    std::span<Component* const> components() const { return _components; }
    /// On an active object its create and enable hooks run inside this call.
    Component& AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T& AddComponent() {
        [[maybe_unused]] static const bool cloneable = Types::Register<T>();
        return static_cast<T&>(AddComponent(std::make_unique<T>()));
    }

    /// The first component of this class or interface, enabled or not.
    template <class T>
    T* GetComponent() const {
        for (Component* component : _components) {
            if (T* match = dynamic_cast<T*>(component)) return match;
        }
        return nullptr;
    }

    /// The searches begin with the object itself, active or not, and skip others by their own active flag.
    template <class T>
    T* GetComponentInChildren(Search search = Search::ActiveOnly) const {
        T* match = GetComponent<T>();
        for (size_t i = 0; !match && i < _children.size(); ++i) {
            if (_children[i]->IsFoundBy(search)) match = _children[i]->GetComponentInChildren<T>(search);
        }
        return match;
    }

    template <class T>
    T* GetComponentInParent(Search search = Search::ActiveOnly) const {
        T* match = GetComponent<T>();
        for (const Object* above = _parent; !match && above; above = above->_parent) {
            if (above->IsFoundBy(search)) match = above->GetComponent<T>();
        }
        return match;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> matches;
        ForEachComponent<T>([&](T& match) { matches.push_back(&match); });
        return matches;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        std::vector<T*> matches;
        ForEachComponentInChildren<T>([&](T& match) { matches.push_back(&match); }, search);
        return matches;
    }

    template <class T>
    void ForEachComponent(auto&& visit) const {
        for (size_t i = 0; i < _components.size(); ++i) {
            if (T* match = dynamic_cast<T*>(_components[i])) visit(*match);
        }
    }

    /// Depth first, without allocating.
    template <class T>
    void ForEachComponentInChildren(auto&& visit, Search search = Search::ActiveOnly) const {
        ForEachComponent<T>(visit);
        for (size_t i = 0; i < _children.size(); ++i) {
            if (_children[i]->IsFoundBy(search)) _children[i]->ForEachComponentInChildren<T>(visit, search);
        }
    }

private:
    friend class Component;
    friend class Scene;

    explicit Object(std::string name);
    Object(const Object&) = delete;
    ~Object() override;

    bool IsFoundBy(Search search) const { return _activeSelf || search == Search::IncludeInactive; }
    std::vector<Object*>& siblings() const;
    void Attach(Object* parent);
    void Detach();
    bool ShouldBeActive() const;
    void RefreshActive();
    void PropagateActive(std::vector<Component*>& affected);
    void MarkMoved();
    void RefreshPose() const;
    Object& CloneDormant() const;
    void CopyStructureFrom(const Object& original, CloneMap& map);
    void ForEachPair(Object& copy, const std::function<void(Component& to, Component& from)>& visit) const;

    std::string _name;
    Object* _parent = nullptr;
    std::vector<Object*> _children;       ///< Owned.
    std::vector<Component*> _components;  ///< Owned.

    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1, 1, 1};
    mutable Mat4 worldMatrix;
    mutable Quat worldRotation;
    mutable uint32_t _poseVersion = 0;
    mutable bool poseIsStale = true;

    Layer _layer = Layer::Default;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool isDormant = false;  ///< A template, or still being built: inactive whatever its flag says.
    bool isDying = false;
    bool survivesScenes = false;
    bool hasPoseWatcher = false;
};
