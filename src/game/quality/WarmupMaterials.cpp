/*
 * Shows each listed material on a preview renderer for one frame, list by list. Warmup gathers the
 * renderers, WarmList decides whether a list still needs drawing, and DrawInBatches spreads its
 * materials over the renderers. The version stored in the preferences under the list's name is
 * what lets later starts skip it. The renderers must be gathered first, since their number is the
 * batch size.
 */
#include "game/quality/WarmupMaterials.h"

#include "engine/core/Application.h"
#include "engine/core/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game.h"

REGISTER(WarmupMaterialInfo);
REGISTER(WarmupMaterials);

std::string_view WarmupMaterialInfo::name() const {
    // Without a slash, rfind gives npos, which wraps to 0 when 1 is added, so the whole address is
    // the name.
    return std::string_view(address()).substr(address().rfind('/') + 1);
}

Sequence WarmupMaterials::Warmup() {
    Log::Info("Warmup materials starting");
    co_await EndOfFrame();

    previewRenderers = GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive);
    HidePreviews();
    const double timeStart = Time::realTime();
    for (const WarmupMaterialInfo* list : materialLists) {
        if (list) co_await WarmList(list);
        // An empty entry counts as a step too, so the number of steps equals the number of
        // entries.
        Game::NextSplashStep();
    }
    Log::Info("Warmup materials completed {0:0.000s}", Time::realTime() - timeStart);
}

Sequence WarmupMaterials::WarmList(const WarmupMaterialInfo* list) {
    const std::string key = Format("WarmedUpMaterials_{0}", list->name());
    // Any difference warms the list again, a lower version as well as a higher one.
    if (Preferences::GetInt(key) == list->version) {
        Log::Info("Warmup materials skipped ({0}:{1})", list->name(), list->version);
        co_await WaitFrames(3);
    } else if (previewRenderers.empty() && !list->materialInfos.empty()) {
        // With no renderers the batch size would be 0 and the loop in DrawInBatches would not
        // advance. The version is not stored here, so the next start tries again.
        Log::Warning("Warmup materials ({0}) has no preview renderer to be drawn on", list->name());
    } else {
        const double timeStart = Time::realTime();
        co_await DrawInBatches(list);
        Log::Info("Warmup materials finished ({0}) {1:0.000s}", list->name(), Time::realTime() - timeStart);
        // Stored only after the last batch, so a warmup that is cut short is repeated.
        Preferences::SetInt(key, list->version);
    }
}

Sequence WarmupMaterials::DrawInBatches(const WarmupMaterialInfo* list) {
    constexpr double kSlowBatchSeconds = 1;
    const size_t total = list->materialInfos.size(), batchSize = previewRenderers.size();
    // Ten materials on four renderers start batches at 0, 4 and 8, the last with two.
    for (size_t first = 0; first < total; first += batchSize) {
        const double timeStart = Time::realTime();
        const size_t count = std::min(batchSize, total - first);
        for (size_t i = 0; i < count; ++i) {
            const Asset<Material>& material = list->materialInfos[first + i].material;
            // The renderer of an empty entry stays hidden for this batch.
            if (!material) continue;
            previewRenderers[i]->SetMaterial(0, material);
            previewRenderers[i]->SetActive(true);
        }
        // The previews are there to be drawn, and so is their frame while the game loads.
        const bool wasLoading = Application::isLoading();
        Application::SetLoading(false);
        co_await EndOfFrame();
        Application::SetLoading(wasLoading);

        // Otherwise a shorter last batch would draw leftovers from the one before.
        HidePreviews();
        if (const double seconds = Time::realTime() - timeStart; seconds > kSlowBatchSeconds) {
            Log::Info("Warmup materials ({0}) batch #{1}/{2} {3:0.000s}", count, first / batchSize, total / batchSize,
                      seconds);
        }
    }
}

void WarmupMaterials::HidePreviews() {
    for (MeshRenderer* renderer : previewRenderers) renderer->SetActive(false);
}
