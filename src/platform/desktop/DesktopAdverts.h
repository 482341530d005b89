#pragma once

#include <filesystem>

#include "engine/base/KeyValueFile.h"
#include "platform/Adverts.h"
#include "platform/ServiceHealth.h"

/// Adverts of our own: a card that covers the game for a few seconds. Watched to the end it rewards; closed early it
/// does not. It can find no fill, or fail to show, as the settings say.
class DesktopAdverts : public AdvertService {
public:
    DesktopAdverts(ServiceHealth health, bool hasFill, float seconds);
    ~DesktopAdverts() override;

    void SetMaxContentRating(ContentRating rating) override { rating_ = rating; }
    ContentRating maxContentRating() const override { return rating_; }
    void Initialize(bool withMediation, std::function<void(std::vector<Adapter>)> done) override;
    void LoadRewarded(const std::string& unitId,
                      std::function<void(std::unique_ptr<RewardedAdvert>, const std::string& error)> done) override;
    const AdvertOnScreen* onScreen() const override { return showing ? &card : nullptr; }
    void Update(float realDeltaTime) override;

private:
    class Advert;
    friend class Advert;

    void Show(Advert& advert, std::function<void()> onReward);
    void Close();
    void Forget(const Advert& advert);

    ServiceHealth health;
    bool hasFill;
    float seconds;
    ContentRating rating_ = ContentRating::Unspecified;
    AdvertOnScreen card;
    Advert* showing = nullptr;
    std::function<void()> onReward;
};

/// Consent kept in "Consent.json" in the data folder, asked for by a form of two buttons when the settings say that
/// it is required.
class DesktopConsent : public ConsentService {
public:
    DesktopConsent(std::filesystem::path file, ServiceHealth health, bool isRequired);

    Status status() const override { return _status; }
    PrivacyOptions privacyOptionsRequirement() const override;
    bool canRequestAds() const override { return _status == Status::NotRequired || _status == Status::Obtained; }
    void Update(Done done) override;
    void LoadForm(Done done) override;
    void LoadAndShowFormIfRequired(Done done) override;
    void ShowPrivacyOptionsForm(Done done) override;
    std::optional<std::string> GetString(const std::string& key) const override { return file.GetString(key); }
    const ConsentFormOnScreen* formOnScreen() const override { return form.answer ? &form : nullptr; }

    /// What a press of each button stores.
    static KeyValueFile::Values StringsFor(bool accepted);

private:
    void ShowForm(Done done);
    void Answer(bool accepted, Done done);
    std::string failure() const;

    KeyValueFile file;
    ServiceHealth health;
    bool isRequired;
    Status _status = Status::Unknown;
    ConsentFormOnScreen form;
};
