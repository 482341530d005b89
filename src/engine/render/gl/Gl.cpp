/*
 * Moves pictures between Bitmap, which is top row first with straight alpha, and the driver, which
 * gets them bottom row first and premultiplied. Upload fills a texture and its smaller levels;
 * MakeTarget instead readies one to draw into, with a multisampled framebuffer beside it if asked.
 * Drawing into that one sets needsResolve, and BindAsTexture and Read copy the samples into the
 * texture before they use it.
 */
#include "engine/render/gl/Gl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gl {
namespace {

void FlipRows(Bitmap& bitmap) {
    const size_t rowBytes = size_t(bitmap.size.x) * bitmap.channels;
    // The two rows meet in the middle; the middle row of an odd height stays put.
    for (int top = 0, bottom = bitmap.size.y - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(bitmap.At(0, top), bitmap.At(0, top) + rowBytes, bitmap.At(0, bottom));
    }
}

void Premultiply(Bitmap& bitmap) {
    for (uint8_t *pixel = bitmap.bytes.data(), *end = pixel + bitmap.bytes.size(); pixel < end; pixel += 4) {
        if (pixel[3] == 255) continue;
        // Adding 127 rounds to the nearest: 200 at alpha 128 becomes (25600 + 127) / 255 = 100.
        for (int c = 0; c < 3; ++c) pixel[c] = uint8_t((pixel[c] * pixel[3] + 127) / 255);
    }
}

void Unpremultiply(Bitmap& bitmap) {
    for (uint8_t *pixel = bitmap.bytes.data(), *end = pixel + bitmap.bytes.size(); pixel < end; pixel += 4) {
        // At full alpha nothing changes, and at 0 there is no colour to recover and a division by
        // 0 to avoid.
        if (pixel[3] == 255 || pixel[3] == 0) continue;
        // Additive drawing can leave a colour above its alpha: 200 at alpha 100 would be 510, so
        // it is capped.
        for (int c = 0; c < 3; ++c) pixel[c] = uint8_t(std::min(pixel[c] * 255 / pixel[3], 255));
    }
}

/// Where each texel of a level half as long takes its two neighbours from, and the share of the second in 256ths: the
/// level above sampled linearly at the texel's centre.
struct Tap {
    int first, second, weight;
};

std::vector<Tap> HalfTaps(int length) {
    const int half = std::max(length / 2, 1);
    std::vector<Tap> taps;
    for (int i = 0; i < half; ++i) {
        // From 5 texels to 2, the first centre falls at 0.5 * 5 / 2 - 0.5 = 0.75: texels 0 and 1,
        // with a weight of 192 for the second.
        const float at = std::max((float(i) + 0.5f) * float(length) / float(half) - 0.5f, 0.0f);
        const int first = std::min(int(at), length - 1);
        // At the edge the second neighbour is the first again, so a length of 1 reads texel 0
        // twice.
        taps.push_back({first, std::min(first + 1, length - 1), int(std::lround((at - float(first)) * 256))});
    }
    return taps;
}

/// The next level down of premultiplied RGBA, as the driver's own mipmaps would have it. Made here, because a software
/// driver makes them by drawing, with shaders that it builds as it goes: the first textures of a start took a tenth of
/// a second and more each, most of the first frame.
Bitmap Halved(const Bitmap& level) {
    const std::vector<Tap> across = HalfTaps(level.size.x), down = HalfTaps(level.size.y);
    Bitmap half({int(across.size()), int(down.size())});
    for (int y = 0; y < half.size.y; ++y) {
        const Tap& row = down[size_t(y)];
        for (int x = 0; x < half.size.x; ++x) {
            const Tap& column = across[size_t(x)];
            const uint8_t* corners[4] = {level.At(column.first, row.first), level.At(column.second, row.first),
                                         level.At(column.first, row.second), level.At(column.second, row.second)};
            // The four weights add up to 256 * 256 = 65536, so shifting by 16 bits divides by
            // their sum.
            const int weights[4] = {(256 - column.weight) * (256 - row.weight), column.weight * (256 - row.weight),
                                    (256 - column.weight) * row.weight, column.weight * row.weight};
            uint8_t* out = half.At(x, y);
            for (int c = 0; c < 4; ++c) {
                // Half of 65536, so that the shift rounds to the nearest instead of down.
                int sum = 1 << 15;
                for (int i = 0; i < 4; ++i) sum += corners[i][c] * weights[i];
                out[c] = uint8_t(sum >> 16);
            }
        }
    }
    return half;
}

void SetSampling(GLint minFilter, GLint wrap) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void Attach(GLenum attachment, GLuint renderbuffer, GLenum format, Vec2i size, int samples) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // A sample count of 0 gives plain storage. The caller must have bound the framebuffer that
    // this attaches to.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer);
}

/// Puts the bound framebuffer back, so that an image can be readied in the middle of drawing into another.
class KeepTarget {
public:
    KeepTarget() { glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &kept); }
    // GL_FRAMEBUFFER sets the binding for reading as well as for drawing, so both end up at the
    // kept one.
    ~KeepTarget() { glBindFramebuffer(GL_FRAMEBUFFER, kept); }

private:
    GLint kept = 0;
};

}  // namespace

void Image::Upload(const Bitmap& pixels, bool repeats) {
    // Flipping and premultiplying work in place, so they are done on a copy and the caller's
    // pixels stay as they are.
    Bitmap upright = pixels;
    FlipRows(upright);
    const bool isColor = pixels.channels == 4;
    if (isColor) Premultiply(upright);

    size = pixels.size;
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are packed without gaps. At the default alignment of 4, a one-channel row 5 wide would
    // be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, isColor ? GL_RGBA8 : GL_R8, size.x, size.y, 0, isColor ? GL_RGBA : GL_RED,
                 GL_UNSIGNED_BYTE, upright.bytes.data());
    // Goes down to 1 by 1, as a mipmap filter needs every level: 8 by 2 is followed by 4 by 1, 2
    // by 1 and 1 by 1.
    for (int level = 1; isColor && (upright.size.x > 1 || upright.size.y > 1); ++level) {
        upright = Halved(upright);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, upright.size.x, upright.size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     upright.bytes.data());
    }
    // A one-channel picture has no smaller levels, and a mipmap filter would make its texture
    // incomplete.
    SetSampling(isColor ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR, repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void Image::MakeTarget(Vec2i targetSize, int samples, bool hasDepth) {
    const KeepTarget keep;
    size = targetSize;
    glBindTexture(GL_TEXTURE_2D, texture);
    // This storage cannot be allocated again for the same texture, so an image becomes a target
    // once; RenderTexture::image sees to that.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
    SetSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const Vec4 transparent;
    // New storage has undefined contents, so it is cleared before anything can sample it.
    glClearBufferfv(GL_COLOR, 0, &transparent.x);

    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for 8 samples where the driver has 4 gives 4; at 1 or below, drawing goes straight
    // into the texture.
    samples = std::min(samples, maxSamples);
    isMultisampled = samples > 1;
    if (isMultisampled) {
        glBindFramebuffer(GL_FRAMEBUFFER, sampledFramebuffer);
        Attach(GL_COLOR_ATTACHMENT0, sampledColor, GL_RGBA8, size, samples);
    }
    // Goes to whichever framebuffer was bound last, the one that is drawn into. Its samples must
    // match the colour's, or the framebuffer is incomplete.
    if (hasDepth) Attach(GL_DEPTH_ATTACHMENT, depth, GL_DEPTH_COMPONENT32F, size, isMultisampled ? samples : 0);
}

void Image::BindAsTexture(int unit) {
    // Without this a multisampled target would show what it held before its latest drawing.
    Resolve();
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Image::BindAsTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, isMultisampled ? sampledFramebuffer : framebuffer);
    glViewport(0, 0, size.x, size.y);
    needsResolve = isMultisampled;
}

Bitmap Image::Read() {
    Resolve();
    const KeepTarget keep;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    return ReadFramebuffer(size);
}

void Image::Resolve() {
    // Clearing the flag first means one copy for each time the image was bound as a target,
    // however often it is then read.
    if (!std::exchange(needsResolve, false)) return;
    const KeepTarget keep;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampledFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Resolving samples needs equal rectangles on both sides. Depth is not copied, so it cannot be
    // read from the texture.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

Bitmap ReadFramebuffer(Vec2i size) {
    Bitmap bitmap(size);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.bytes.data());
    // Undoes what Upload does, so the result is an ordinary Bitmap again.
    FlipRows(bitmap);
    Unpremultiply(bitmap);
    return bitmap;
}

}  // namespace gl
