#pragma once

#include <string>
#include <string_view>

/// The game's links outside itself: the store page, the privacy policy and the feedback mail. Until the settings give
/// an address, each only says in the log what it would have opened.
namespace SystemLinks {

void OpenStorePage();
void OpenPrivacyPolicy();
/// A mail to the feedback address with this subject and an empty body.
void OpenFeedbackMail(std::string_view subject);
/// Every byte but letters, digits and "-_.~" as %XX, for a part of an address.
std::string Escaped(std::string_view text);
/// "mailto:<address>?subject=<subject>&body=", with the subject escaped for an address.
std::string FeedbackMailAddress(std::string_view address, std::string_view subject);

}  // namespace SystemLinks
