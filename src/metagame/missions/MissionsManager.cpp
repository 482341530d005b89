/*
 * Fills the mission slots from the save and the config, and keeps the counters that decide whether
 * a mission may be offered again. The pointers in `_activeMissions` lead to the config's own
 * missions or to the slot's dummy, not to copies. Start loads, then fills what is vacant, and only
 * then listens for events. A replacement has a fixed order: the end of the old mission is counted,
 * the next one is picked by those counters, and the result is saved.
 */
#include "metagame/missions/MissionsManager.h"

#include <algorithm>

#include "data/SaturatingAdd.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "game/Game.h"
#include "services/Analytics.h"

REGISTER(MissionsManager);

namespace {

// Slots 0 and 1 take missions that are `inOneRun()`; the slot after them takes the others.
constexpr size_t kOneRunSlots = 2;
constexpr int64_t kPlacesBackPerSuspension = 11;

// The first missions, whose giving the dashboards follow one by one.
constexpr std::pair<std::string_view, Analytics::EventType> kWatchedGivings[] = {
    {"M-00004", Analytics::EventType::MissionGiven_4},
    {"M-00005", Analytics::EventType::MissionGiven_5},
    {"M-00006", Analytics::EventType::MissionGiven_6},
};

// Whoever has been given the first of these is never offered the second.
constexpr const char* kEarlyMissionId = "M-00003";
constexpr const char* kItsUnderstudyId = "M-00197";

}  // namespace

void MissionsManager::Initialize() {
    Game::Register(this);
    Game::missions = this;
}

void MissionsManager::Start() {
    Load();
    FillMissionList();
    // Counting the second mission as given and skipped puts it at 2 against 0 suspensions, so
    // PickNextMission passes over it. The second condition keeps the counters from growing at each
    // start.
    if (IsMissionGivenOrFinished(kEarlyMissionId) && !IsMissionGivenOrFinished(kItsUnderstudyId)) {
        IncreaseMissionMetaData(kItsUnderstudyId, {.given = 1, .skipped = 1});
    }
    Tavrin::EventSystem::Register(this);
}

Mission* MissionsManager::GetActiveMissionWithId(std::string_view missionId) const {
    const auto found = std::ranges::find(_activeMissions, missionId, &Mission::missionId);
    return found == _activeMissions.end() ? nullptr : *found;
}

bool MissionsManager::HasActiveMissionWithReward(std::string_view gameDataId) const {
    return std::ranges::any_of(_activeMissions,
                               [&](const Mission* mission) { return mission->reward->gameDataId == gameDataId; });
}

bool MissionsManager::HasActiveMissionWithObjectiveEvent(ObjectiveEvent objectiveEvent) const {
    return std::ranges::any_of(
        _activeMissions, [&](const Mission* mission) { return mission->objective->progressEvent == objectiveEvent; });
}

bool MissionsManager::hasCompletedAllMissions() const {
    return std::ranges::all_of(_activeMissions, &Mission::isDummy);
}

size_t MissionsManager::SlotOf(const Mission* mission) const {
    return std::ranges::find(_activeMissions, mission) - _activeMissions.begin();
}

bool MissionsManager::CanPickNewMission(const Mission* mission) const {
    const size_t slot = SlotOf(mission);
    return slot < _activeMissions.size() && PickNextMission(slot);
}

Mission* MissionsManager::NextMission(Mission* mission, MissionProgressType progressType) {
    const size_t slot = SlotOf(mission);
    if (slot == _activeMissions.size()) return mission;

    // Must come before the pick, which reads these counters. A mission given once and now
    // suspended stands at 1 against 1 and may be offered again; a completed one stands at 2
    // against 0 and may not.
    IncreaseMissionMetaData(mission->missionId, {.completed = progressType == MissionProgressType::Complete,
                                                 .skipped = progressType == MissionProgressType::Skip,
                                                 .suspended = progressType == MissionProgressType::Suspend});
    GiveNextMission(slot);
    Save();
    return _activeMissions[slot];
}

MissionMetaData MissionsManager::GetMissionMetaData(std::string_view missionId) const {
    const MissionMetaData* counters = Game::save->data.missionsMetaData.Find(missionId);
    return counters ? *counters : MissionMetaData();
}

bool MissionsManager::IsMissionGivenOrFinished(std::string_view missionId) const {
    const MissionMetaData counters = GetMissionMetaData(missionId);
    // Each suspension cancels one giving: given twice and suspended once is 2 > 1, so the mission
    // is not free. The first operand is widened so that the whole sum is made in 64 bits.
    return int64_t(counters.given) + counters.completed + counters.skipped > counters.suspended;
}

bool MissionsManager::IsMissionFinishedOrSkipped(std::string_view missionId) const {
    return GetMissionMetaData(missionId).isFinishedOrSkipped();
}

// Stays true when the mission is given again, because a new giving raises its own counter and
// leaves this one.
bool MissionsManager::IsMissionSuspended(std::string_view missionId) const {
    return GetMissionMetaData(missionId).suspended > 0;
}

bool MissionsManager::IsAmountOfMissionsFinishedOrSkipped(int amount) const {
    int finished = 0;
    for (const auto& [missionId, counters] : Game::save->data.missionsMetaData) {
        finished += counters.isFinishedOrSkipped();
        if (finished >= amount) return true;
    }
    return false;
}

void MissionsManager::IncreaseMissionMetaData(std::string_view missionId, const MissionMetaData& increase) {
    MissionMetaData& counters = Game::save->data.missionsMetaData[missionId];
    for (const auto counter : {&MissionMetaData::given, &MissionMetaData::tries, &MissionMetaData::completed,
                               &MissionMetaData::skipped, &MissionMetaData::suspended}) {
        SaturatingAdd(counters.*counter, increase.*counter);
    }
    if (increase.given <= 0) return;
    Analytics::Send(Analytics::EventType::MissionGiven, "missionId", std::string(missionId));
    for (const auto& [watched, type] : kWatchedGivings) {
        if (missionId == watched) Analytics::Send(type);
    }
}

void MissionsManager::Save() {
    std::vector<MissionData>& saved = Game::save->data.activeMissionProgress;
    saved.clear();
    // Dummies are written too, so that each mission keeps its place in the list.
    for (const Mission* mission : _activeMissions) saved.push_back(mission->GetMissionData());
    Game::save->SaveGameData();
}

void MissionsManager::Load() {
    _activeMissions.clear();
    for (const MissionData& saved : Game::save->data.activeMissionProgress) {
        if (_activeMissions.size() == MAX_ACTIVE_MISSIONS) break;
        const bool isDummy = Trim(saved.missionId).empty() || saved.missionId == Mission::dummyMissionId;
        Mission* mission = isDummy ? nullptr : missionConfig->GetMissionById(saved.missionId);
        // A duplicate has to go because both slots would point to the same config mission and
        // share its progress.
        if (!isDummy && (!mission || !missionConfig->IsValid(*mission) || HasActiveMissionWithId(saved.missionId))) {
            continue;
        }
        // CreateMission resets the mission, so the saved progress can only be put in afterwards.
        _activeMissions.push_back(CreateMission(mission, _activeMissions.size()));
        if (mission) mission->LoadMissionData(saved);
    }
}

void MissionsManager::FillMissionList() {
    bool filledAny = false;
    for (size_t slot = 0; slot < MAX_ACTIVE_MISSIONS; ++slot) {
        if (slot < _activeMissions.size() && !_activeMissions[slot]->isDummy()) continue;
        GiveNextMission(slot);
        filledAny = true;
    }
    if (filledAny) Save();
}

void MissionsManager::GiveNextMission(size_t slot) {
    Mission* mission = CreateMission(PickNextMission(slot), slot);
    // Adds one place at most, so the slot may not lie beyond the end; FillMissionList keeps to
    // this by going upwards from 0.
    if (slot == _activeMissions.size()) _activeMissions.emplace_back();
    _activeMissions[slot] = mission;
    IncreaseMissionMetaData(mission->missionId, {.given = 1});
}

Mission* MissionsManager::PickNextMission(size_t slot) const {
    std::vector<Mission*> candidates;
    for (Mission& mission : missionConfig->missions) {
        const bool isUnlocked =
            mission.unlockStatId == StatId::None || Game::stats->IsStatCompleted(mission.unlockStatId);
        if (isUnlocked && mission.inOneRun() == (slot < kOneRunSlots)) candidates.push_back(&mission);
    }
    // Missions already given are still in the list here, so they count among the places that a
    // suspended one is moved back.
    MoveSuspendedBack(candidates);
    const auto found = std::ranges::find_if(candidates, [&](const Mission* mission) {
        return !IsMissionGivenOrFinished(mission->missionId) && missionConfig->IsValid(*mission);
    });
    return found == candidates.end() ? nullptr : *found;
}

void MissionsManager::MoveSuspendedBack(std::vector<Mission*>& candidates) const {
    // Goes from the back so that a move never disturbs a place still to be visited, and each
    // mission is moved once. Counting from 0, in a list of 30 place 3 with one suspension goes to
    // 14; in a list of 5, place 1 stops at 4, the end.
    for (auto place = candidates.end(); place != candidates.begin();) {
        const auto next = place--;
        const int64_t places = kPlacesBackPerSuspension * GetMissionMetaData((*place)->missionId).suspended;
        std::rotate(place, next, next + std::clamp<int64_t>(places, 0, candidates.end() - next));
    }
}

Mission* MissionsManager::CreateMission(Mission* mission, size_t slot) {
    // Overwrites the slot's dummy in place, so its address stays the same.
    if (!mission) return &(dummies[slot] = Mission::Dummy());
    mission->Reset();
    // The objective and the reward are copies, so that progress and the settled amount do not
    // alter what the config holds.
    mission->objective = missionConfig->GetObjectiveById(mission->objectiveId)->Copy(*missionConfig);
    mission->reward = mission->authoredReward.Copy();
    mission->reward->TryDetermineReward();
    return mission;
}

void MissionsManager::OnObjectiveProgress(const ObjectiveProgressEvent& event) {
    if (Game::activeGameMode != GameMode::Adventure) return;
    for (Mission* mission : _activeMissions) {
        const bool wasCompleted = mission->isCompleted();
        mission->ProgressObjective(event.objectiveEvent, event.amount);
        // Compares before and after, so the event goes out on the step that completes the mission
        // and not with later progress.
        if (!wasCompleted && mission->isCompleted()) MissionCompletedEvent{.mission = mission}.CallEvent();
    }
}

void MissionsManager::OnPlayerStartRun(const PlayerStartRunEvent&) {
    for (Mission* mission : _activeMissions) {
        ++mission->tries;
        mission->preRunProgress = mission->progress();
        IncreaseMissionMetaData(mission->missionId, {.tries = 1});
    }
}

void MissionsManager::OnSaveDataChanged(const SaveDataChangedEvent&) {
    Load();
    FillMissionList();
}
