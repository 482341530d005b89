/*
 * Builds, clones, re-parents, switches and searches the tree of objects. An object is held in a
 * sibling list chosen by its parent and its dormant flag, and attaching or detaching edits that
 * list. Whether it is active is cached from its own flags and its parent's cached state, so
 * changes are worked out from the top down before the components hear of them. Cloning fills a
 * dormant copy first and wakes it last.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/base/Text.h"
#include "engine/core/Scene.h"

namespace {

/// The components that the activations now in progress have yet to tell, innermost last.
std::vector<Component*> componentsToTell;

// Gathers every match below the object, not just the first, so that Locate can tell a unique name
// from an ambiguous one.
void CollectNamed(const Object& object, std::string_view name, std::vector<Object*>& found) {
    for (Object* child : object.children()) {
        if (child->name() == name) found.push_back(child);
        CollectNamed(*child, name, found);
    }
}

}  // namespace

Object::Object(std::string name) : _name(std::move(name)) {
    ++Scene::liveObjects;
}

// Children are deleted straight from the list being looped over, so a dying object must not take
// itself out of its parent's list here.
Object::~Object() {
    for (const Component* component : _components) delete component;
    for (const Object* child : _children) delete child;
    --Scene::liveObjects;
}

Object& Object::Create(std::string name, Object* parent) {
    auto* object = new Object(std::move(name));
    object->Attach(parent);
    // Set directly rather than through RefreshActive, as a new object has no components to tell.
    object->_activeInHierarchy = object->ShouldBeActive();
    return *object;
}

Object& Object::Clone(Object* parent) const {
    Object& copy = CloneDormant();
    Scene::Wake(copy, parent);
    return copy;
}

Object& Object::Clone(Vec3 position, Quat rotation, Object* parent) const {
    Object& copy = CloneDormant();
    // The copy has no parent yet, so the world pose is converted into the space of the parent it
    // is about to get.
    copy.SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
    copy.SetLocalRotation(parent ? Inverse(parent->rotation()) * rotation : rotation);
    Scene::Wake(copy, parent);
    return copy;
}

Object& Object::CloneDormant() const {
    Object& copy = Scene::CreateDormant(_name);
    CloneMap map;
    // Three passes: the map must know every new object and component before fields are copied
    // through it, and every field must be filled before the first OnCloned runs.
    copy.CopyStructureFrom(*this, map);
    map.Seal();
    ForEachPair(copy, [&](Component& to, Component& from) { to.fields().CopyFrom(from.fields(), map); });
    ForEachPair(copy, [&](Component& to, Component& from) { to.OnCloned(from, map); });
    return copy;
}

void Object::CopyStructureFrom(const Object& original, CloneMap& map) {
    map.Add(original, *this);
    _layer = original._layer;
    _activeSelf = original._activeSelf;
    SetLocalPose(original._localPosition, original._localRotation, original._localScale);
    for (const Component* component : original._components) {
        auto* copy = static_cast<Component*>(Types::CreateLike(*component).release());
        // Set before AddComponent, which calls RefreshLive.
        copy->_enabled = component->_enabled;
        map.Add(*component, AddComponent(std::unique_ptr<Component>(copy)));
    }
    for (const Object* child : original._children) Create(child->_name, this).CopyStructureFrom(*child, map);
}

// Pairs by index, which works because CopyStructureFrom appends components and children in the
// original's order.
void Object::ForEachPair(Object& copy, const std::function<void(Component&, Component&)>& visit) const {
    for (size_t i = 0; i < _components.size(); ++i) visit(*copy._components[i], *_components[i]);
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->ForEachPair(*copy._children[i], visit);
}

void Object::Destroy() {
    Scene::doomedObjects.push_back(this);
}

void Object::KeepAcrossScenes() {
    SetParent(nullptr);
    survivesScenes = true;
}

std::string Object::path() const {
    return _parent ? _parent->path() + '/' + _name : _name;
}

void Object::SetLayer(Layer layer) {
    if (std::exchange(_layer, layer) == layer) return;
    ForEachComponent<Component>([](Component& component) {
        if (component.isLive) component.OnLayerChanged();
    });
}

void Object::SetActive(bool active) {
    if (std::exchange(_activeSelf, active) != active) RefreshActive();
}

bool Object::ShouldBeActive() const {
    // Reads the parent's cached flag, so a parent has to be brought up to date before its
    // children.
    return _activeSelf && !isDormant && !isDying && (!_parent || _parent->_activeInHierarchy);
}

void Object::RefreshActive() {
    // All flags change before the first hook runs, so that every hook sees the whole subtree in its new state.
    const size_t first = componentsToTell.size();
    PropagateActive(componentsToTell);
    const size_t end = componentsToTell.size();
    // Goes by index because a hook may switch other objects, and that nested call appends to the
    // same vector and may reallocate it. The nested call cuts the list back to its own start, so
    // the entries up to `end` stay in place.
    for (size_t i = first; i < end; ++i) componentsToTell[i]->RefreshLive();
    componentsToTell.resize(first);
}

void Object::PropagateActive(std::vector<Component*>& affected) {
    // An object whose state does not change ends the descent: below a child that is switched off
    // itself, nothing changes when the parent is switched.
    if (_activeInHierarchy == ShouldBeActive()) return;
    _activeInHierarchy = !_activeInHierarchy;
    affected.insert(affected.end(), _components.begin(), _components.end());
    for (Object* child : _children) child->PropagateActive(affected);
}

Component& Object::AddComponent(std::unique_ptr<Component> component) {
    Component& added = *_components.emplace_back(component.release());
    // The owner must be known before RefreshLive, which may run hooks.
    added._object = this;
    added.RefreshLive();
    return added;
}

Object& Object::root() {
    return _parent ? _parent->root() : *this;
}

std::vector<Object*>& Object::siblings() const {
    return _parent ? _parent->_children : isDormant ? Scene::dormant : Scene::topLevel;
}

void Object::Attach(Object* parent) {
    _parent = parent;
    siblings().push_back(this);
    MarkMoved();
}

// The object must still be in the list that siblings() picks, so this has to run before `_parent`
// or `isDormant` changes. The search starts at the back, and base() - 1 turns the reverse iterator
// into one for the same element.
void Object::Detach() {
    std::vector<Object*>& list = siblings();
    list.erase(std::find(list.rbegin(), list.rend(), this).base() - 1);
}

void Object::SetParent(Object* parent, Keep keep) {
    if (parent == _parent) return;
    if (parent && parent->IsWithin(*this)) return Log::Error("\"{0}\" cannot be its own ancestor", path());

    // The world pose has to be read before Attach, since afterwards it would be worked out from
    // the new parent.
    const Vec3 oldPosition = position(), oldScale = worldScale();
    const Quat oldRotation = rotation();
    Detach();
    Attach(parent);
    if (keep == Keep::WorldPose) {
        const Vec3 parentScale = parent ? parent->worldScale() : Vec3(1);
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 6 under a parent scale of 2 becomes a local 3. On an axis where the
            // parent's scale is 0 no local value could restore it, so the old one stays.
            if (parentScale[axis] != 0) _localScale[axis] = oldScale[axis] / parentScale[axis];
        }
        SetPosition(oldPosition);
        SetRotation(oldRotation);
    }
    // `_activeInHierarchy` still holds the state from before the move here. Only a subtree that
    // stays active gets OnParentChanged; RefreshActive deals with one that switches on or off.
    if (_activeInHierarchy && ShouldBeActive()) {
        ForEachComponentInChildren<Component>([](Component& component) {
            if (component.isLive) component.OnParentChanged();
        });
    }
    RefreshActive();
}

void Object::SetSiblingIndex(int index) {
    // Detaching first makes the index count the remaining siblings, so it is also the final place:
    // A moved to 1 in A, B, C gives B, A, C. Too large an index means last.
    Detach();
    std::vector<Object*>& list = siblings();
    list.insert(list.begin() + Clamp(index, 0, static_cast<int>(list.size())), this);
}

void Object::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

bool Object::IsWithin(const Object& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

Object* Object::Find(std::string_view path) {
    if (path.empty()) return this;
    const std::string_view step = path.substr(0, path.find('/'));
    const auto child = std::ranges::find(_children, step, &Object::_name);
    Object* next = step == "." ? this : step == ".." ? _parent : child != _children.end() ? *child : nullptr;
    // The min keeps substr in range on the last step: for "b" it is min(2, 1) = 1, which leaves an
    // empty path, and that returns the object reached.
    return next ? next->Find(path.substr(std::min(step.size() + 1, path.size()))) : nullptr;
}

Object* Object::FindDescendant(std::string_view name) {
    for (Object* child : _children) {
        if (Object* found = child->_name == name ? child : child->FindDescendant(name)) return found;
    }
    return nullptr;
}

Object& Object::Locate(const Node& path) {
    const std::string_view text = path.text();
    const std::string_view first = text.substr(0, text.find('/'));
    const std::string_view rest = text.substr(std::min(first.size() + 1, text.size()));

    std::vector<Object*> found;
    if (first == "." || first == "..") {
        if (Object* start = Find(first)) found.push_back(start);
    } else {
        // Stops at the nearest scope that yields a match; within a scope, direct children win over
        // deeper descendants, and those over the scope itself.
        for (Object* scope = this; scope && found.empty(); scope = scope->_parent) {
            std::ranges::copy_if(scope->_children, std::back_inserter(found),
                                 [&](Object* c) { return c->_name == first; });
            if (found.empty()) CollectNamed(*scope, first, found);
            if (found.empty() && scope->_name == first) found.push_back(scope);
        }
    }
    // The rest of the path can settle a tie: of two objects called "Door", only the one with a
    // "Handle" survives for "Door/Handle". Outer scopes are not tried again if none survives.
    std::erase_if(found, [rest](Object* start) { return !start->Find(rest); });
    if (found.empty()) path.Fail("there is no object \"{0}\" within reach of \"{1}\"", text, this->path());
    if (found.size() > 1) path.Fail("\"{0}\" could be \"{1}\" or \"{2}\"", text, found[0]->path(), found[1]->path());
    return *found[0]->Find(rest);
}
