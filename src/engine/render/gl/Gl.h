#pragma once

// Only source files under engine/render include this.
#include <GLES3/gl3.h>

#include "engine/render/Bitmap.h"

namespace gl {

/// Owns one of the driver's objects.
template <void (*Generate)(GLsizei, GLuint*), void (*Delete)(GLsizei, const GLuint*)>
class Handle {
public:
    Handle() = default;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (id != 0) Delete(1, &id);
    }

    /// Creates the object when it is first asked for.
    operator GLuint() {
        if (id == 0) Generate(1, &id);
        return id;
    }

private:
    GLuint id = 0;
};

using Buffer = Handle<glGenBuffers, glDeleteBuffers>;
using VertexArray = Handle<glGenVertexArrays, glDeleteVertexArrays>;
using Framebuffer = Handle<glGenFramebuffers, glDeleteFramebuffers>;
using Renderbuffer = Handle<glGenRenderbuffers, glDeleteRenderbuffers>;

/// A texture in the driver, premultiplied and bottom row first, and what it takes to draw into it.
struct Image {
    void Upload(const Bitmap& pixels, bool repeats);
    void MakeTarget(Vec2i size, int samples, bool hasDepth);

    void BindAsTexture(int unit);
    void BindAsTarget();
    Bitmap Read();

private:
    void Resolve();

    Vec2i size;
    Handle<glGenTextures, glDeleteTextures> texture;
    Framebuffer framebuffer, sampledFramebuffer;
    Renderbuffer depth, sampledColor;
    bool isMultisampled = false;
    bool needsResolve = false;
};

/// The bound framebuffer's pixels.
Bitmap ReadFramebuffer(Vec2i size);

}  // namespace gl
