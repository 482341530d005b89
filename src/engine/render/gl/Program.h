#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "engine/base/Enum.h"
#include "engine/render/gl/Gl.h"
#include "engine/render/gl/ShaderSources.h"

namespace gl {

/// Named as in the shaders.
ENUM(Uniform, viewProjection, camera, fogColor, fogShape, fogGround, toLight, lightColor, shadeColor, rimColor, tint,
     farTint, glintColor, surface, emission, overlay, stain, fresnel, ghost, sway, swayShape, bones, mainTransform,
     emissionTransform, mainTexture, emissionTexture, maskTexture, underTexture, cutoff, origin, texel);

/// Optional stretches of a shader; each is a macro of the same name there.
FLAGS(Features, NONE = 0, EFFECTS = 1, SKINNED = 2, TEXTURED = 4, MASKED = 8, TEXT = 16, GREY = 32, UNDERLAY = 64);

enum TextureUnit { kMainUnit, kEmissionUnit, kMaskUnit, kUnderUnit };

/// One variant of a shader, linked. Setting a value that it lacks does nothing.
class Program {
public:
    Program(const ShaderSource& source, Features features);
    Program(const Program&) = delete;
    ~Program();

    void Use() const { glUseProgram(id); }
    void Set(Uniform uniform, float value) const;
    void Set(Uniform uniform, Vec2 value) const;
    void Set(Uniform uniform, Vec3 value) const;
    void Set(Uniform uniform, Vec4 value) const;
    void Set(Uniform uniform, std::span<const Vec4> values) const;
    void Set(Uniform uniform, const Mat4& value) const;

    /// The pass whose camera, light and fog it holds.
    int pass = -1;

private:
    GLint At(Uniform uniform) const { return locations[size_t(uniform)]; }

    GLuint id;
    std::vector<GLint> locations;
};

/// Builds each variant when it is first used.
class Programs {
public:
    Program& Use(const ShaderSource& source, Features features = Features::NONE);

private:
    std::map<std::pair<const ShaderSource*, Features>, Program> built;
};

}  // namespace gl
