/*
 * Gathers what one camera sees and turns it into steps to draw. Begin empties the queue, the Add
 * calls file each visible thing as opaque or translucent, and Sort, called once after them, builds
 * the steps. Opaque meshes are batched by key; translucent ones are interleaved with other
 * renderers' triangles by order and depth.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace {

// Draws with equal keys form one batch. Values, bones and weights are compared by address, so
// equal contents in different places do not batch.
auto InstanceKey(const MeshDraw& draw) {
    const auto stretch =
        draw.stretch ? std::pair(draw.stretch->firstIndex, draw.stretch->indexCount) : std::pair(0u, 0u);
    return std::tuple(draw.mesh, draw.part, stretch, draw.values, draw.isMirrored, draw.bones.data(),
                      draw.blendWeights.data());
}

}  // namespace

bool MeshDraw::isTranslucent() const {
    return material->blend != Blend::Opaque || material->shader == Material::Shader::Ghost || values->opacity() < 1;
}

void RenderQueue::Begin(const View& view, const Lighting& lighting) {
    view_ = view;
    forward = view.forward();
    lighting_ = lighting;
    meshes_.clear();
    translucent.clear();
    triangles_.Clear();
    opaqueSteps_.clear();
    translucentSteps_.clear();
    sky.Clear();
    usedValues = 0;
}

void RenderQueue::Add(MeshDraw draw, Vec3 center) {
    if (!(draw.values->opacity() > 0)) return;
    draw.depth = Dot(center - view_.position, forward);
    draw.isMirrored = glm::determinant(glm::mat3(draw.world)) < 0;
    if (draw.isTranslucent()) {
        translucent.push_back({draw.order, draw.depth, int(translucent.size()), nullptr, draw});
    } else {
        meshes_.push_back(draw);
    }
}

void RenderQueue::Add(TriangleRenderer& renderer, Vec3 center, int order) {
    translucent.push_back({order, Dot(center - view_.position, forward), int(translucent.size()), &renderer});
}

MaterialValues& RenderQueue::NewValues() {
    // A deque keeps earlier references valid as it grows. A reused slot still holds its old values
    // until the caller overwrites them.
    if (usedValues == values.size()) values.emplace_back();
    return values[usedValues++];
}

void RenderQueue::Sort() {
    // This goes first: its steps index meshes_ from the front, and SortTranslucent then appends
    // behind them.
    SortOpaque();
    SortTranslucent();
}

void RenderQueue::SortOpaque() {
    // Depth comes last in the key, so each batch starts with its nearest mesh, whose depth then
    // places the whole batch.
    std::ranges::sort(meshes_, {}, [](const MeshDraw& draw) { return std::pair(InstanceKey(draw), draw.depth); });
    for (int i = 0; i < int(meshes_.size()); ++i) {
        if (i == 0 || InstanceKey(meshes_[i]) != InstanceKey(meshes_[i - 1])) {
            opaqueSteps_.push_back({.firstMesh = i, .depth = meshes_[i].depth});
        }
        ++opaqueSteps_.back().meshCount;
    }
    std::ranges::sort(opaqueSteps_, {}, &Step::depth);
}

void RenderQueue::SortTranslucent() {
    // Things with order and depth (0, 4), (0, 10) and (1, 50) are drawn as (0, 10), (0, 4), (1,
    // 50); ties keep the order of adding.
    std::ranges::sort(translucent, {},
                      [](const Translucent& item) { return std::tuple(item.order, -item.depth, item.sequence); });
    for (const Translucent& item : translucent) {
        if (!item.renderer) {
            translucentSteps_.push_back({.firstMesh = int(meshes_.size()), .meshCount = 1});
            meshes_.push_back(item.draw);
            continue;
        }
        // A step with meshCount 0 holds triangles, so renderers that follow one another share it
        // until a mesh comes between them.
        if (translucentSteps_.empty() || translucentSteps_.back().meshCount > 0) {
            translucentSteps_.push_back({.firstIndex = uint32_t(triangles_.indices().size())});
        }
        item.renderer->Draw(triangles_, view_);
        translucentSteps_.back().endIndex = uint32_t(triangles_.indices().size());
    }
}
