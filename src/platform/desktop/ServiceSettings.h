#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/ServiceHealth.h"

/// What the optional file "services.yaml" in the data folder says about the services; docs/services.md describes
/// it. Without the file every service works, on this machine alone.
struct ServiceSettings {
    static constexpr std::string_view kFileName = "services.yaml";

    ServiceHealth analytics = ServiceHealth::Working;
    ServiceHealth gameServices = ServiceHealth::Working;
    ServiceHealth adverts = ServiceHealth::Working;
    ServiceHealth consent = ServiceHealth::Working;
    ServiceHealth notifications = ServiceHealth::Working;
    ServiceHealth remoteConfig = ServiceHealth::Working;
    ServiceHealth cloud = ServiceHealth::Working;
    ServiceHealth network = ServiceHealth::Working;  ///< Unavailable: the machine is offline.
    ServiceHealth sharing = ServiceHealth::Working;

    size_t analyticsFileBytes = size_t(1) << 20;  ///< Each analytics file; the one before is kept beside it.
    std::string playerName = "You";
    bool advertFill = true;   ///< False: every advert load finds none.
    float advertSeconds = 5;  ///< How long the advert card lasts before it rewards.
    bool consentRequired = false;
    std::string rewardedAdvertUnit = "zorvi-rewarded";

    double httpTimeoutSeconds = 10;
    size_t httpAnswerBytes = size_t(1) << 20;

    std::string activePlayersAddress;  ///< The query service; without it the players are the rivals.
    std::string activePlayersNowKey = "players-now";
    std::string activePlayersTodayKey = "players-today";
    std::string storePage;
    std::string privacyPolicy = OwnPrivacyPolicy();  ///< The game's own page unless the file names another.
    std::string feedbackMail;
    std::string feedbackForm;

    /// The page among the game's content that says what the game keeps, as a file address; empty before the content
    /// is open.
    static std::string OwnPrivacyPolicy();

    /// The defaults where there is no file; where the file is bad, the error says where and the defaults stand.
    static ServiceSettings Load(const std::filesystem::path& path);
    /// Those of the data folder, read once.
    static const ServiceSettings& current();
    /// For tests: replaces what `current` gives until shutdown.
    static void Override(const ServiceSettings& settings);
};
