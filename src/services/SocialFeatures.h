#pragma once

#include <optional>
#include <string>

#include "engine/render/Bitmap.h"
#include "game/Manager.h"

/// Opens the system's share sheet with a picture of the player's result.
class SocialFeatures : public Manager {
public:
    void Initialize() override;
    /// The text and the link go nowhere: only the picture is shared, as a JPEG.
    void ShareViaShareSheet(const std::string& text, const std::string& url, const Bitmap* picture);
};
