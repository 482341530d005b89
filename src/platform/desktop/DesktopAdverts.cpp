/*
 * Stands in for a phone's advert and consent services on the desktop, succeeding or failing as the
 * constructor arguments say. A loaded advert is shown by filling a card, which Update counts down
 * and Close ends. Consent starts with Update, which works out the status, and may go on to a form
 * whose answer is stored in a key-value file. Load, failure and consent callbacks go through
 * Answers and so run in a later frame, while reward and closing handlers run directly inside the
 * calls that cause them.
 */
#include "platform/desktop/DesktopAdverts.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "platform/Answers.h"

class DesktopAdverts::Advert : public RewardedAdvert {
public:
    explicit Advert(DesktopAdverts& service) : service(service) {}
    // Clears the service's pointer if this advert is the one showing, so that the pointer does not
    // dangle.
    ~Advert() override { service.Forget(*this); }

    bool CanShow() const override { return !wasShown; }
    void Show(std::function<void()> onReward) override {
        // Set before the service decides, so an advert that fails to show is used up too and
        // another must be loaded.
        wasShown = true;
        service.Show(*this, std::move(onReward));
    }

    DesktopAdverts& service;
    // Expires with the advert; a delayed answer holds it weakly to learn whether its raw pointer
    // still holds.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    bool wasShown = false;
};

namespace {

template <class Handlers, class... Args>
void CallEach(const Handlers& handlers, const Args&... args) {
    // A handler may destroy the advert, and with it the list.
    for (const auto& handler : Handlers(handlers)) handler(args...);
}

}  // namespace

DesktopAdverts::DesktopAdverts(ServiceHealth health, bool hasFill, float seconds)
    : health(health), hasFill(hasFill), seconds(seconds) {}

DesktopAdverts::~DesktopAdverts() {
    if (showing) showing->wasShown = true;
}

void DesktopAdverts::Initialize(bool withMediation, std::function<void(std::vector<Adapter>)> done) {
    std::vector<Adapter> adapters;
    if (withMediation) adapters.push_back({"HouseCards", "our own adverts", health == ServiceHealth::Working, 0.01f});
    Answers::Later([done, adapters] { done(adapters); });
}

void DesktopAdverts::LoadRewarded(const std::string& unitId,
                                  std::function<void(std::unique_ptr<RewardedAdvert>, const std::string& error)> done) {
    std::string error;
    // Later checks overwrite earlier ones, so an empty unit id is reported even when the service
    // is unavailable. Under Failing an advert still loads, and the error comes from Show.
    if (health == ServiceHealth::Unavailable) error = "the advert service is not available";
    if (unitId.empty()) error = "no advert unit";
    if (error.empty() && !hasFill) error = "no fill for " + unitId;
    // A moment of loading, as a real service takes.
    Answers::Later([this, done, error] {
        // Posted while the first answer runs, this one waits one more frame: a load asked for in
        // frame 10 answers in frame 12.
        Answers::Later([this, done, error] {
            if (error.empty()) {
                done(std::make_unique<Advert>(*this), {});
            } else {
                done(nullptr, error);
            }
        });
    });
}

void DesktopAdverts::Show(Advert& advert, std::function<void()> reward) {
    if (health != ServiceHealth::Working || showing) {
        const std::string error = showing ? "another advert is showing" : "the advert failed to show (services.yaml)";
        Answers::Later([alive = std::weak_ptr(advert.alive), advert = &advert, error] {
            if (!alive.expired()) CallEach(advert->onFailedToShow, error);
        });
        return;
    }
    showing = &advert;
    onReward = std::move(reward);
    card = {seconds, seconds, false, [this] { Close(); }};
}

void DesktopAdverts::Update(float realDeltaTime) {
    // After the reward the advert stays on screen, with its clock stopped, until it is closed.
    if (!showing || card.hasRewarded) return;
    // Clamped at zero: with 0.01 seconds left, a step of 0.016 gives 0 and rewards in this same
    // call.
    card.secondsLeft = std::max(0.0f, card.secondsLeft - realDeltaTime);
    if (card.secondsLeft > 0) return;
    card.hasRewarded = true;
    // The callback is moved out before it runs, so it runs once, and closing the advert from
    // inside it does not destroy the function being executed.
    if (onReward) std::exchange(onReward, {})();
}

void DesktopAdverts::Close() {
    if (!showing) return;
    // Cleared before the handlers run, so that one of them can show the next advert at once. A
    // second Close finds nothing showing and returns.
    Advert* closed = std::exchange(showing, nullptr);
    // Drops a reward not yet earned; one already earned has left this empty.
    onReward = {};
    CallEach(closed->onClosed);
}

void DesktopAdverts::Forget(const Advert& advert) {
    // Destroying an advert that is merely loaded must not end the one on screen.
    if (showing == &advert) {
        showing = nullptr;
        onReward = {};
    }
}

DesktopConsent::DesktopConsent(std::filesystem::path path, ServiceHealth health, bool isRequired)
    : file(std::move(path)), health(health), isRequired(isRequired) {
    if (const Files::Result loaded = file.Load(); !loaded) Log::Error("consent: {0}", loaded.error);
}

KeyValueFile::Values DesktopConsent::StringsFor(bool accepted) {
    if (!accepted) {
        return {{"IABTCF_PurposeConsents", "0000000000"},
                {"IABTCF_PurposeLegitimateInterests", "0000000000"},
                {"IABTCF_VendorConsents", "0"}};
    }
    // Every vendor that the game works with.
    return {{"IABTCF_PurposeConsents", "1111111111"},
            {"IABTCF_PurposeLegitimateInterests", "1111111111"},
            {"IABTCF_VendorConsents", std::string(1050, '1')}};
}

// Empty means that the service works. Callers use this both to choose a path and as the error they
// pass on.
std::string DesktopConsent::failure() const {
    if (health == ServiceHealth::Working) return {};
    return health == ServiceHealth::Failing ? "the consent service is set to fail (services.yaml)"
                                            : "the consent service is not available";
}

ConsentService::PrivacyOptions DesktopConsent::privacyOptionsRequirement() const {
    if (_status == Status::Unknown) return PrivacyOptions::Unknown;
    return isRequired ? PrivacyOptions::Required : PrivacyOptions::NotRequired;
}

void DesktopConsent::Update(Done done) {
    Answers::Later([this, done] {
        const std::string error = failure();
        if (error.empty()) {
            // Only the key's presence counts, so a stored refusal gives Obtained as well and the
            // form is not required again.
            const bool isStored = file.GetString("IABTCF_PurposeConsents").has_value();
            _status = !isRequired ? Status::NotRequired : isStored ? Status::Obtained : Status::Required;
        }
        done(error);
    });
}

void DesktopConsent::LoadForm(Done done) {
    Answers::Later([this, done] { done(failure()); });
}

void DesktopConsent::LoadAndShowFormIfRequired(Done done) {
    // When no form is needed, such as after Obtained, this still answers, with an empty error if
    // the service works.
    if (_status != Status::Required || !failure().empty()) {
        Answers::Later([this, done] { done(failure()); });
        return;
    }
    ShowForm(std::move(done));
}

void DesktopConsent::ShowPrivacyOptionsForm(Done done) {
    if (!failure().empty() || !isRequired) {
        Answers::Later([this, done] { done(failure().empty() ? "there are no privacy options to show" : failure()); });
        return;
    }
    ShowForm(std::move(done));
}

void DesktopConsent::ShowForm(Done done) {
    // A set `answer` is what marks the form as showing.
    if (form.answer) {
        Answers::Later([done] { done("a consent form is already showing"); });
        return;
    }
    form.answer = [this, done](bool accepted) { Answer(accepted, done); };
}

void DesktopConsent::Answer(bool accepted, Done done) {
    // This runs inside the form's own answer, which it now drops: only the parameters are used after.
    form.answer = {};
    // Overwrites the consent keys and leaves other values in the file alone.
    for (auto& [key, value] : StringsFor(accepted)) file.values[key] = value;
    const Files::Result saved = file.Save();
    // The status changes only once the file is written; after a failed save it stays as it was and
    // `done` gets the error.
    if (saved) _status = Status::Obtained;
    const std::string error = saved ? std::string() : saved.error;
    Answers::Later([done, error] { done(error); });
}
