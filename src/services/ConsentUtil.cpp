/*
 * Turns stored consent strings into one of five advert configurations. The purposes first suggest
 * a level, then a missing basic purpose can reduce it to NONE, and last the vendors decide whether
 * the level stands or becomes UNCLEAR. Strings are read as rows of "0" and "1", where entry n sits
 * at index n - 1. CanAdMobFillAds() asks the consent status first and reads the strings only if
 * that does not settle the answer.
 */
#include "services/ConsentUtil.h"

#include <array>

#include "platform/Adverts.h"
#include "platform/Platform.h"

namespace {

// Vendor numbers count from 1 and may not exceed 1050, the length of the pattern they are written
// into. Number 1050 fills the last character, index 1049.
constexpr std::array kTemplateVendors = {
    1,   4,   9,   10,  11,  12,  13,  15,  16,  21,  22,  23,  24,  25,  27,  28,  32,  34,  36,  37,  39,  40,
    42,  45,  50,  52,  57,  59,  60,  68,  69,  70,  71,  73,  76,  77,  78,  81,  82,  84,  85,  87,  91,  93,
    94,  95,  97,  98,  109, 110, 119, 124, 128, 129, 130, 132, 136, 137, 139, 140, 147, 156, 161, 163, 168, 192,
    195, 202, 209, 212, 213, 226, 228, 241, 243, 246, 253, 264, 273, 275, 281, 284, 294, 302, 304, 312, 315, 317,
    328, 345, 373, 377, 381, 384, 385, 388, 394, 397, 402, 416, 423, 450, 452, 468, 506, 512, 559, 565, 587, 602,
    631, 657, 667, 686, 703, 734, 755, 758, 759, 767, 787, 793, 807, 827, 832, 929, 1050};
// Stops the build when an edit drops or adds an entry; a wrong number in place of a right one
// still passes.
static_assert(kTemplateVendors.size() == 127);

constexpr int kVendorOfThePartner = 755;

/// Purpose or vendor n, counted from 1.
bool Has(std::string_view text, int n) {
    return ConsentUtil::BitStringTrue(text, n - 1);
}

/// The template's "1"s must all be set; its "0"s may be anything. From the first vendor on, so that other vendors'
/// consent cannot stand in for a refused one.
bool MatchesTemplate(std::string_view vendors) {
    const std::string& pattern = ConsentUtil::VendorTemplate();
    // A shorter string cannot cover the last vendor of the template, and this test also keeps the
    // index below in range. Longer strings are fine: their tail is ignored.
    if (vendors.size() < pattern.size()) return false;
    for (size_t index = 0; index < pattern.size(); ++index) {
        if (pattern[index] == '1' && vendors[index] != '1') return false;
    }
    return true;
}

}  // namespace

const std::string& ConsentUtil::VendorTemplate() {
    // Built once, at the first call, and then shared, so the returned reference stays valid.
    static const std::string pattern = [] {
        std::string text(1050, '0');
        for (int vendor : kTemplateVendors) text[vendor - 1] = '1';
        return text;
    }();
    return pattern;
}

bool ConsentUtil::BitStringTrue(std::string_view text, int index) {
    // The bounds are tested before the character is read, so a short or empty string simply counts
    // as no consent.
    return index >= 0 && index < static_cast<int>(text.size()) && text[index] == '1';
}

std::optional<std::string> ConsentUtil::GetString(const std::string& key) {
    return Platform::consent().GetString(key);
}

ConsentUtil::AdConfiguration ConsentUtil::DetectAdConfiguration(std::optional<std::string> purposeConsents,
                                                                std::optional<std::string> purposeLegitimateInterests,
                                                                std::optional<std::string> vendorConsents) {
    const std::string purposes = purposeConsents.value_or("0000000000");
    const std::string interests = purposeLegitimateInterests.value_or("0000000000");
    const std::string vendors = vendorConsents.value_or("0");

    AdConfiguration result = AdConfiguration::LIMITED;
    if (Has(purposes, 1) && Has(purposes, 3) && Has(purposes, 4)) {
        result = AdConfiguration::ALL;
    } else if (Has(purposes, 1)) {
        result = AdConfiguration::NONPERSONALIZED;
    }
    // These purposes accept consent or legitimate interest, and lacking one outweighs the level
    // found above. Purposes "1011000000" with interests "0100001011" keep ALL; with absent
    // interests purpose 2 fails and the answer is NONE.
    for (int purpose : {2, 7, 9, 10}) {
        if (!Has(purposes, purpose) && !Has(interests, purpose)) return AdConfiguration::NONE;
    }
    // Consent for this one vendor is enough; the full template is compared only without it.
    if (Has(vendors, kVendorOfThePartner)) return result;
    return MatchesTemplate(vendors) ? result : AdConfiguration::UNCLEAR;
}

ConsentUtil::AdConfiguration ConsentUtil::DetectAdConfiguration() {
    return DetectAdConfiguration(GetString("IABTCF_PurposeConsents"), GetString("IABTCF_PurposeLegitimateInterests"),
                                 GetString("IABTCF_VendorConsents"));
}

bool ConsentUtil::CanAdMobFillAds() {
    using Status = ConsentService::Status;
    const Status status = Platform::consent().status();
    // An unknown status counts as permission here. For the other statuses LIMITED, UNCLEAR and
    // NONE all mean no.
    if (status == Status::Unknown || status == Status::NotRequired) return true;
    const AdConfiguration configuration = DetectAdConfiguration();
    return configuration == AdConfiguration::ALL || configuration == AdConfiguration::NONPERSONALIZED;
}
