#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Enum.h"

/// Reads the consent strings that the consent form stores, and says what kind of adverts they allow.
namespace ConsentUtil {

ENUM(AdConfiguration, ALL, NONPERSONALIZED, LIMITED, UNCLEAR, NONE);

/// The 1050 characters whose "1"s are the vendors that the advertising partners need.
const std::string& VendorTemplate();

/// The classification of these strings; absent ones take their defaults.
AdConfiguration DetectAdConfiguration(std::optional<std::string> purposeConsents,
                                      std::optional<std::string> purposeLegitimateInterests,
                                      std::optional<std::string> vendorConsents);
/// The same for what the consent service has stored.
AdConfiguration DetectAdConfiguration();
bool CanAdMobFillAds();
/// The text exists, the index lies inside it and the character there is "1".
bool BitStringTrue(std::string_view text, int index);
std::optional<std::string> GetString(const std::string& key);

}  // namespace ConsentUtil
