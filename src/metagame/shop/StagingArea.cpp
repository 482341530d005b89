/*
 * Poses a record picture and renders it to a bitmap that can be shared. The manager picks the
 * scenery, frame colour, text and head; the renderer then draws its camera into a texture and
 * copies the pixels out. The two meet in the renderer's signal after each render, by which the
 * manager can take the scene down again. A picture therefore has to be configured before
 * GenerateSharableImage is called.
 */
#include "metagame/shop/StagingArea.h"

#include "characters/hero/customization/PlayerCustomization.h"
#include "engine/base/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Localization.h"
#include "game/Game.h"

REGISTER(StagingAreaManager);
REGISTER(StagingAreaRenderer);

namespace {

/// Hue from 0 to 1 all round; saturation and value from 0 to 1.
Color FromHsv(float hue, float saturation, float value) {
    // Only the fraction of the hue counts, so 1.25 and 0.25 give the same colour, and -0.25 the
    // same as 0.75.
    const float h = (hue - std::floor(hue)) * 6;
    const float c = value * saturation;
    const float x = c * (1 - std::abs(std::fmod(h, 2.0f) - 1));
    const float m = value - c;
    // For a tiny negative hue the fraction can round up to exactly 1, which makes h 6; the cap
    // keeps the index inside the six sectors.
    const int sector = std::min(int(h), 5);
    const Vec3 rgb = std::array{Vec3(c, x, 0), Vec3(x, c, 0), Vec3(0, c, x),
                                Vec3(0, x, c), Vec3(x, 0, c), Vec3(c, 0, x)}[size_t(sector)];
    return Color(rgb.x + m, rgb.y + m, rgb.z + m, 1);
}

}  // namespace

void StagingAreaManager::Initialize() {
    Game::Register(this);
    DisableAll();
    SetHeadShown(false);
}

void StagingAreaManager::ConfigureLevel(SceneId id) {
    sceneId = id;
    for (const SceneObject& scene : sceneObjects) {
        // Every root is set either way, so the scenery of an earlier picture goes as the new one
        // comes.
        if (scene.rootObject) scene.rootObject->SetActive(scene.sceneId == id);
    }
}

void StagingAreaManager::DisableAll() {
    for (const SceneObject& scene : sceneObjects) {
        if (scene.rootObject) scene.rootObject->SetActive(false);
    }
}

bool StagingAreaManager::IsSceneIdSupported(SceneId id) const {
    return std::ranges::any_of(sceneObjects, [id](const SceneObject& scene) { return scene.sceneId == id; });
}

void StagingAreaManager::ConfigureNewRecord(int64_t newRecord, SceneId id, bool autoCleanUpOnPostRender) {
    stagingType = StagingType::NewRecord;
    ConfigureLevel(id);
    // Each picture gets a tilt and a frame colour of its own.
    overlayRoot->SetLocalRotation(Euler(0, 0, Random::looks.Range(-10.0f, 10.0f)));
    // At this saturation and value the channels stay between 0.24 and 0.6, so the frame is muted
    // whatever the hue; 0.25 gives (0.42, 0.6, 0.24).
    const Color border = FromHsv(Random::looks.Value(), 0.6f, 0.6f);
    for (const Ref<SpriteRenderer>& image : borderImages) {
        if (image) image->color = border;
    }
    // Without a translation or a label the text stays as it was, and the rest of the picture is
    // still composed.
    if (const std::string* format = Localization::Find("Menu/SOCIAL_SHARE_RECORD"); format && recordAmountLabel) {
        recordAmountLabel->SetText(Format(*format, newRecord));
    }
    SetHeadShown(true);
    if (autoCleanUpOnPostRender && stagingRenderer) {
        stagingRenderer->OnPostRender.Connect(this, [this] { OnPostStagingRender(); });
    }
}

void StagingAreaManager::OnPostNewRecordRender() {
    DisableAll();
    SetHeadShown(false);
}

void StagingAreaManager::OnPostStagingRender() {
    if (stagingType == StagingType::NewRecord) OnPostNewRecordRender();
    // The connection serves one render only; a later picture made without the clean-up would
    // otherwise be taken down as well.
    if (stagingRenderer) stagingRenderer->OnPostRender.Disconnect(this);
}

void StagingAreaManager::SetHeadShown(bool shown) {
    // The posed figure costs nothing while it is away, and its customization puts the worn hat on as it is enabled.
    zabuHeadCustomization->object().SetActive(shown);
    zabuHeadCustomization->SetEnabled(shown);
}

void StagingAreaRenderer::Initialize() {
    Game::Register(this);
    // The manager has to be registered by now. If it is not, the link stays unset and
    // ConfigureNewRecord leaves out its automatic clean-up.
    if (StagingAreaManager* manager = Game::stagingAreaManager) manager->stagingRenderer = this;
}

bool StagingAreaRenderer::canRender() const {
    return renderTexture && stagingCamera;
}

void StagingAreaRenderer::CreateRenderTexture() {
    // The old texture goes first, so with an unusable size canRender is false and no outdated
    // picture is drawn again.
    renderTexture.reset();
    if (!canCreateRenderTexture()) return;
    renderTexture = std::make_shared<RenderTexture>(Vec2i(renderTextureSize), renderTextureAntiAliasingSamples);
}

void StagingAreaRenderer::CreateOutputTexture() {
    if (!canCreateOutputTexture()) return;
    outputTexture = Bitmap(Vec2i(outputTextureSize));
}

void StagingAreaRenderer::Render() {
    if (!canRender()) return;
    stagingCamera->target = renderTexture;
    stagingCamera->Render();
    // The camera lets go of the texture before the signal is sent, so handlers find it without a
    // target.
    stagingCamera->target.reset();
    OnPostRender();
}

void StagingAreaRenderer::CopyToOutputTexture() {
    if (!canCopyToOutputTexture()) return;
    // Into the lower-left corner of the copy; a bitmap counts its rows from the top.
    const Bitmap rendered = renderTexture->ReadPixels();
    // With an output 600 high and a render 512 high, the paste starts at row 88 and ends on the
    // last one; at equal heights it starts at 0.
    outputTexture->Paste(rendered, Vec2i(0, outputTexture->size.y - rendered.size.y));
}

// The scene may already be taken down when the pixels are copied, because the signal fires inside
// Render; the texture still holds the picture.
const Bitmap* StagingAreaRenderer::GenerateSharableImage() {
    CreateRenderTexture();
    CreateOutputTexture();
    Render();
    CopyToOutputTexture();
    return GetOutputTexture();
}
