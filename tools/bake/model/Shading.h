#pragma once

#include "bake/model/Design.h"

namespace bake::model {

/// Works out the colour and the bone weights at the vertices of one instance's mesh.
class Shading {
public:
    Shading(const Design& design, const Instance& instance, const Mesh& mesh);

    Vec3 ModelPosition(Vec3 position) const { return TransformPoint(instance.pose.matrix, position); }
    Vec3 ModelNormal(Vec3 normal) const;

    /// `coat` is the sharp-edged paint over the vertex, or -1.
    Vec4 ColorAt(const Mesh::Vertex& vertex, int coat) const;
    Skeleton::Weights WeightsAt(const Mesh::Vertex& vertex) const;
    /// Whether another piece, which never moves against this one, hides all of these points.
    bool IsBuried(std::span<const Vec3> positions) const;

    bool isSkinned() const;

private:
    Vec4 BaseColor(const Mesh::Vertex& vertex) const;
    /// `local` and `placed` are what the ramp spans, in the piece's space and in the model's.
    float RampHeight(const Mesh::Vertex& vertex, const Shape* shape, const Extent& local, const Extent& placed) const;
    /// 0 in the open, 1 deep in a crevice.
    float Occlusion(Vec3 position, Vec3 normal) const;

    const Design& design;
    const Instance& instance;
    const Piece& piece;
    Extent placedExtent;
    std::vector<const Instance*> neighbours;  ///< The solids of its part that are near enough to shade it.
};

}  // namespace bake::model
