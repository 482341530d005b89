/*
 * Keeps pixels on our side until a texture is first drawn, then uploads them through image().
 * EditPixels marks them changed, so that the next image() uploads again. A texture with a paint
 * function may drop its pixels after an upload, and Paint refills them whenever they are read or
 * edited. Render textures have no pixels here and read theirs back from the driver.
 */
#include "engine/render/Texture.h"

#include "engine/base/Text.h"
#include "engine/content/Content.h"
#include "engine/render/PictureFile.h"
#include "engine/render/gl/Gl.h"

namespace {

TextMap<Resource<Texture>> loadedTextures;
AT_SHUTDOWN {
    loadedTextures.clear();
}

}  // namespace

Resource<Texture> Texture::Require(const Node& node) {
    const std::string address = Content::Address(node);
    if (const auto found = loadedTextures.find(address); found != loadedTextures.end()) return found->second;
    const std::optional<PictureFile> file = PictureFile::Find(address);
    if (!file) node.Fail("there is no picture \"{0}\"", address);
    return loadedTextures[address] = file->MakeTexture(1, Wrap::Repeat);
}

Texture::Texture(Vec2i size) : size_(glm::max(size, 1)) {}

Texture::Texture(Bitmap pixels, Wrap wrap) : size_(pixels.size), wrap(wrap), pixels(std::move(pixels)) {}

Texture::Texture(Vec2i size, std::function<Bitmap()> paint, Wrap wrap)
    : size_(size), wrap(wrap), paint(std::move(paint)) {}

Texture::~Texture() = default;

Bitmap Texture::ReadPixels() const {
    Paint();
    return pixels;
}

Bitmap& Texture::EditPixels() {
    // The upload may have dropped the pixels, so they are painted before the caller gets to change
    // them.
    Paint();
    paint = nullptr;  // Changed pixels could not be painted again.
    isChanged = true;
    return pixels;
}

gl::Image& Texture::image() const {
    // The flag starts out true, so the first call uploads. Changes made through an EditPixels
    // reference after this call need another EditPixels to be seen.
    if (std::exchange(isChanged, false)) {
        Paint();
        if (!image_) image_ = std::make_unique<gl::Image>();
        image_->Upload(pixels, wrap == Wrap::Repeat);
        // The driver has its own copy; what can be painted again is painted again if it is ever read.
        if (paint) pixels = {};
    }
    return *image_;
}

void Texture::Paint() const {
    if (paint && pixels.isEmpty()) pixels = paint();
}

RenderTexture::RenderTexture(Vec2i size, int samples, Depth depth) : Texture(size), samples_(samples), depth(depth) {}

Bitmap RenderTexture::ReadPixels() const {
    // Reading before the first draw makes no driver image; it gives a blank bitmap of the right
    // size.
    return image_ ? image_->Read() : Bitmap(size_);
}

gl::Image& RenderTexture::image() const {
    if (!image_) {
        image_ = std::make_unique<gl::Image>();
        image_->MakeTarget(size_, samples_, depth == Depth::Tested);
    }
    return *image_;
}
