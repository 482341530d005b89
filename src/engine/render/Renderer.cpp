/*
 * Keeps the list of enabled renderers and lays a renderer's own values over those of a material. A
 * value overrides when it differs from the standard material's, or when its bit in setByCode is
 * set.
 */
#include "engine/render/Renderer.h"

#include "engine/render/RenderQueue.h"

namespace {

static_assert(std::size(kMaterialSlots) <= 64, "Renderer keeps a bit for each");

std::vector<Renderer*> enabledRenderers;

const MaterialValues& DefaultValues() {
    return Material::standard().values;
}

}  // namespace

std::span<Renderer* const> Renderer::all() {
    return enabledRenderers;
}

MaterialValues Renderer::ValuesOver(const Material& material) const {
    MaterialValues result = material.values;
    const MaterialValues& defaults = DefaultValues();
    for (size_t slot = 0; slot < std::size(kMaterialSlots); ++slot) {
        const auto take = [&](auto member) {
            // Without the bit, a value that code set to the default would be taken for unset.
            if ((setByCode >> slot & 1) || values.*member != defaults.*member) result.*member = values.*member;
        };
        std::visit(take, kMaterialSlots[slot].member);
    }
    return result;
}

bool Renderer::hasOverrides() const {
    return setByCode != 0 || values != DefaultValues();
}

void Renderer::OnEnable() {
    listIndex = int(enabledRenderers.size());
    enabledRenderers.push_back(this);
}

void Renderer::OnDisable() {
    if (listIndex < 0) return;
    // The last renderer fills the gap, which changes the list's order. listIndex is cleared only
    // at the end, because the next line writes to this same object when it is itself the last.
    enabledRenderers[listIndex] = enabledRenderers.back();
    enabledRenderers[listIndex]->listIndex = listIndex;
    enabledRenderers.pop_back();
    listIndex = -1;
}

void Renderer::OnCloned(const Component& original, const CloneMap&) {
    setByCode = static_cast<const Renderer&>(original).setByCode;
}

void TriangleRenderer::Submit(RenderQueue& queue, const Bounds& bounds) {
    queue.Add(*this, bounds.center, order);
}
