/*
 * Runs a table of purpose, interest and vendor strings through the classifier and compares the
 * resulting advert configuration, then probes the bit reader outside its string.
 */
#include <gtest/gtest.h>

#include "services/ConsentUtil.h"

using ConsentUtil::AdConfiguration;

TEST(ConsentUtilTest, ClassifiesTheConsentStrings) {
    // Vendors count from 1 and the string from 0, so vendor 755 stands at index 754.
    std::string vendor755(1050, '0');
    vendor755[754] = '1';
    const std::string& pattern = ConsentUtil::VendorTemplate();
    // Other vendors' consent, one place along, must not stand in for the template's.
    const std::string shifted = "1" + pattern;
    struct Case {
        const char* purposes;
        const char* interests;
        // No vendor string at all: with every purpose granted the answer is UNCLEAR, with empty
        // purposes it is NONE.
        std::optional<std::string> vendors;
        AdConfiguration expected;
    };
    const Case cases[] = {
        {"1111111111", "0000000000", vendor755, AdConfiguration::ALL},
        {"1101111111", "0000000000", vendor755, AdConfiguration::NONPERSONALIZED},
        {"0111111111", "0000000000", vendor755, AdConfiguration::LIMITED},
        {"1111110111", "0000000000", vendor755, AdConfiguration::NONE},
        {"1011110011", "0100001000", vendor755, AdConfiguration::ALL},
        {"1111111111", "0000000000", std::nullopt, AdConfiguration::UNCLEAR},
        {"1111111111", "0000000000", pattern, AdConfiguration::ALL},
        {"1111111111", "0000000000", shifted, AdConfiguration::UNCLEAR},
        {"", "", std::nullopt, AdConfiguration::NONE},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.purposes) + " / " + each.interests);
        EXPECT_EQ(ConsentUtil::DetectAdConfiguration(each.purposes, each.interests, each.vendors), each.expected);
    }
    // "1" has only index 0, so 1 and -1 both lie outside and must read as false.
    EXPECT_FALSE(ConsentUtil::BitStringTrue("1", 1));
    EXPECT_FALSE(ConsentUtil::BitStringTrue("1", -1));
}
