#pragma once

#include "engine/core/Authored.h"

/// A call that content has bound by name: `Open`, `Lid.Open` or `{call: Lid.SetSpeed, with: 2}`.
/// Without an object's path, the method is looked for on the owner and then on its parents. Every object answers
/// `SetActive`, and every component `SetEnabled`.
class Callback {
public:
    /// Throws a ContentError that points at `call` when nothing answers it, or when the argument does not fit.
    static Callback Bind(Object& owner, const Node& call, const Node& argument = {});

    /// Does nothing when unset or when the target is gone.
    void operator()() const;
    explicit operator bool() const { return target.referent() != nullptr; }

    void Load(const Node& node, const LoadContext& context);
    void Remap(const CloneMap& map) { map.Remap(target); }

private:
    RefBase target;  ///< A component; the object itself for SetActive.
    Method method{};
    Node argument;
};

/// One Callback or a list of them, made in order.
class Callbacks {
public:
    void operator()() const;
    bool empty() const { return list.empty(); }

    void Load(const Node& node, const LoadContext& context);
    void Remap(const CloneMap& map);

private:
    std::vector<Callback> list;
};
