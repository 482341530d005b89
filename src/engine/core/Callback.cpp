/*
 * Turns a method name in content into a call on a live object. Binding finds the target and tests
 * the argument at load time, so that mistakes surface there; calling then loads the argument
 * afresh and runs the method, or does nothing if the target has gone.
 */
#include "engine/core/Callback.h"

#include "engine/core/Component.h"

Callback Callback::Bind(Object& owner, const Node& call, const Node& argument) {
    const std::string_view text = call.text();
    const size_t dot = text.rfind('.');
    const bool hasPath = dot != text.npos;
    const std::string_view methodName = text.substr(hasPath ? dot + 1 : 0);
    Object* object = hasPath ? &owner.Locate(Node::Scalar(std::string(text.substr(0, dot)), call)) : &owner;

    Callback callback;
    callback.argument = argument;
    // SetActive belongs to the object, not to a component. `callback.method` stays empty here, and
    // the call operator takes that as the sign that the target is an Object.
    if (methodName == "SetActive") {
        if (!argument) call.Fail("SetActive needs true or false");
        argument.AsBool();
        callback.target.PointAt(object);
        return callback;
    }
    // With a path only the named object is searched. Without one the search climbs to the root,
    // and the nearest object with a match wins.
    for (; object; object = hasPath ? nullptr : object->parent()) {
        for (Component* component : object->components()) {
            for (const Method& method : component->methods()) {
                if (method.name != methodName) continue;
                // A null self loads the argument without making the call. A bad argument throws
                // here; it does not send the search on to another component.
                method.call(nullptr, argument, {object, call});
                callback.target.PointAt(component);
                callback.method = method;
                return callback;
            }
        }
    }
    call.Fail("nothing answers \"{0}\" from \"{1}\": a component must list the method as CALLABLE", text, owner.path());
}

void Callback::operator()() const {
    Referent* alive = target.referent();
    if (!alive) return;
    if (!method.call) return static_cast<Object*>(alive)->SetActive(argument.AsBool());
    auto* component = static_cast<Component*>(alive);
    try {
        method.call(component, argument, {&component->object(), argument});
    } catch (const ContentError& error) {
        // The argument names an object that has gone since the call was bound.
        Log::Error("{0}", error.what());
    }
}

void Callback::Load(const Node& node, const LoadContext& context) {
    *this = {};
    if (node.isNull()) return;
    if (!context.owner) node.Fail("a record cannot call an object of the scene");
    if (node.isMap()) node.AllowKeys("a call", {"call", "with"});
    *this = Bind(*context.owner, node.isMap() ? node.Require("call") : node, node["with"]);
}

void Callbacks::operator()() const {
    for (const Callback& callback : list) callback();
}

void Callbacks::Load(const Node& node, const LoadContext& context) {
    // A lone call is wrapped as a list of one. Null is passed on unwrapped, or it would become a
    // list with one unset callback.
    LoadValue(list, node.isList() || node.isNull() ? node : Node::List({node}, node), context);
}

void Callbacks::Remap(const CloneMap& map) {
    for (Callback& callback : list) callback.Remap(map);
}
