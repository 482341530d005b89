/*
 * Opens the addresses from the service settings through the system shell. Each link goes through
 * Open, which turns an empty address into a log line.
 */
#include "services/SystemLinks.h"

#include <cctype>

#include "engine/base/Log.h"
#include "platform/Platform.h"
#include "platform/SystemShell.h"
#include "platform/desktop/ServiceSettings.h"

namespace {

void Open(std::string_view what, const std::string& address) {
    if (address.empty()) return Log::Info("{0}: no address is set in services.yaml, so nothing opens", what);
    Platform::system().OpenAddress(address);
}

}  // namespace

std::string SystemLinks::Escaped(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // Works on bytes, so a UTF-8 letter such as é becomes %C3%A9 and a space %20. The bytes must
    // be unsigned, or the shift below could give a negative index.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            escaped += static_cast<char>(c);
        } else {
            escaped += {'%', kHex[c >> 4], kHex[c & 15]};
        }
    }
    return escaped;
}

void SystemLinks::OpenStorePage() {
    Open("store page", ServiceSettings::current().storePage);
}

void SystemLinks::OpenPrivacyPolicy() {
    Open("privacy policy", ServiceSettings::current().privacyPolicy);
}

std::string SystemLinks::FeedbackMailAddress(std::string_view address, std::string_view subject) {
    return "mailto:" + std::string(address) + "?subject=" + Escaped(subject) + "&body=";
}

void SystemLinks::OpenFeedbackMail(std::string_view subject) {
    const std::string& address = ServiceSettings::current().feedbackMail;
    // An empty address is passed on as it is: with "mailto:" in front it would no longer be empty,
    // and Open would not stop it.
    Open("feedback mail", address.empty() ? address : FeedbackMailAddress(address, subject));
}
