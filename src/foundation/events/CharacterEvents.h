#pragma once

#include <string>

#include "foundation/GameEnums.h"
#include "foundation/events/Event.h"

class PlayableCharacter;
class PlayerZabu;
class PlayerZabuGhost;

struct PlayerZabuActionEvent : Tavrin::Event<PlayerZabuActionEvent> {
    PlayerZabuAction action{};
    PlayerZabu* player = nullptr;
};

/// The hero or a ghost runner enters or leaves a state.
struct PlayerZabuStateChangeEvent : Tavrin::Event<PlayerZabuStateChangeEvent> {
    PlayableCharacter* player = nullptr;
    ZabuState state = ZabuState::None;
    StateStatus status = StateStatus::Enter;

    bool isStateEnter() const { return status == StateStatus::Enter; }
};

struct PlayerInvulnerabilityChangeEvent : Tavrin::Event<PlayerInvulnerabilityChangeEvent> {
    PlayableCharacter* player = nullptr;
    bool isInvulnerable = false;
    float duration = 0;    ///< Seconds; negative lasts until it is cleared.
    bool changed = false;  ///< False when the character already was as `isInvulnerable` says.
};

struct GhostSpawnedEvent : Tavrin::Event<GhostSpawnedEvent> {
    PlayerZabuGhost* ghostPlayer = nullptr;
};

struct PlayerHeadGearChangedEvent : Tavrin::Event<PlayerHeadGearChangedEvent> {
    std::string customizationId;
};

struct PlayerGlideGearChangedEvent : Tavrin::Event<PlayerGlideGearChangedEvent> {
    std::string customizationId;
};

struct PlayerCostumeChangedEvent : Tavrin::Event<PlayerCostumeChangedEvent> {
    std::string customizationId;
};
