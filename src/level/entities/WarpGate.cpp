/*
 * Draws the hero into the gate, opens the world picker and acts on its answer. `OnPlayerEnter`
 * gives the picker a callback that leads to `OnScenePicked`, which either lets the hero fall back
 * into the run or shrinks him and changes the scene.
 */
#include "level/entities/WarpGate.h"

#include "data/save/SaveDataSystem.h"
#include "engine/animation/Tween.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/camera/VirtualCameraManager.h"
#include "level/entities/EntityRules.h"
#include "ui/framework/MenuManager.h"
#include "ui/framework/UI.h"
#include "ui/hud/UINotificationOverlay.h"

REGISTER(WarpGate);

using namespace EntityRules;

namespace {

constexpr float kPullSeconds = 0.35f;
constexpr float kShrinkSeconds = 1;
constexpr float kBonusDistance = 500;  ///< Displayed metres of a gate of the third level.

}  // namespace

void WarpGate::OnReset() {
    LevelEntity::OnReset();
    // Without a save, or without the first upgrade in it, the gate stays switched off.
    object().SetActive(Game::save && Game::save->HasDataById("Upgrade_WarpGate_1"));
}

void WarpGate::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    // Without the world picker, as in a world on its own, the hero runs past.
    if (!IsHero(player) || player.isTransitioning() || !UI::menu || !Game::canTravel()) return;
    PlayerZabu& hero = *Game::player;
    VirtualCameraManager::Activate(VirtualCameraId::WarpGate);
    hero.ChangeState(ZabuState::TransitionWarpGate);
    Play3D("Warpgate_Enter", position());
    if (Game::audio) Game::audio->Play_2D("Zabu_Voice_Warpgate_Enter");
    // The tween runs on after this call, so it holds a `Ref` and tests it at each step in case the
    // hero has gone.
    Ref<PlayerZabu> pulled = &hero;
    const Vec3 from = hero.position();
    Tweens::Between(this, from, position(), kPullSeconds, [pulled](Vec3 point) {
        if (pulled) pulled->controller().MoveTo(point);
    });
    UIWarpGate* picker = UI::menu->GoTo<UIWarpGate>(false, true);
    // No picker means no answer would come; answering `None` here frees the hero from the
    // transition state and the gate's camera.
    if (!picker) return OnScenePicked(SceneId::None);
    Ref<WarpGate> gate = this;
    picker->onScenePicked = [gate](SceneId scene) {
        if (gate) gate->OnScenePicked(scene);
    };
}

void WarpGate::OnScenePicked(SceneId scene) {
    PlayerZabu* hero = Game::player;
    if (!hero) return;
    if (scene == SceneId::None) {
        hero->attachedToTarget = nullptr;
        hero->ChangeState(ZabuState::Fall);
        VirtualCameraManager::Activate(VirtualCameraId::None);
        return;
    }
    Play3D("Warpgate_Teleport", position());
    if (Game::audio) Game::audio->Play_2D("Zabu_Voice_Warpgate_Teleport");
    Report(ObjectiveEvent::Teleport_Used);
    Report(ObjectiveEvent::Teleport_WarpGate);
    // The scene changes only once the hero has shrunk away.
    Tweens::Scale(&hero->object(), Vec3(0), kShrinkSeconds).OnComplete([scene] {
        if (!Game::TransitionToScene(scene, LevelIntroType::WarpGate)) return;
        if (Game::save && Game::save->HasDataById("Upgrade_WarpGate_3") && Game::info && Game::config) {
            // Converts displayed metres to run units: a modifier of 2 would make the 500 metres
            // 250 units. A refused transition has already returned, so it earns no bonus.
            const auto perUnit = static_cast<float>(Game::config->displayedDistanceTraveledModifier);
            Game::info->AddDistanceTraveled(kBonusDistance / perUnit);
        }
    });
}
