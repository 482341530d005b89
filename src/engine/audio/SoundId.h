#pragma once

#include <string>

class Node;
struct LoadContext;

/// An authored field that names a sound, or is blank. It is a string that `zorvi-dev check` looks up.
struct SoundId : std::string {
    using std::string::string;
    SoundId(std::string id) : std::string(std::move(id)) {}

    bool isBlank() const;

    void Load(const Node& node, const LoadContext& context);
};
