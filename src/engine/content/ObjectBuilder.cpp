/*
 * Builds a tree from a stack of pending objects. Advance pops one at a time into MakeObject, which
 * applies the changes from above, expands the description, makes the object and its components,
 * and pushes the children. When the stack is empty it loads the fields of the components, and
 * Finish then checks the changes and calls the hooks. Call Advance until it returns true, and then
 * Take once.
 */
#include "engine/content/ObjectBuilder.h"

#include "engine/content/Content.h"
#include "engine/content/Description.h"
#include "engine/core/Scene.h"

namespace {

void LoadComponentFields(Component& component, const Node& fields) {
    const Fields list = component.fields();
    // A type with its own `enabled` field gets the value as an ordinary field. For the others it
    // is the component's switch, and is kept from the list, which has no such field.
    const bool setsEnabled = fields["enabled"] && !list.Find("enabled");
    if (setsEnabled) component.SetEnabled(fields["enabled"].AsBool());
    list.Load(setsEnabled ? fields.Without("enabled") : fields, {&component.object(), fields}, component.typeName());
}

}  // namespace

// The null parent marks the root.
ObjectBuilder::ObjectBuilder(const Node& description) : objectsToMake{{description, nullptr, {}, 0}} {}

// Also clears away the part of a tree that was made before an error was thrown.
ObjectBuilder::~ObjectBuilder() {
    if (root) root->Destroy();
}

Object& ObjectBuilder::Take() {
    return *std::exchange(root, nullptr);
}

// Both loops draw on one budget, and finishing needs some left over. One object with two
// components and a budget of 3 returns false, and the next call finishes. Do not call it again
// after true, or the OnLoaded hooks would run twice.
bool ObjectBuilder::Advance(int budget) {
    for (; budget > 0 && !objectsToMake.empty(); --budget) {
        // Moved out first, because MakeObject pushes onto the same vector and may reallocate it.
        PendingObject next = std::move(objectsToMake.back());
        objectsToMake.pop_back();
        MakeObject(std::move(next));
    }
    for (; budget > 0 && componentsLoaded < components.size(); --budget) {
        const PendingComponent& next = components[componentsLoaded++];
        if (!next.isLoaded) LoadComponentFields(*next.component, next.fields);
    }
    if (budget > 0) Finish();
    return budget > 0;
}

void ObjectBuilder::MakeObject(PendingObject pending) {
    constexpr int kDeepestTree = 64;
    // The root has depth 0, so 64 levels are allowed. A file that is its own descendant is caught
    // here, since Expand does not look into children.
    if (pending.depth == kDeepestTree) pending.description.Fail("this file contains itself");

    const Node& into = pending.description["into"];
    const std::string name = into ? into.text() : Description::NameOf(pending.description);
    // Changes go in before the expansion, so that they can also set parameters of the file that
    // the object uses.
    const Node description = Description::Expand(ApplyChanges(pending, name));
    Object& object = MakeOrFind(description, name, pending.parent);

    // The plain keys go first, so that components are added to an object whose pose and layer are
    // set, wherever those keys stand in the file.
    for (const auto& [key, value] : description.entries()) {
        if (!Description::IsTypeKey(key)) SetProperty(object, key, value);
    }
    for (const auto& [key, value] : description.entries()) {
        if (Description::IsTypeKey(key)) MakeComponent(object, key, value);
    }
    for (const Node::Entry& entry : description["with"].entries()) {
        pending.changes.insert(pending.changes.begin(), {entry.key.text(), changes.size()});
        changes.push_back({entry, false});
    }

    const size_t first = objectsToMake.size();
    for (const Node& entry : description["children"].items()) {
        for (Node& child : Description::Multiply(entry)) {
            objectsToMake.push_back({std::move(child), &object, pending.changes, pending.depth + 1});
        }
    }
    // The stack is popped from the back, so A, B, C is stored as C, B, A. A and everything below
    // it is made before B, and `into` can therefore find what earlier siblings made.
    std::reverse(objectsToMake.begin() + first, objectsToMake.end());
}

// A change for "lid/handle" becomes "handle" on passing an object named "lid", and is applied to a
// "handle" anywhere below. Objects that do not match pass it on as it is. Once applied it goes no
// deeper on that branch, though siblings have their own copies.
Node ObjectBuilder::ApplyChanges(PendingObject& pending, std::string_view name) {
    Node description = pending.description;
    std::vector<Change> below;
    for (Change change : pending.changes) {
        if (change.pathLeft == name) {
            auto& [entry, isApplied] = changes[change.index];
            description = Description::Overlay(description, entry.value);
            isApplied = true;
            continue;
        }
        // The index is in range: the path starts with the name and is not equal to it, so it is
        // longer.
        if (change.pathLeft.starts_with(name) && change.pathLeft[name.size()] == '/') {
            change.pathLeft.remove_prefix(name.size() + 1);
        }
        below.push_back(change);
    }
    pending.changes = std::move(below);
    return description;
}

Object& ObjectBuilder::MakeOrFind(const Node& description, std::string name, Object* parent) {
    if (!parent) return *(root = &Scene::CreateDormant(std::move(name)));
    // The object exists already, and the rest of the description is applied on top of it.
    if (const Node& into = description["into"]) return parent->Locate(into);
    return Object::Create(std::move(name), parent);
}

void ObjectBuilder::SetProperty(Object& object, const Node& key, const Node& value) {
    const std::string& name = key.text();
    if (name == "at") {
        object.SetLocalPosition(value.AsVec3());
    } else if (name == "turn") {
        Quat turn;
        LoadPlain(turn, value);
        object.SetLocalRotation(turn);
    } else if (name == "scale") {
        object.SetLocalScale(value.AsVec3(1));
    } else if (name == "active") {
        object.SetActive(value.AsBool());
    } else if (name == "layer") {
        object.SetLayer(value.AsEnum<Layer>());
    } else if (name == "id") {
        // emplace keeps the first object, so an id must be unique in the whole tree, used files
        // included.
        if (!objectsById.emplace(value.text(), &object).second) value.Fail("the id \"{0}\" is taken", value.text());
    } else if (name != "name" && name != "children" && name != "with" && name != "into") {
        key.Fail("\"{0}\" is neither a key of an object nor a parameter of the file that it uses", name);
    }
}

void ObjectBuilder::MakeComponent(Object& object, const Node& key, const Node& fields) {
    if (fields.isScalar() && fields.text() == "remove") return;
    // What follows "#" only makes the key unique, so that one object can have two components of a
    // type: "Light" and "Light#2" both make a Light.
    const std::string_view type = std::string_view(key.text()).substr(0, key.text().find('#'));
    std::unique_ptr<Authored> made = Types::Create(type);
    if (!made) key.Fail("there is no component \"{0}\"{1}", type, Suggestion(type, Types::Names()));
    // Types also creates records, so this test must come before the static_cast below.
    if (!dynamic_cast<Component*>(made.get())) key.Fail("{0} is a record, not a component", type);

    Component& component = object.AddComponent(std::unique_ptr<Component>(static_cast<Component*>(made.release())));
    auto* builder = dynamic_cast<ChildBuilder*>(&component);
    components.push_back({&component, fields, builder != nullptr});
    // A ChildBuilder needs its fields to make its children, and those must exist before the other
    // components' fields refer to them. Its own fields are therefore loaded while later objects
    // are still missing.
    if (builder) {
        LoadComponentFields(component, fields);
        builder->BuildChildren({&object, fields});
    }
}

void ObjectBuilder::Finish() {
    // Comes before the hooks, so that a change with no target throws before any of them has run.
    // One match is enough, however many copies there are.
    for (const auto& [entry, isApplied] : changes) {
        if (!isApplied) entry.key.Fail("there is no object \"{0}\" to change", entry.key.text());
    }
    // Every field of the tree is loaded by now, so a hook may read other components.
    for (const PendingComponent& made : components) made.component->OnLoaded({&made.component->object(), made.fields});
    if (!Content::isChecking()) return;
    for (const PendingComponent& made : components) made.component->Check({&made.component->object(), made.fields});
}
