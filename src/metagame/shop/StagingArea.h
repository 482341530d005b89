#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/render/Bitmap.h"
#include "foundation/GameEnums.h"
#include "game/Manager.h"

class Camera;
class PlayerHeadCustomization;
class RenderTexture;
class SpriteRenderer;
class StagingAreaRenderer;
class WorldLabel;

/// A small scene far from every world, which poses Zabu's head before a world's scenery for a picture: today the one
/// of a new distance record, which the result screens share.
class StagingAreaManager : public Manager {
public:
    /// Only a new record is ever composed; the others are names for pictures to come.
    NESTED_ENUM(StagingType, NewRecord, NewLook, NewLookPreview, NumStagingTypes);

    struct SceneObject {
        SceneId sceneId = SceneId::None;
        Ref<Object> rootObject;
        AUTHORED_STRUCT(sceneId, rootObject)
    };

    void Initialize() override;
    /// Shows that world's scenery alone; none for a world it has none for.
    void ConfigureLevel(SceneId sceneId);
    void DisableAll();
    bool IsSceneIdSupported(SceneId sceneId) const;
    /// Poses the record picture. With the clean-up, the scene is taken down right after the next render.
    void ConfigureNewRecord(int64_t newRecord, SceneId sceneId, bool autoCleanUpOnPostRender);
    void OnPostNewRecordRender();
    void OnPostStagingRender();

    Ref<StagingAreaRenderer> stagingRenderer;  ///< Set by the renderer as it starts.
    StagingType stagingType = StagingType::NewRecord;
    SceneId sceneId = SceneId::None;

private:
    void SetHeadShown(bool shown);

    std::vector<SceneObject> sceneObjects;
    Ref<WorldLabel> recordAmountLabel;
    Ref<PlayerHeadCustomization> zabuHeadCustomization;
    Ref<Object> overlayRoot;
    std::vector<Ref<SpriteRenderer>> borderImages;
    AUTHORED(Manager, sceneObjects, recordAmountLabel, Required(zabuHeadCustomization), Required(overlayRoot),
             borderImages)
};

/// Renders the staging camera once into a picture of its own, and keeps a readable copy: the last picture made.
class StagingAreaRenderer : public Manager {
public:
    void Initialize() override;

    bool canCreateRenderTexture() const { return renderTextureSize.x >= 1 && renderTextureSize.y >= 1; }
    bool canCreateOutputTexture() const { return outputTextureSize.x >= 1 && outputTextureSize.y >= 1; }
    bool canRender() const;
    bool canCopyToOutputTexture() const { return renderTexture && outputTexture; }
    bool canSaveOutputToFile() const { return outputTexture && !outputTexture->isEmpty(); }

    void CreateRenderTexture();
    void CreateOutputTexture();
    void Render();
    void CopyToOutputTexture();
    /// Makes the picture anew and gives it.
    const Bitmap* GenerateSharableImage();

    /// Null until the first picture.
    const Bitmap* GetOutputTexture() const { return outputTexture ? &*outputTexture : nullptr; }
    std::shared_ptr<RenderTexture> GetRenderTexture() const { return renderTexture; }

    /// After each render.
    Signal<> OnPostRender;

private:
    Ref<Camera> stagingCamera;
    Vec2 renderTextureSize{1024, 512};  ///< Pixels.
    int renderTextureAntiAliasingSamples = 4;
    Vec2 outputTextureSize{1024, 512};  ///< Pixels; at least the render's.
    AUTHORED(Manager, stagingCamera, renderTextureSize, renderTextureAntiAliasingSamples, outputTextureSize)

    std::shared_ptr<RenderTexture> renderTexture;
    std::optional<Bitmap> outputTexture;
};
