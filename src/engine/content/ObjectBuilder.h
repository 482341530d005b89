#pragma once

#include "engine/base/Text.h"
#include "engine/core/Component.h"

/// Turns a description into a dormant tree of objects, in slices. First every object and component is made, then their
/// fields are loaded, so that a reference may point anywhere. A tree that nobody takes is destroyed.
class ObjectBuilder {
public:
    explicit ObjectBuilder(const Node& description);
    ObjectBuilder(const ObjectBuilder&) = delete;
    ~ObjectBuilder();

    /// Makes or loads up to `budget` more things, and tells whether the tree is whole. Throws a ContentError.
    bool Advance(int budget = std::numeric_limits<int>::max());
    Object& Take();

    TextMap<Ref<Object>> objectsById;

private:
    /// One entry of a `with`, on its way down the tree.
    struct Change {
        std::string_view pathLeft;
        size_t index;  ///< In `changes`.
    };

    struct PendingObject {
        Node description;
        Object* parent;
        std::vector<Change> changes;  ///< Innermost first, so that the outermost has the last word.
        int depth;
    };

    struct PendingComponent {
        Component* component;
        Node fields;
        bool isLoaded;
    };

    void MakeObject(PendingObject pending);
    Node ApplyChanges(PendingObject& pending, std::string_view name);
    Object& MakeOrFind(const Node& description, std::string name, Object* parent);
    void SetProperty(Object& object, const Node& key, const Node& value);
    void MakeComponent(Object& object, const Node& key, const Node& fields);
    void Finish();

    Ref<Object> root;
    std::vector<PendingObject> objectsToMake;  ///< The next is last.
    std::vector<PendingComponent> components;
    size_t componentsLoaded = 0;
    std::vector<std::pair<Node::Entry, bool>> changes;  ///< Each `with` entry, and whether it has found its object.
};
