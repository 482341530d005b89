#pragma once

#include <memory>

#include "engine/core/Fields.h"

/// A field that holds a Sprite, Texture or ModelData: content gives its address, code may also hand it one of its own.
template <class T>
class Resource {
public:
    Resource() = default;
    Resource(std::nullptr_t) {}
    template <std::derived_from<T> Made>
    Resource(std::shared_ptr<Made> made) : shared(std::move(made)) {}

    const T* get() const { return shared.get(); }
    const T* operator->() const { return get(); }
    const T& operator*() const { return *shared; }
    explicit operator bool() const { return shared != nullptr; }
    bool operator==(const Resource&) const = default;

    void Load(const Node& node, const LoadContext&) { *this = node.isNull() ? Resource() : T::Require(node); }

private:
    std::shared_ptr<const T> shared;
};
