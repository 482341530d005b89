/*
 * Runs one scene load at a time, held in `sceneLoad`. Begin notes the address, each Advance builds
 * a slice through an ObjectBuilder, and once the tree is whole and AllowActivation has been
 * called, ActivateScene swaps it for the current scene. LoadNow does all of that in one call. The
 * ids of the current scene are kept apart from those of the load until the swap.
 */
#include "engine/content/SceneLoader.h"

#include "engine/content/Content.h"
#include "engine/content/Description.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/Scene.h"
#include "engine/render/ModelData.h"

namespace {

/// Counted in things and not in seconds, so that a load takes the same frames on every machine.
constexpr int kThingsLoadedPerFrame = 1200;

// An empty address means that nothing is loading. Assigning a fresh value drops the builder, which
// destroys its unfinished tree.
struct SceneLoad {
    std::string address;
    std::unique_ptr<ObjectBuilder> builder;
    bool isReady = false;
    bool hasFailed = false;
    bool mayActivate = false;
} sceneLoad;

TextMap<Ref<Object>> sceneObjectsById;

void BuildScene(int budget) {
    try {
        // The file is first read here and not in Begin, so that a missing one is caught below.
        if (!sceneLoad.builder) {
            const Node& file = Content::Document(sceneLoad.address);
            sceneLoad.builder = std::make_unique<ObjectBuilder>(Description::Using(sceneLoad.address, file));
        }
        sceneLoad.isReady = sceneLoad.builder->Advance(budget);
    } catch (const ContentError& error) {
        Log::Error("{0}", error.what());
        // Clears the address too, so Advance does nothing more. The failure stays visible until
        // the next Begin or Abandon.
        sceneLoad = {.hasFailed = true};
    }
}

void ActivateScene() {
    // Emptied first, so that a hook which runs during the switch can begin the next load without
    // it being wiped.
    const SceneLoad done = std::exchange(sceneLoad, {});
    Scene::Unload();
    Content::ReleasePrototypes();
    // The old objects must be really gone before ForgetUnused, or their models would still count
    // as used.
    Scene::FinishDestroying();
    ModelData::ForgetUnused();
    // Set before Wake, so that the new objects' hooks can already find one another by id.
    sceneObjectsById = std::move(done.builder->objectsById);
    Scene::Wake(done.builder->Take());
    SceneLoader::loaded();
}

}  // namespace

Signal<> SceneLoader::loaded;

AT_SHUTDOWN {
    sceneLoad = {};
    sceneObjectsById.clear();
    SceneLoader::loaded = {};
}

void SceneLoader::Begin(std::string_view address) {
    // Also withdraws an earlier permission, so AllowActivation must be called after Begin.
    sceneLoad = {.address = std::string(address)};
}
void SceneLoader::Abandon() {
    sceneLoad = {};
}
bool SceneLoader::isReady() {
    return sceneLoad.isReady;
}
bool SceneLoader::hasFailed() {
    return sceneLoad.hasFailed;
}
void SceneLoader::AllowActivation() {
    sceneLoad.mayActivate = true;
}

bool SceneLoader::LoadNow(std::string_view address) {
    Begin(address);
    // With this budget a single call finishes the tree or fails.
    BuildScene(std::numeric_limits<int>::max());
    if (hasFailed()) return false;
    ActivateScene();
    return true;
}

Object* SceneLoader::FindById(std::string_view id) {
    const auto found = sceneObjectsById.find(id);
    return found == sceneObjectsById.end() ? nullptr : found->second.get();
}

void SceneLoader::Advance() {
    if (sceneLoad.address.empty()) return;
    // A scene that becomes ready in this call is activated in the next one at the earliest.
    if (!sceneLoad.isReady) {
        BuildScene(kThingsLoadedPerFrame);
    } else if (sceneLoad.mayActivate) {
        ActivateScene();
    }
}
