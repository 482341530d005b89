#pragma once

#include "engine/base/Enum.h"

/// Every analytics event by the name that reaches the services, spelled as the dashboards know it ("Champoin" too).
// clang-format off
ENUM(AnalyticsEventType,
    // standard events
    ScreenVisit, CutsceneStart, CutsceneSkip, GameStart, GameOverMeta, LevelStart, LevelComplete, LevelFail,
    LevelQuit, LevelSkip, LevelUp, FirstInteraction, TutorialStart, TutorialStep, TutorialComplete, TutorialSkip,
    PushNotificationEnabled, PushNotificationClick, ChatMessageSent, AchievementUnlocked, AchievementStep, UserSignup,
    SocialShare, SocialAccept, StoreOpened, StoreItemClicked, ItemAcquired, ItemSpent, AdOffer, AdStart, AdComplete,
    AdSkip, PostAdAction, AdTracking,
    // runs, deaths, revives, teleports and pets
    RunStarted, RunStartedAfterFirstEventPause, RunCompleted, RunActions, PlayerDied, ReviveUsed, TeleportSpawnedMeta,
    PetSpawnedMeta, TeleportSkipped, PetSkipped, PetTakenMeta, PetFinish, ToucanRide, BoarRide, TurtleRide,
    PenguinRide, SnakeRide, KangarooRide,
    // tutorial
    Tutorial_Jump, Tutorial_JumpPlatform, Tutorial_JumpDown, Tutorial_JumpHigh, Tutorial_Glide,
    Tutorial_DashFillMeter, Tutorial_Dash, Tutorial_DashFillMeterAgain, Tutorial_DashThroughObjects,
    Tutorial_Complete, Tutorial_Skip, Tutorial_Activated, Tutorial_Deactivated,
    // missions
    MissionGiven, MissionGiven_4, MissionGiven_5, MissionGiven_6, MissionCompleted, MissionCompleted_4,
    MissionCompleted_5, MissionCompleted_6, MissionSkipped, MissionSkipped_4, MissionSkipped_5, MissionSkipped_6,
    MissionsCompleted_1, MissionsCompleted_2, MissionsCompleted_3, MissionsCompleted_4, MissionsCompleted_5,
    MissionsCompleted_6, MissionsCompleted_7, MissionsCompleted_8, MissionsCompleted_9, MissionsCompleted_10,
    MissionsCompleted_11, MissionsCompleted_12, MissionsCompleted_13, MissionsCompleted_14, MissionsCompleted_15,
    MissionsCompleted_16, MissionsCompleted_17, MissionsCompleted_18, MissionsCompleted_19, MissionsCompleted_20,
    MissionsCompleted_30, MissionsCompleted_40, MissionsCompleted_50, MissionPostponed,
    // shop purchases
    Purchase, Purchase_First, Purchase_Heart, Purchase_Bananas, Purchase_NorthPoleTicket, Purchase_Upgrade_Glide,
    Purchase_Upgrade_Dash, Purchase_Upgrade_Totem, Purchase_Upgrade_Warpgate, Purchase_Upgrade_Toucan,
    Purchase_Upgrade_Boar, Purchase_Upgrade_Giraffe, Purchase_Upgrade_Turtle, Purchase_Upgrade_Snake,
    Purchase_Upgrade_Penguin, Purchase_Upgrade_Kangaroo, Purchase_HatPin_Horse, Purchase_HatPin_Fairy,
    Purchase_HatPin_Liana, Purchase_HatPin_Lucky, Purchase_HatPin_Golem, Purchase_HatPin_Unicorn,
    Purchase_HatPin_Rodeo, Purchase_HatPin_Gorilla, Purchase_HatPin_RetroDJ, Purchase_HatPin_CoolZabu,
    Purchase_HatPin_Crabby, Purchase_Hat_KingOfTheJungle, Purchase_Costume, Purchase_Hat, Purchase_Parachute,
    // visits
    Visit_Shop_Results, Visit_Shop_Upsell, Visit_Shop_MainMenu, Visit_Wardrobe_Results, Visit_Wardrobe_MainMenu,
    Visit_Premium_ShopUpsell, Visit_Premium_ShopButton, Visit_Champion_Results, Visit_Beach, Visit_Cave,
    Visit_Treetops, Visit_Underwater, Visit_NorthPole, Visit_JungleReturn, Visit_Australia,
    // milestones
    CollectBanana_100, CollectBanana_200, CollectBanana_500, CollectBanana_1000, CollectBanana_5000,
    CollectZABULetter_Z, CollectZABULetter_A, CollectZABULetter_B, CollectZABULetter_U, CollectZABULetter_ALL,
    Reach_100m, Reach_300m, Reach_500m, Reach_800m, Reach_1500m, Reach_3000m, Reach_100m_Jungle, Reach_300m_Jungle,
    Reach_500m_Jungle, Reach_800m_Jungle, Reach_1500m_Jungle, Reach_3000m_Jungle, Reach_100m_Beach, Reach_300m_Beach,
    Reach_500m_Beach, Reach_800m_Beach, Reach_1500m_Beach, Reach_3000m_Beach, Reach_100m_Cave, Reach_300m_Cave,
    Reach_500m_Cave, Reach_800m_Cave, Reach_1500m_Cave, Reach_3000m_Cave, Reach_100m_Treetops, Reach_300m_Treetops,
    Reach_500m_Treetops, Reach_800m_Treetops, Reach_1500m_Treetops, Reach_3000m_Treetops, Reach_100m_Underwater,
    Reach_300m_Underwater, Reach_500m_Underwater, Reach_800m_Underwater, Reach_1500m_Underwater,
    Reach_3000m_Underwater, Reach_100m_NorthPole, Reach_300m_NorthPole, Reach_500m_NorthPole, Reach_800m_NorthPole,
    Reach_1500m_NorthPole, Reach_3000m_NorthPole,
    // events
    EventStart, EventStartFirst, EventFinish, EventComplete, EventMissionStart, EventMissionStartFirst,
    EventMissionFinish, EventMissionFinishFirst, EventMissionComplete, EventMissionCompleteFirst, EventMissionPause,
    EventMissionPauseFirst, EventMissionResume, EventMissionResumeFirst, EventMissionResumePausedSame,
    EventMissionResumePausedNext, EventMissionResumeSkipped, EventMissionE1M1ReachUnderwater,
    EventMissionE1M1ReachBeach, EventMissionE1M1FinishFailMission, EventMissionE1M1GameOverJungle,
    EventMissionE1M1GameOverUnderwater, EventMissionE1M1GameOverBeach,
    // adverts and popups
    RewardedVideoPresent, RewardedVideoPresentReshuffle, RewardedVideoPresentDouble, RewardedVideoUsed,
    RewardedVideoUsedReshuffle, RewardedVideoUsedAlwaysCoins, RewardedVideoUsedDouble, RewardedVideoEarned,
    SuspendMissionPresent, SuspendMissionPurchased, ReviewPopupShown, ReviewPopupResponseYes, ReviewPopupResponseNo,
    ReplayTutorialShown, ReplayTutorialAccept, ReplayTutorialCancel, DailyGiftPresent, DailyGiftUsed, DailyGiftEarned,
    ShopFreeBananasPresent, ShopFreeBananasUsed, ShopFreeBananasEarned,
    // currency
    spend_virtual_currency, earn_virtual_currency,
    // rewarded adverts
    rewarded_available, rewarded_opt_in, rewarded_completed, rewarded_failed,
    // levels
    level_start, level_completed, level_fail, level_retry,
    // multiplayer settings
    MultiplayerSettingsOpened_TitleScreen, MultiplayerSettingsOpened_Settings, MultiplayerSettingsNormalModeEnabled,
    MultiplayerSettingsNormalModeDisabled, MultiplayerSettingsChampoinModeEnabled,
    MultiplayerSettingsChampoinModeDisabled
);
// clang-format on
