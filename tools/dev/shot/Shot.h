#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

/// What `zorvi-dev shot` is asked for. Every subject is shown in every state, at every time, from every view.
struct ShotOptions {
    std::vector<std::string> addresses;  ///< Of models, object files, pictures, or folders of them.
    std::string only;                    ///< "models", "objects" or "pictures"; empty for all.
    std::string match;                   ///< A folder's addresses must contain this.
    std::string set;                     ///< YAML keys laid over each subject.
    std::vector<std::string> scenery;    ///< Object files shown along with each subject.

    std::vector<std::string> states;
    std::vector<float> times;
    std::vector<std::string> views;  ///< A side's name, or "yaw:pitch".

    std::optional<Vec2i> size;  ///< Of one picture.
    int columns = 0;
    std::string focus;         ///< The name of an object to frame instead of the whole.
    std::vector<float> frame;  ///< x, y and the height to show there on the track.
    float zoom = 1;
    std::string background;  ///< A colour instead of the sky.
    std::string language;    ///< Of the texts; empty for the default.
    bool hasGrid = false;
    bool hasColliders = false;
    bool isLive = false;  ///< The game's own components run too.
};

/// One picture, or a labelled sheet of several. It starts an engine of its own. A subject that fails
/// is logged and left out; options that make no sense throw.
Bitmap TakeShot(const ShotOptions& options);

/// The whole command. False when anything was logged as an error.
bool RunShot(const ShotOptions& options, const std::filesystem::path& output);
