#pragma once

#include <memory>

#include "engine/render/Texture.h"

/// A picture for the UI or the world. Its address names an SVG, PNG or JPEG file, or a model, which gives its icon.
struct Sprite {
    /// The edges that nine-slicing leaves unstretched; an SVG's root gives them as `data-slice="left top right
    /// bottom"`.
    struct Border {
        float left = 0, top = 0, right = 0, bottom = 0;
    };

    /// An address, or `{model: address, view: [yaw, pitch]}` for an icon from another side. Throws a ContentError.
    static Resource<Sprite> Require(const Node& address);
    /// Logs the error and gives none where that would throw.
    static Resource<Sprite> Find(std::string_view address);

    /// The whole texture, a unit to a pixel.
    explicit Sprite(Resource<Texture> texture) : texture(texture), size(texture->size()) {}

    Resource<Texture> texture;
    Vec2 size;  ///< In canvas units: an SVG's own, whatever it is rasterised at.
    Border border;
};
