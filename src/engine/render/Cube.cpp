#include "engine/render/MeshRenderer.h"

/// A plain box of side 1, for warming up materials and for flat backdrops.
class Cube : public MeshRenderer {
    void OnCreate() override { SetMesh(Mesh::Cube()); }
};

REGISTER(Cube);
