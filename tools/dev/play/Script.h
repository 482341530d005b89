#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"

/// What a play script asks for, a line at a time:
///
///     wait 2.5          seconds of game time
///     tap               the middle of the screen; or `tap 0.8 0.2`, as fractions of its width and height
///     hold 0.4          a finger held down for that long
///     swipe down        or up, left, right
///     key back          or hold, down, right
///     press Play        the button of that name, once it shows; within ten seconds
///     shot menu         a picture into the shots folder, as menu.png
///     ride              the bot plays, undrawn and unhurt, until Zabu sits on a pet, and lets go of it there
///
/// `#` begins a comment.
struct PlayStep {
    enum class Kind { Wait, Tap, Hold, Swipe, Key, Press, Shot, Ride };

    Kind kind = Kind::Wait;
    float seconds = 0;
    Vec2 at{0.5f, 0.5f};  ///< As fractions of the screen, from the bottom left.
    Vec2 direction;
    std::string name;
    std::string where;  ///< "file:line", for messages.
};

struct PlayScript {
    /// Every error of the file is logged, each with its line; nothing on failure.
    static std::optional<PlayScript> Load(const std::filesystem::path& path);
    static std::optional<PlayScript> Parse(std::string_view text, std::string_view fileName);

    std::vector<PlayStep> steps;
};
