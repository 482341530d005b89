#pragma once

namespace gl {

/// The two stages of a program, without the version line.
struct ShaderSource {
    const char* vertex;
    const char* fragment;
    const char* fragmentPrelude = "";  ///< Put before `fragment`.
};

extern const char* const kVertexPrelude;
extern const ShaderSource kMeshShader;
extern const ShaderSource kWaterShader;
extern const ShaderSource kTriangleShader;
extern const ShaderSource kCopyShader;
extern const ShaderSource kSmoothShader;
extern const ShaderSource kBlurShader;

}  // namespace gl
