#pragma once

#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelData.h"

/// Shows a model file. Its bones, attachment points and further meshes become objects below this one, by name.
class Model : public MeshRenderer, public ChildBuilder {
public:
    /// For code; content gives `file`. Once only.
    void Show(Resource<ModelData> model);

    Resource<ModelData> file;
    AUTHORED(MeshRenderer, Required(file))

private:
    void BuildChildren(const LoadContext&) override;
};
