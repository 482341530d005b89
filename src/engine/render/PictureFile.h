#pragma once

#include "engine/render/Sprite.h"

/// An SVG, PNG or JPEG file of the content.
class PictureFile {
public:
    /// None when the address has no such file; throws a ContentError when it has a bad one.
    static std::optional<PictureFile> Find(std::string_view address);

    /// An SVG is not rasterised until it is drawn, and then at `svgScale` pixels to its unit.
    std::shared_ptr<Texture> MakeTexture(float svgScale, Texture::Wrap wrap) const;

    Vec2 size;
    Sprite::Border border;

private:
    void ReadSvgRoot();

    std::string name;
    std::string svg;
    Bitmap pixels;
};
