#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/gl/Program.h"

namespace gl {

/// Turns queues and lists into the driver's calls. It draws into whatever target is bound.
class Painter {
public:
    /// The one that the graphics own; null until they are started.
    static Painter* current();

    /// A software rasteriser's threads fill nothing until they are handed the work so far. Handed it every
    /// `trianglesPerBatch` triangles, they fill the first while the rest are still being set up; with none, the work
    /// goes at the end of each pass.
    explicit Painter(int trianglesPerBatch = 0);

    /// Without a colour only the depth is cleared.
    void Draw(const RenderQueue& queue, RenderTexture& target, std::optional<Color> clearColor);
    void DrawOverlay(const DrawList& list, Vec2i screenSize);
    /// Covers the target with `source` through one of the picture shaders, laid over `under` if there is one.
    void Cover(const ShaderSource& shader, const Texture& source, Vec2 texel = {}, const Texture* under = nullptr);
    void Clear(Color color);

    /// Uploads the list's textures. Painting an icon draws, so that must be over before the list's own drawing begins.
    static void Prepare(const DrawList& list);

    Graphics::FrameStats stats;
    float seconds = 0;  ///< What materials move by.

private:
    void UploadInstances(const RenderQueue& queue);
    void DrawStep(const RenderQueue& queue, const RenderQueue::Step& step);
    void UseMeshProgram(const RenderQueue& queue, const MeshDraw& draw);
    void UseWaterProgram(const RenderQueue& queue, const MeshDraw& draw);
    Program& UseInPass(const RenderQueue& queue, const ShaderSource& shader, Features features);
    void SetEffects(const Program& program, const MeshDraw& draw) const;
    void SetTextures(const Program& program, const MaterialValues& values) const;
    void SetBones(const Program& program, const MeshDraw& draw, Vec3 origin);
    void DrawInstances(const MeshDraw& draw, int count);

    void UploadTriangles(const DrawList& list);
    void DrawTriangles(const DrawList& list, uint32_t firstIndex, uint32_t endIndex, const Mat4& viewProjection,
                       Vec3 origin);

    Programs programs;
    Texture white;
    Buffer instances, triangleVertices, triangleIndices;
    VertexArray triangleLayout, emptyLayout;
    std::vector<Vec4> rows;
    int pass = 0;
    int trianglesPerBatch;
    int trianglesUnsent = 0;
};

}  // namespace gl
