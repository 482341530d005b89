/*
 * Looks up authored tuning by state or upgrade id and falls back on a shared entry or a marker
 * value where there is none; the load check on None is what lets the physics lookups use at()
 * without a guard.
 */
#include "characters/hero/PlayerZabuConfig.h"

REGISTER(PlayerZabuConfig);

void PlayerZabuConfig::OnLoaded(const LoadContext& context) {
    if (!physicsConfigs.contains(ZabuState::None)) context.node.Fail("physicsConfigs needs an entry for None");
}

const RunControllerConfig& PlayerZabuConfig::GetPhysicsConfig(ZabuState state) const {
    return physicsConfigs.at(physicsConfigs.contains(state) ? state : ZabuState::None);
}

RunControllerConfig& PlayerZabuConfig::PhysicsConfigEntry(ZabuState state) {
    if (const auto own = physicsConfigs.find(state); own != physicsConfigs.end()) return own->second;
    // The entry for None is copied as the new one goes in, and std::map keeps its elements in
    // place, so references handed out earlier stay valid.
    return physicsConfigs.emplace(state, physicsConfigs.at(ZabuState::None)).first->second;
}

float PlayerZabuConfig::GetGlideVelocityForUpgrade(std::string_view glideUpgradeId, float timeFalling) const {
    const auto upgrade = glideVelocityUpgrades.find(glideUpgradeId);
    return upgrade == glideVelocityUpgrades.end() ? -1 : upgrade->second.Evaluate(timeFalling);
}

const PlayerZabuConfig::VisualRotationConfig* PlayerZabuConfig::GetVisualRotationConfig(ZabuState state) const {
    if (visualRotationConfigs.empty()) return nullptr;
    const auto own = std::ranges::find(visualRotationConfigs, state, &VisualRotationConfig::state);
    return own == visualRotationConfigs.end() ? &visualRotationConfigs.front() : &*own;
}
