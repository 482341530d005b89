/*
 * Takes one world at a time through loading, activation and arrival, and keeps the table of what
 * each world may hold. LoadScene refreshes the world's flags and starts Load, which waits for
 * SceneLoader and then either activates at once or rests in SceneLoaded until ActivateScene is
 * called. SceneLoader::loaded brings control back to OnSceneLoaded, which makes the world current
 * and tells the rest of the game. loadedSceneId is the lock: while it holds a world, further loads
 * are refused, and arrival or AbandonLoad frees it.
 */
#include "game/SceneManager.h"

#include "data/objectives/ObjectivesManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/content/SceneLoader.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "metagame/events/EventMission.h"
#include "metagame/events/EventMissionsManager.h"
#include "metagame/missions/MissionsManager.h"
#include "services/AnalyticsEvents.h"

REGISTER(SceneManager);

namespace {

// GetSceneInfo indexes this by the value of SceneId, so the rows must keep the enum's order, as
// must the two arrays below. A row too few would still compile and leave a world with an empty
// path.
constexpr std::array<SceneManager::SceneInfo, kWorldCount> kSceneTable{{
    {"worlds/jungle/scene", "Upgrade_Toucan_1", "Unlock_Pet_Toucan"},
    {"worlds/beach/scene", "Upgrade_Snake_1", "Unlock_Pet_Snake"},
    {"worlds/underwater/scene", "Upgrade_Turtle_1", "Unlock_Pet_Turtle"},
    {.scenePath = "worlds/treetops/scene", .hasPetRide = false},
    {"worlds/underground/scene", "Upgrade_Boar_1", "Unlock_Pet_Boar"},
    {"worlds/snow/scene", "Upgrade_Penguin_1", "Unlock_Pet_Penguin"},
    {"worlds/australia/scene", "Upgrade_Kangaroo_1", "Unlock_Pet_Kangaroo"},
}};

// The working copy, since RefreshInfo writes its flags into the rows.
std::array sceneTable = kSceneTable;
AT_SHUTDOWN {
    sceneTable = kSceneTable;
}

constexpr std::array<ObjectiveEvent, kWorldCount> kEnterWorldObjectives{
    ObjectiveEvent::Enter_Level_Jungle,      ObjectiveEvent::Enter_Level_Beach,
    ObjectiveEvent::Enter_Level_Underwater,  ObjectiveEvent::Enter_Level_Treetops,
    ObjectiveEvent::Enter_Level_Underground, ObjectiveEvent::Enter_Level_Snow,
    ObjectiveEvent::Enter_Level_Australia};

constexpr std::array<Analytics::EventType, kWorldCount> kEnterWorldAnalytics{
    Analytics::EventType::Visit_JungleReturn, Analytics::EventType::Visit_Beach, Analytics::EventType::Visit_Underwater,
    Analytics::EventType::Visit_Treetops,     Analytics::EventType::Visit_Cave,  Analytics::EventType::Visit_NorthPole,
    Analytics::EventType::Visit_Australia};

bool IsDressedForTreasureHunt(const UserSettings& settings) {
    return settings.playerHeadCustomizationId == "Item_Headgear_Viking" &&
           settings.playerCostumeCustomizationId == "Item_Costume_Viking" &&
           settings.playerGlideCustomizationId == "Item_GlideGear_TreasureMap";
}

}  // namespace

// The flags are a snapshot: a mission taken up after this call does not show in them until the
// next one.
void SceneManager::SceneInfo::RefreshInfo() {
    const SaveDataSystem& save = *Game::save;
    hasUnlockedPet = hasPetRide && (petUnlockId.empty() || save.HasDataById(petUnlockId));
    // An active mission that rewards the pet lets its ride appear before it is owned. Without
    // Upgrade_Toucan_1 in the save but with such a mission, the jungle gets hasUnlockedPet false,
    // hasUnlockPetMission true and so canPlacePetRide true. In the treetops hasPetRide is false,
    // which turns all three off.
    hasUnlockPetMission = hasPetRide && Game::missions->HasActiveMissionWithReward(petUnlockId);
    canPlacePetRide = hasUnlockedPet || hasUnlockPetMission;
    // These two hang on the upgrade alone, so they hold in every world with a pet ride, not just
    // in the turtle's or the penguin's own.
    canPlaceTurtleTimePickup = hasPetRide && save.HasDataById("Upgrade_Turtle_2");
    canPlacePenguinTimePickup = hasPetRide && save.HasDataById("Upgrade_Penguin_3");

    const bool isAdventure = !Game::eventMissions->isEventMissionActive() && !Game::isGameModeChampion();
    canPlaceCandycanePickup = isAdventure && Game::missions->HasActiveMissionWithId("M-00050");
    canPlaceLostGiftboxPickup = Game::eventMissions->isEventMissionActiveWithLostGiftbox();
    canPlaceTreasureMapArtifactPickup =
        isAdventure && Game::missions->HasActiveMissionWithId("M-A0001") && IsDressedForTreasureHunt(save.userSettings);
}

std::span<const SceneManager::SceneInfo> SceneManager::sceneInfos() {
    return sceneTable;
}

SceneManager::SceneInfo* SceneManager::GetSceneInfo(SceneId sceneId) {
    return IsWorld(sceneId) ? &sceneTable[static_cast<int>(sceneId)] : nullptr;
}

void SceneManager::Initialize() {
    Game::Register(this);
    Game::scene = this;
    SceneLoader::loaded.Connect(this, [this] {
        if (state == State::ActivatingScene) OnSceneLoaded();  // The boot scene's notice comes here too.
    });
}

void SceneManager::LoadScene(SceneId sceneId, bool activateSceneAfterLoad) {
    // This tests the id and not the state, so a new load is accepted as soon as OnSceneLoaded has
    // cleared it, even from a handler of SceneActivatedEvent.
    if (loadedSceneId != SceneId::None) return;
    if (!IsWorld(sceneId)) return Log::Error("there is no scene to load for {0}", sceneId);
    GetSceneInfo(sceneId)->RefreshInfo();
    loading = StartSequence(Load(sceneId, activateSceneAfterLoad));
}

Sequence SceneManager::Load(SceneId sceneId, bool activate) {
    SceneLoadStartEvent{}.CallEvent();
    const double timeStart = Time::realTime();
    Log::Info("Loading scene ({0})", sceneId);
    state = State::LoadingScene;
    loadedSceneId = sceneId;
    SceneLoader::Begin(GetSceneInfo(sceneId)->scenePath);
    // The scene is ready here but not switched to, which waits for AllowActivation. If AbandonLoad
    // stops the sequence during this wait, nothing below runs.
    co_await WaitUntil(&SceneLoader::isReady);

    state = State::SceneLoaded;
    // Real time, so that a paused or slowed game does not distort it. It is kept for the events
    // that follow activation.
    previousLoadTime = static_cast<float>(Time::realTime() - timeStart);
    Log::Info("Loading scene completed ({0}) #{1:0000} {2:0.000}s", sceneId, Time::frameCount(), previousLoadTime);
    if (activate) ActivateScene(sceneId);
}

// The id only goes into the log: the scene that comes up is the one that Load began.
void SceneManager::ActivateScene(SceneId sceneId) {
    Log::Info("Activating scene ({0})", sceneId);
    timeActivateStart = Time::realTime();
    // Must come before AllowActivation, because the handler of SceneLoader::loaded ignores a
    // notice in any other state.
    state = State::ActivatingScene;
    SceneLoader::AllowActivation();
}

void SceneManager::AbandonLoad() {
    if (loadedSceneId == SceneId::None) return;
    Log::Info("Loading scene abandoned ({0})", loadedSceneId);
    // The sequence stops first, so that it cannot go on to activate the scene being dropped.
    loading.Stop();
    SceneLoader::Abandon();
    loadedSceneId = SceneId::None;
    // Back to how things stood before the load: None if no world has been active yet, otherwise
    // SceneActivated for the one still showing.
    state = currentSceneId == SceneId::None ? State::None : State::SceneActivated;
}

void SceneManager::OnSceneLoaded() {
    state = State::SceneActivated;
    // Each id moves up one place. With the jungle current and the beach loaded, the beach becomes
    // current, the jungle previous, and loadedSceneId None. This precedes the event, so its
    // handlers already see the new world.
    previousSceneId = std::exchange(currentSceneId, std::exchange(loadedSceneId, SceneId::None));
    Game::info->levels.SetVisitedLevel(currentSceneId);

    const auto activationTime = static_cast<float>(Time::realTime() - timeActivateStart);
    SceneActivatedEvent{.sceneId = currentSceneId,
                        .previousSceneId = previousSceneId,
                        .loadTime = previousLoadTime,
                        .activationTime = activationTime}
        .CallEvent();
    if (Game::info->isRunActive) ReportLevelEntry();
    Log::Info("Activating scene completed ({0}) #{1:0000} {2:0.000}s", currentSceneId, Time::frameCount(),
              activationTime);

    // Without this, a world left within three frames would still announce its completion after the
    // next one had activated.
    afterActivation.Stop();
    afterActivation = StartSequence(AfterActivation(activationTime, previousLoadTime));
}

// Relies on currentSceneId having moved on already, so that both arrays give the world just
// entered.
void SceneManager::ReportLevelEntry() const {
    Game::objectives->Progress(ObjectiveEvent::Exit_Level);
    Game::objectives->Progress(kEnterWorldObjectives[static_cast<int>(currentSceneId)]);
    Analytics::Send(kEnterWorldAnalytics[static_cast<int>(currentSceneId)]);
    Game::objectives->Progress(ObjectiveEvent::Enter_Level);
    Analytics::Report<Analytics::LevelStartedEvent>(std::string(EnumName(currentSceneId)));

    // The first event day tours three worlds, and we want to know how far players get.
    const EventMission* eventMission = Game::eventMissions->activeEventMission();
    if (eventMission && eventMission->missionId == "EM-W1-D1") {
        if (currentSceneId == SceneId::Level_Underwater) {
            Analytics::Send(Analytics::EventType::EventMissionE1M1ReachUnderwater);
        } else if (currentSceneId == SceneId::Level_Beach) {
            Analytics::Send(Analytics::EventType::EventMissionE1M1ReachBeach);
        }
    }
}

// Runs beside the new scene and takes its times by value, as previousLoadTime may be overwritten
// by another load meanwhile.
Sequence SceneManager::AfterActivation(float activationTime, float loadTime) {
    // A new scene's first frames are slow, and would make its intro skip.
    co_await WaitFrames(3);
    SceneLoadCompletedEvent{.activationTime = activationTime, .loadTime = loadTime}.CallEvent();
}
