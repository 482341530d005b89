#pragma once

#include "engine/content/Content.h"

class Material;
class MeshRenderer;

/// A list of materials to draw once behind the splash screen. Its file's name identifies it.
class WarmupMaterialInfo : public Record {
public:
    struct MaterialInfo {
        Asset<Material> material;
        AUTHORED_STRUCT(material)
    };

    std::string_view name() const;

    int version = 1;  ///< Raise it when the list changes, and every installation warms it again.
    std::vector<MaterialInfo> materialInfos;
    AUTHORED(Record, version, materialInfos)
};

/// Draws materials on the mesh renderers below it, as many a frame as there are renderers, so that the driver prepares
/// their shaders during the first boot rather than during a run.
class WarmupMaterials : public Component {
public:
    /// Moves the loading bar one step for each list.
    Sequence Warmup();

private:
    Sequence WarmList(const WarmupMaterialInfo* list);
    Sequence DrawInBatches(const WarmupMaterialInfo* list);
    void HidePreviews();

    std::vector<Asset<WarmupMaterialInfo>> materialLists;
    AUTHORED(Component, materialLists)

    std::vector<MeshRenderer*> previewRenderers;
};
