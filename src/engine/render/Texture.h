#pragma once

#include <functional>
#include <memory>

#include "engine/render/Bitmap.h"
#include "engine/render/Resource.h"

namespace gl {
struct Image;
}

/// A picture to draw with, (0, 0) at its bottom left. It reaches the graphics driver only when it is first drawn.
class Texture {
public:
    enum class Wrap { Clamp, Repeat };

    /// The SVG, PNG or JPEG file at an address, repeating. Each is read once. Throws a ContentError.
    static Resource<Texture> Require(const Node& address);

    explicit Texture(Bitmap pixels, Wrap wrap = Wrap::Clamp);
    /// Calls `paint` for its pixels when they are needed: once drawn, it keeps them only in the driver.
    Texture(Vec2i size, std::function<Bitmap()> paint, Wrap wrap = Wrap::Clamp);
    virtual ~Texture();

    Vec2i size() const { return size_; }
    int width() const { return size_.x; }
    int height() const { return size_.y; }

    /// A copy of what it shows. A render texture reads as transparent while there is nothing to draw with.
    virtual Bitmap ReadPixels() const;
    /// The pixels, to be changed; the next draw shows the change. Their size must stay.
    Bitmap& EditPixels();

    /// For the renderer.
    virtual gl::Image& image() const;

protected:
    explicit Texture(Vec2i size);

    Vec2i size_;
    mutable std::unique_ptr<gl::Image> image_;

private:
    void Paint() const;

    Wrap wrap = Wrap::Clamp;
    mutable std::function<Bitmap()> paint;
    mutable Bitmap pixels;
    mutable bool isChanged = true;
};

/// A texture that cameras draw into.
class RenderTexture : public Texture {
public:
    /// A picture that is only ever laid over or copied into has no use for a depth buffer.
    enum class Depth { Tested, None };

    /// More than one sample to a pixel smooths the edges.
    explicit RenderTexture(Vec2i size, int samples = 1, Depth depth = Depth::Tested);

    int samples() const { return samples_; }

    Bitmap ReadPixels() const override;
    gl::Image& image() const override;

private:
    int samples_;
    Depth depth;
};
