#pragma once

#include "engine/render/MeshRenderer.h"

/// A level sheet of water at its object's height. It is river-blue unless it is given a material.
class WaterPlane : public MeshRenderer {
public:
    Bounds bounds() const override;
    void Submit(RenderQueue& queue, const Bounds& bounds) override;

    float width = 0;    ///< Centred on the object; 0 runs along the whole track.
    float nearZ = -24;  ///< From the object.
    float farZ = 70;
    AUTHORED(MeshRenderer, width, nearZ, farZ)

protected:
    void OnCreate() override;

private:
    float across() const;
    /// The stretch of the mesh's triangles that lies between the view's near and far clip; none when no row does.
    std::optional<Mesh::Part> RowsInView(const View& view, const Mat4& world) const;

    std::vector<float> rowLines;  ///< Across the water, from near to far; each row of cells lies between two.
    uint32_t indicesPerRow = 0;
};
