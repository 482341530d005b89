#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Enum.h"

/// The advert that covers the screen now, for whoever draws it.
struct AdvertOnScreen {
    float secondsLeft = 0;  ///< Until it rewards.
    float duration = 0;
    bool hasRewarded = false;
    /// Closes it now; before its end that forfeits the reward.
    std::function<void()> close;
};

/// The consent form that is on screen now, for whoever draws it.
struct ConsentFormOnScreen {
    std::function<void(bool accepted)> answer;
};

/// One rewarded advert, loaded and waiting to be shown once.
class RewardedAdvert {
public:
    virtual ~RewardedAdvert() = default;
    virtual bool CanShow() const = 0;
    /// `onReward` comes when the user has earned the reward, before `onClosed`.
    virtual void Show(std::function<void()> onReward) = 0;

    /// Each called in turn; a handler may destroy the advert.
    std::vector<std::function<void()>> onClosed;
    std::vector<std::function<void(const std::string& error)>> onFailedToShow;
};

/// A mobile advertising service with rewarded adverts, mediation partners and a maximum content rating.
class AdvertService {
public:
    NESTED_ENUM(ContentRating, Unspecified, G, PG, T, MA);

    struct Adapter {
        std::string name, description;
        bool isReady = false;
        float latencySeconds = 0;
    };

    virtual ~AdvertService() = default;

    virtual void SetMaxContentRating(ContentRating rating) = 0;
    virtual ContentRating maxContentRating() const = 0;
    /// Answers with the state of each mediation adapter; none when `withMediation` is false.
    virtual void Initialize(bool withMediation, std::function<void(std::vector<Adapter>)> done) = 0;
    virtual void LoadRewarded(const std::string& unitId,
                              std::function<void(std::unique_ptr<RewardedAdvert>, const std::string& error)> done) = 0;
    /// On the desktop the game draws the advert itself; a phone's service draws its own and gives none.
    virtual const AdvertOnScreen* onScreen() const = 0;
    /// Once a frame.
    virtual void Update(float realDeltaTime) = 0;
};

/// A privacy-consent service of the IAB Transparency and Consent Framework, version 2.
class ConsentService {
public:
    NESTED_ENUM(Status, Unknown, NotRequired, Required, Obtained);
    NESTED_ENUM(PrivacyOptions, Unknown, NotRequired, Required);
    using Done = std::function<void(const std::string& error)>;

    virtual ~ConsentService() = default;

    virtual Status status() const = 0;
    virtual PrivacyOptions privacyOptionsRequirement() const = 0;
    virtual bool canRequestAds() const = 0;
    virtual void Update(Done done) = 0;
    virtual void LoadForm(Done done) = 0;
    /// Shows the consent form only while the status is Required.
    virtual void LoadAndShowFormIfRequired(Done done) = 0;
    virtual void ShowPrivacyOptionsForm(Done done) = 0;
    /// The consent strings that the form stores, such as "IABTCF_PurposeConsents".
    virtual std::optional<std::string> GetString(const std::string& key) const = 0;
    /// On the desktop the game draws the form itself; a phone's service draws its own and gives none.
    virtual const ConsentFormOnScreen* formOnScreen() const = 0;
};
