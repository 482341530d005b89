/*
 * Finds a picture among the content and turns it into a texture. Find reads the file and settles
 * its size, from the root tag for an SVG and from the decoded pixels otherwise, so the size is
 * known before an SVG is drawn. MakeTexture then hands over the ready pixels, or for an SVG a
 * function that rasterises it later.
 */
#include "engine/render/PictureFile.h"

#include <sstream>

#include "engine/content/Content.h"

namespace {

constexpr float kLargestSvgRaster = 2048;

/// The numbers in one attribute of a tag.
std::vector<float> AttributeNumbers(std::string_view tag, std::string_view name) {
    const std::string opening = std::string(name) + "=";
    // A match counts only after white space, so that a search for width passes over stroke-width.
    size_t start = tag.find(opening);
    while (start != tag.npos && !std::isspace(tag[start - 1])) start = tag.find(opening, start + 1);
    if (start == tag.npos) return {};

    // Skips the equals sign and the opening quote; the bound keeps substr in range when the tag
    // ends there.
    std::string text(tag.substr(std::min(start + opening.size() + 1, tag.size())));
    std::ranges::replace(text, ',', ' ');
    std::istringstream stream(text);
    std::vector<float> numbers;
    for (float number; stream >> number;) numbers.push_back(number);
    return numbers;
}

}  // namespace

std::optional<PictureFile> PictureFile::Find(std::string_view address) {
    // The order is a preference: of an .svg and a .png at one address, the .svg is taken.
    for (const std::string_view extension : {".svg", ".png", ".jpg"}) {
        PictureFile file;
        file.name = std::string(address) += extension;
        const std::filesystem::path path = Content::sourceFolder() / file.name;
        if (!Files::Exists(path)) continue;

        Files::Contents contents = Files::Read(path);
        if (!contents) throw ContentError(contents.error);
        if (extension == ".svg") {
            file.svg = std::move(contents.bytes);
            file.ReadSvgRoot();
        } else {
            file.pixels = Bitmap::Decode(contents.bytes).value_or(Bitmap());
            file.size = file.pixels.size;
        }
        // The negated form refuses a NaN size too.
        if (!(file.size.x >= 1 && file.size.y >= 1)) throw ContentError(file.name + ": not a picture with a size");
        return file;
    }
    return std::nullopt;
}

void PictureFile::ReadSvgRoot() {
    const size_t start = svg.find("<svg");
    if (start == svg.npos) return;
    const std::string_view root = std::string_view(svg).substr(start, svg.find('>', start) - start);

    const std::vector<float> width = AttributeNumbers(root, "width"), height = AttributeNumbers(root, "height");
    const std::vector<float> viewBox = AttributeNumbers(root, "viewBox");
    // A viewBox of "0 0 64 32" gives 64 by 32, unless width and height are both there to replace
    // it.
    if (viewBox.size() == 4) size = {viewBox[2], viewBox[3]};
    if (!width.empty() && !height.empty()) size = {width[0], height[0]};

    const std::vector<float> slice = AttributeNumbers(root, "data-slice");
    if (slice.size() == 1)
        border = {slice[0], slice[0], slice[0], slice[0]};
    else if (slice.size() == 4)
        border = {slice[0], slice[1], slice[2], slice[3]};
    else if (!slice.empty())
        throw ContentError(name + ": data-slice takes one number or \"left top right bottom\"");
}

std::shared_ptr<Texture> PictureFile::MakeTexture(float svgScale, Texture::Wrap wrap) const {
    if (svg.empty()) return std::make_shared<Texture>(pixels, wrap);
    // The longer side is capped: a 4096 by 1024 picture at svgScale 2 gets a scale of 0.5, and so
    // 2048 by 512 pixels.
    const float scale = std::min(svgScale, kLargestSvgRaster / std::max(size.x, size.y));
    // The lambda owns copies, since it may run after this PictureFile is gone.
    const auto rasterise = [svg = svg, name = name, scale] {
        // The decoder knows an SVG by its first few thousand bytes, so a long prologue is left out.
        std::optional<Bitmap> drawn = Bitmap::Decode(std::string_view(svg).substr(svg.find("<svg")), scale);
        if (!drawn) Log::Error("{0}: the picture cannot be drawn", name);
        return drawn ? std::move(*drawn) : Bitmap({1, 1});
    };
    return std::make_shared<Texture>(Vec2i(size * scale), rasterise, wrap);
}
