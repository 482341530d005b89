/*
 * Chooses at each reset whether the object is present. The base reset runs first, so the condition
 * has the last word on the active state, and a change in progress or equipment between resets
 * shows at the next one. A missing manager counts as a condition not met.
 */
#include "characters/entities/ConditionalActiveObject.h"

#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "data/stats/StatsManager.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "metagame/events/EventMissionsManager.h"

REGISTER(ConditionalActiveObject);

void ConditionalActiveObject::OnReset() {
    LevelObject::OnReset();
    SetActive(ConditionHolds());
}

bool ConditionalActiveObject::ConditionHolds() const {
    const bool isEventMission = Game::eventMissions && Game::eventMissions->isEventMissionActive();
    switch (condition) {
        case Condition::None: return false;
        case Condition::equipedPerkPetRideFailBonus:
            return Game::perks && Game::perks->TryUsePerk(PerkId::PET_RIDE_FAIL_BONUS);
        case Condition::equipedPerkPetRideFinishBonus:
            return Game::perks && Game::perks->TryUsePerk(PerkId::PET_RIDE_FINISH_BONUS);
        case Condition::unlockedSnowLevel:
            // A running event mission opens this part even without the unlock, whereas it closes
            // the warp gate below even to a player who owns the upgrade.
            return (Game::stats && Game::stats->IsStatCompleted(StatId::Unlock_Level_Snow)) || isEventMission;
        case Condition::unlockedWarpGate:
            return Game::save && Game::save->HasDataById("Upgrade_WarpGate_1") && !isEventMission;
        case Condition::upgradePowerBarLvl1:
            return Game::info && Game::info->CanUseUpgradePowerBar("Upgrade_PowerBar_1");
    }
    // A value that matches no case leaves the object inactive.
    return false;
}
