/*
 * Reads the services file into a ServiceSettings and holds one copy for the whole program. The
 * first call of current goes through Load and Parse, where a value that the file leaves out keeps
 * its default; later calls return the same copy without reading again. An exception while parsing
 * discards everything read so far, not just the faulty value. The default privacy page is worked
 * out when a ServiceSettings is made, so the content has to be open before the first call for it
 * to be filled.
 */
#include "platform/desktop/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Node.h"
#include "engine/base/Shutdown.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"

namespace {

std::optional<ServiceSettings> loaded;

AT_SHUTDOWN {
    loaded.reset();
}

void ReadHealth(const Node& section, ServiceHealth& health) {
    if (const Node& state = section["state"]) health = state.AsEnum<ServiceHealth>();
}

// An absent key leaves the default alone, while a key written with a null value clears the text.
void ReadText(const Node& section, std::string_view key, std::string& text) {
    if (const Node& value = section[key]) text = value.isNull() ? std::string() : value.text();
}

// The number is compared while still signed: -1 is refused here, whereas cast to size_t first it
// would pass for a huge size. The fallback is returned unchecked.
size_t ReadBytes(const Node& value, size_t fallback) {
    if (!value) return fallback;
    const int64_t bytes = value.AsInt64();
    if (bytes < 1024) value.Fail("needs at least 1024 bytes, not {0}", bytes);
    // Nothing larger could be read back whole.
    if (bytes > int64_t(Files::kDefaultSizeLimit)) {
        value.Fail("takes at most {0} bytes, not {1}", Files::kDefaultSizeLimit, bytes);
    }
    return static_cast<size_t>(bytes);
}

ServiceSettings Parse(const Node& root) {
    ServiceSettings settings;
    if (root.isNull()) return settings;
    root.AllowKeys("the services settings", {"analytics", "gameServices", "adverts", "consent", "notifications",
                                             "remoteConfig", "cloud", "network", "sharing", "addresses"});

    const Node& analytics = root["analytics"];
    analytics.AllowKeys("analytics", {"state", "fileBytes"});
    ReadHealth(analytics, settings.analytics);
    settings.analyticsFileBytes = ReadBytes(analytics["fileBytes"], settings.analyticsFileBytes);

    const Node& gameServices = root["gameServices"];
    gameServices.AllowKeys("gameServices", {"state", "playerName"});
    ReadHealth(gameServices, settings.gameServices);
    ReadText(gameServices, "playerName", settings.playerName);
    // An absent name leaves the default, so this is reached only when the file gives an empty or
    // null one.
    if (settings.playerName.empty()) gameServices["playerName"].Fail("the player needs a name");
    // The leaderboards show a name on one line beside the score.
    constexpr size_t kLongestName = 32;
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "Zoë" has four
    // bytes but three letters.
    if (const size_t letters =
            std::ranges::count_if(settings.playerName, [](char byte) { return (byte & 0xC0) != 0x80; });
        letters > kLongestName) {
        gameServices["playerName"].Fail("a name has at most {0} letters, not {1}", kLongestName, letters);
    }

    const Node& adverts = root["adverts"];
    adverts.AllowKeys("adverts", {"state", "fill", "seconds", "unit"});
    ReadHealth(adverts, settings.adverts);
    settings.advertFill = adverts["fill"].Or(settings.advertFill);
    settings.advertSeconds = adverts["seconds"].Or(settings.advertSeconds);
    if (settings.advertSeconds < 1 || settings.advertSeconds > 60) {
        adverts["seconds"].Fail("an advert lasts 1 to 60 seconds, not {0}", settings.advertSeconds);
    }
    ReadText(adverts, "unit", settings.rewardedAdvertUnit);

    const Node& consent = root["consent"];
    consent.AllowKeys("consent", {"state", "required"});
    ReadHealth(consent, settings.consent);
    settings.consentRequired = consent["required"].Or(settings.consentRequired);

    // These sections hold nothing but a state, so one loop serves them; one that gains a key of
    // its own has to leave the loop, or AllowKeys would not know the key.
    for (auto [key, health] : {std::pair{"notifications", &settings.notifications},
                               {"remoteConfig", &settings.remoteConfig},
                               {"cloud", &settings.cloud},
                               {"sharing", &settings.sharing}}) {
        root[key].AllowKeys(key, {"state"});
        ReadHealth(root[key], *health);
    }

    const Node& network = root["network"];
    network.AllowKeys("network", {"state", "timeoutSeconds", "answerBytes"});
    ReadHealth(network, settings.network);
    if (const Node& timeout = network["timeoutSeconds"]) {
        settings.httpTimeoutSeconds = timeout.AsDouble();
        // Written as a negated range so that a value that is not a number, for which both
        // comparisons are false, is refused too.
        if (!(settings.httpTimeoutSeconds >= 1 && settings.httpTimeoutSeconds <= 120)) {
            timeout.Fail("a time-out lies between 1 and 120 seconds");
        }
    }
    settings.httpAnswerBytes = ReadBytes(network["answerBytes"], settings.httpAnswerBytes);

    const Node& addresses = root["addresses"];
    addresses.AllowKeys("addresses", {"activePlayers", "activePlayersNowKey", "activePlayersTodayKey", "storePage",
                                      "privacyPolicy", "feedbackMail", "feedbackForm"});
    ReadText(addresses, "activePlayers", settings.activePlayersAddress);
    ReadText(addresses, "activePlayersNowKey", settings.activePlayersNowKey);
    ReadText(addresses, "activePlayersTodayKey", settings.activePlayersTodayKey);
    ReadText(addresses, "storePage", settings.storePage);
    ReadText(addresses, "privacyPolicy", settings.privacyPolicy);
    ReadText(addresses, "feedbackMail", settings.feedbackMail);
    ReadText(addresses, "feedbackForm", settings.feedbackForm);
    return settings;
}

}  // namespace

std::string ServiceSettings::OwnPrivacyPolicy() {
    if (Content::sourceFolder().empty()) return {};
    const std::string path =
        std::filesystem::absolute(Content::sourceFolder() / "services/privacy.html").lexically_normal().string();
    // A folder's name may hold anything; in the address each byte that is not plainly safe is escaped.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    // The byte is unsigned because isalnum requires it and because c >> 4 picks from kHex: a
    // space, 0x20, gives %20, and ë, the bytes C3 AB, gives %C3%AB.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || std::string_view("/-_.~").find(char(c)) != std::string_view::npos) {
            address += char(c);
        } else {
            address += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return address;
}

ServiceSettings ServiceSettings::Load(const std::filesystem::path& path) {
    // Having no file is an ordinary case and logs nothing.
    if (!Files::Exists(path)) return {};
    try {
        return Parse(Node::LoadFile(path, path.string()));
    } catch (const std::exception& error) {
        Log::Error("{0}; every service keeps its defaults until the file is mended", error.what());
        return {};
    }
}

const ServiceSettings& ServiceSettings::current() {
    if (!loaded) loaded = Load(Application::dataFolder() / kFileName);
    return *loaded;
}

// Called before current, this also keeps the file from being read. A reference that current gave
// out earlier shows the new values, as they are assigned to the same object.
void ServiceSettings::Override(const ServiceSettings& settings) {
    loaded = settings;
}
