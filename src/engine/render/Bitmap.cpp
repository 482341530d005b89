/*
 * Turns picture files into pixel arrays and back, with a few operations on the pixels in between.
 * Load reads a file and passes its contents to Decode, which has SDL_image decode them and copies
 * the result into tightly packed RGBA rows. Save goes the other way, through an encoder that
 * gathers its output in a string. Failure travels as a null surface, an empty optional or an empty
 * string, so callers test for those.
 */
#include "engine/render/Bitmap.h"

#include <SDL_image.h>

#include <cstring>

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

SurfacePtr OwnSurface(SDL_Surface* surface) {
    return {surface, &SDL_FreeSurface};
}

SurfacePtr DecodeSurface(std::string_view file, float svgScale) {
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> stream(SDL_RWFromConstMem(file.data(), int(file.size())),
                                                                    &SDL_RWclose);
    if (!stream) return OwnSurface(nullptr);
    // At scale 1 the general loader will do, since it draws an SVG at its natural size. The 0
    // leaves the stream open for its owner to close.
    if (svgScale == 1 || !IMG_isSVG(stream.get())) return OwnSurface(IMG_Load_RW(stream.get(), 0));

    const SurfacePtr natural = OwnSurface(IMG_LoadSVG_RW(stream.get()));
    if (!natural) return OwnSurface(nullptr);
    // The first pass served only to learn the natural size and has moved the stream on; the second
    // must start at the beginning.
    SDL_RWseek(stream.get(), 0, RW_SEEK_SET);
    // Truncation could give 0, so each side is kept to at least 1: 10 by 3 at a scale of 0.25
    // becomes 2 by 1.
    const Vec2i size = glm::max(Vec2i(Vec2(natural->w, natural->h) * svgScale), 1);
    return OwnSurface(IMG_LoadSizedSVG_RW(stream.get(), size.x, size.y));
}

/// Runs one of SDL's picture writers into a string.
template <class Write>
std::string EncodeWith(const Bitmap& bitmap, Write write) {
    std::string encoded;
    SDL_RWops stream{};
    stream.hidden.unknown.data1 = &encoded;
    // Output is only appended, so whatever offset is asked for, the answer is the length so far.
    stream.seek = [](SDL_RWops* self, Sint64, int) {
        return Sint64(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream.write = [](SDL_RWops* self, const void* data, size_t size, size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    if (bitmap.channels != 4 || bitmap.isEmpty()) return {};
    // The surface borrows the bitmap's bytes without copying them, so it must not outlive the
    // bitmap.
    const SurfacePtr surface =
        OwnSurface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bitmap.bytes.data()), bitmap.size.x,
                                                      bitmap.size.y, 32, bitmap.size.x * 4, SDL_PIXELFORMAT_RGBA32));
    return surface && write(surface.get(), &stream) == 0 ? encoded : std::string();
}

}  // namespace

// Widening to size_t first keeps the product from overflowing an int. The bytes start at zero,
// which is transparent black in RGBA.
Bitmap::Bitmap(Vec2i size, int channels) : size(size), channels(channels), bytes(size_t(size.x) * size.y * channels) {}

Bitmap::Bitmap(Vec2i size, Color fill) : Bitmap(size) {
    // Adding 0.5 before the truncating conversion rounds to the nearest step: 0.5 becomes 128.
    const glm::u8vec4 pixel(glm::clamp(fill.rgba(), 0.0f, 1.0f) * 255.0f + 0.5f);
    for (size_t i = 0; i < bytes.size(); i += 4) std::memcpy(&bytes[i], &pixel, 4);
}

std::optional<Bitmap> Bitmap::Decode(std::string_view file, float svgScale) {
    const SurfacePtr decoded = DecodeSurface(file, svgScale);
    if (!decoded) return std::nullopt;
    const SurfacePtr rgba = OwnSurface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) return std::nullopt;
    Bitmap bitmap({rgba->w, rgba->h});
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one at a time because SDL may pad them: pitch can exceed four bytes a
        // pixel, while a Bitmap has no gaps.
        std::memcpy(bitmap.At(0, y), static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    }
    return bitmap;
}

std::optional<Bitmap> Bitmap::Load(const std::filesystem::path& path, float svgScale) {
    const Files::Contents file = Files::Read(path);
    return file ? Decode(file.bytes, svgScale) : std::nullopt;
}

std::string Bitmap::EncodePng() const {
    return EncodeWith(*this, [](SDL_Surface* surface, SDL_RWops* out) { return IMG_SavePNG_RW(surface, out, 0); });
}

std::string Bitmap::EncodeJpeg(int quality) const {
    return EncodeWith(*this,
                      [&](SDL_Surface* surface, SDL_RWops* out) { return IMG_SaveJPG_RW(surface, out, 0, quality); });
}

Files::Result Bitmap::Save(const std::filesystem::path& path) const {
    const std::string encoded = path.extension() == ".jpg" ? EncodeJpeg() : EncodePng();
    if (encoded.empty()) return {path.string() + ": the picture could not be encoded"};
    return Files::Write(path, encoded);
}

Bitmap Bitmap::Shrunk(int factor) const {
    // The division truncates, so columns and rows left over at the right and bottom are dropped.
    Bitmap small(size / factor);
    for (int y = 0; y < small.size.y; ++y) {
        for (int x = 0; x < small.size.x; ++x) {
            int sum[4] = {};
            for (int i = 0; i < factor * factor; ++i) {
                const uint8_t* pixel = At(x * factor + i % factor, y * factor + i / factor);
                // Colours are weighted by alpha so that clear pixels do not darken the edges. One
                // opaque red pixel among three clear ones sums to 65025 red and 255 alpha, giving
                // red 255 at alpha 63.
                for (int c = 0; c < 3; ++c) sum[c] += pixel[c] * pixel[3];
                sum[3] += pixel[3];
            }
            uint8_t* mean = small.At(x, y);
            for (int c = 0; c < 3; ++c) mean[c] = uint8_t(sum[c] / std::max(sum[3], 1));
            mean[3] = uint8_t(sum[3] / (factor * factor));
        }
    }
    return small;
}

Color Bitmap::ColorAt(int x, int y) const {
    const uint8_t* pixel = At(x, y);
    if (channels == 1) return kWhite.WithAlpha(pixel[0] / 255.0f);
    return Color{float(pixel[0]), float(pixel[1]), float(pixel[2]), float(pixel[3])} * (1 / 255.0f);
}

void Bitmap::Paste(const Bitmap& source, Vec2i corner) {
    // Clips to the overlap in this bitmap's coordinates. A source 4 wide at corner x -1 covers
    // columns 0 to 3, exclusive, and is read from its column 1. Without overlap in y the loop
    // simply does not run.
    const Vec2i from = glm::max(corner, 0);
    const Vec2i to = glm::min(corner + source.size, size);
    if (source.channels != channels || from.x >= to.x) return;
    for (int y = from.y; y < to.y; ++y) {
        std::memcpy(At(from.x, y), source.At(from.x - corner.x, y - corner.y), size_t(to.x - from.x) * channels);
    }
}
