#pragma once

#include <string>
#include <string_view>

/// The name of a state, parameter or bone, which compares as fast as a number. Any text converts to one; code that
/// uses a name every step keeps it, and so spares the look-up.
class AnimationName {
public:
    /// No name: playing it does nothing.
    AnimationName() = default;
    AnimationName(std::string_view text);
    AnimationName(const char* text) : AnimationName(std::string_view(text)) {}
    AnimationName(const std::string& text) : AnimationName(std::string_view(text)) {}

    std::string_view text() const { return shared ? std::string_view(*shared) : std::string_view(); }
    bool empty() const { return !shared; }
    bool operator==(const AnimationName&) const = default;

private:
    const std::string* shared = nullptr;
};
