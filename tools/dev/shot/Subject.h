#pragma once

#include "dev/shot/Shot.h"
#include "engine/core/Component.h"

/// Something to take a picture of.
struct Subject {
    enum class Kind { Model, Object, Picture };

    /// What the options' addresses and folders stand for.
    static std::vector<Subject> FindAll(const ShotOptions& options);

    /// Puts it into the scene, by default without the game's own components, which need a whole game around them.
    /// Null when it does not load.
    Object* Spawn(const ShotOptions& options) const;
    std::string_view name() const;

    std::string address;
    Kind kind;
    bool isFromFolder = false;
};
