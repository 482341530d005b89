#pragma once

#include "foundation/GameEnums.h"
#include "foundation/events/Event.h"

class LevelEntity;
class LevelSegment;

/// The opening segment is placed and the selectors are ready.
struct LevelInitializedEvent : Tavrin::Event<LevelInitializedEvent> {};

/// The view reaches past the last segment. A handler that cancels it keeps the controller from placing one of its own.
struct LevelPickNextSegmentEvent : Tavrin::Event<LevelPickNextSegmentEvent> {
    bool isCancelled = false;
};

struct LevelPlacedSegmentEvent : Tavrin::Event<LevelPlacedSegmentEvent> {
    LevelSegment* levelSegment = nullptr;
};

struct LevelIntroStartEvent : Tavrin::Event<LevelIntroStartEvent> {
    LevelIntroType introType = LevelIntroType::None;
};

struct LevelIntroStartMusicEvent : Tavrin::Event<LevelIntroStartMusicEvent> {};

/// The player has control: an intro has ended, or the tutorial has stopped.
struct LevelIntroFinishEvent : Tavrin::Event<LevelIntroFinishEvent> {};

struct TeleportStartEvent : Tavrin::Event<TeleportStartEvent> {
    SceneId teleportToScene{};
    LevelIntroType levelIntroType = LevelIntroType::None;
};

struct PlayerTutorialEvent : Tavrin::Event<PlayerTutorialEvent> {
    TutorialId tutorialId = TutorialId::None;
};

/// Only bananas that belong to a group raise it.
struct PickupCollectedEvent : Tavrin::Event<PickupCollectedEvent> {
    int levelSegmentId = 0;
    int pickupGroupId = 0;
    LevelSegment* levelSegment = nullptr;
};

struct PickupZABULetterEvent : Tavrin::Event<PickupZABULetterEvent> {
    ZABULetter letter = ZABULetter::None;
};

/// A golden banana, a magnet or a rainbow.
struct SpecialItemCollectedEvent : Tavrin::Event<SpecialItemCollectedEvent> {
    LevelEntity* specialItem = nullptr;
};

/// A cactus of a group has turned into a hazard.
struct CactusStateChangeEvent : Tavrin::Event<CactusStateChangeEvent> {
    int levelSegmentId = 0;
    int groupId = 0;
    int instanceId = 0;
    LevelSegment* levelSegment = nullptr;
};
