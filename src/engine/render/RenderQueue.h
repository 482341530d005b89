#pragma once

#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/View.h"

class TriangleRenderer;

/// One part of a mesh, somewhere in the world.
struct MeshDraw {
    const Mesh* mesh = nullptr;
    int part = 0;
    const Material* material = nullptr;
    const MaterialValues* values = nullptr;  ///< The material's own, unless a renderer overrides some.
    Mat4 world;
    std::span<const Mat4> bones;  ///< Each from the mesh's space into the world.
    std::span<const float> blendWeights;
    int order = 0;

    float depth = 0;
    bool isMirrored = false;
    std::optional<Mesh::Part> stretch;  ///< Only these of the mesh's triangles, rather than all of `part`'s.

    bool isTranslucent() const;
};

/// Everything that one camera sees, put in the order and the batches that are cheapest to draw.
class RenderQueue {
public:
    /// Neighbours in `meshes()` that are drawn as instances of the first, or else a stretch of `triangles()`.
    struct Step {
        int firstMesh = 0;
        int meshCount = 0;
        uint32_t firstIndex = 0;
        uint32_t endIndex = 0;
        float depth = 0;
    };

    void Begin(const View& view, const Lighting& lighting);
    /// `center` decides what lies in front of what.
    void Add(MeshDraw draw, Vec3 center);
    void Add(TriangleRenderer& renderer, Vec3 center, int order);
    /// Room for a renderer's values that lasts until the next `Begin`.
    MaterialValues& NewValues();
    /// Opaque things go front to back, so that little is painted twice; translucent ones back to front.
    void Sort();

    const View& view() const { return view_; }
    const Lighting& lighting() const { return lighting_; }
    std::span<const MeshDraw> meshes() const { return meshes_; }
    const DrawList& triangles() const { return triangles_; }
    std::span<const Step> opaqueSteps() const { return opaqueSteps_; }
    std::span<const Step> translucentSteps() const { return translucentSteps_; }

    /// In clip space; it fills what no opaque thing covers.
    DrawList sky;

private:
    struct Translucent {
        int order;
        float depth;
        int sequence;
        TriangleRenderer* renderer;  ///< Null for a mesh.
        MeshDraw draw;
    };

    void SortOpaque();
    void SortTranslucent();

    View view_;
    Vec3 forward;
    Lighting lighting_;
    std::vector<MeshDraw> meshes_;
    std::vector<Translucent> translucent;
    DrawList triangles_;
    std::vector<Step> opaqueSteps_, translucentSteps_;
    std::deque<MaterialValues> values;
    size_t usedValues = 0;
};
