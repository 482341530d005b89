#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Files.h"
#include "engine/base/Math.h"

/// Pixels in memory, top row first: RGBA with straight alpha, or one channel.
struct Bitmap {
    Vec2i size;
    int channels = 4;
    std::vector<uint8_t> bytes;

    Bitmap() = default;
    explicit Bitmap(Vec2i size, int channels = 4);
    Bitmap(Vec2i size, Color fill);

    /// Reads a PNG, JPEG or SVG file's contents. An SVG is drawn at `svgScale` pixels to its unit.
    static std::optional<Bitmap> Decode(std::string_view file, float svgScale = 1);
    static std::optional<Bitmap> Load(const std::filesystem::path& path, float svgScale = 1);

    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 90) const;
    /// Writes JPEG to a ".jpg" and PNG to anything else.
    Files::Result Save(const std::filesystem::path& path) const;

    /// Each pixel is the mean of `factor` by `factor` of these. RGBA only.
    Bitmap Shrunk(int factor) const;

    bool isEmpty() const { return bytes.empty(); }
    /// `y` counts from the top.
    uint8_t* At(int x, int y) { return &bytes[(size_t(y) * size.x + x) * channels]; }
    const uint8_t* At(int x, int y) const { return &bytes[(size_t(y) * size.x + x) * channels]; }
    Color ColorAt(int x, int y) const;
    /// Copies `source` with its top left corner to `corner`; what falls outside is dropped.
    void Paste(const Bitmap& source, Vec2i corner);
};
