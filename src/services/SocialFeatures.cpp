/*
 * Encodes the given picture as a JPEG and passes it to the system's share sheet.
 */
#include "services/SocialFeatures.h"

#include "engine/base/Log.h"
#include "game/Game.h"
#include "platform/Platform.h"
#include "platform/SystemShell.h"

REGISTER(SocialFeatures);

void SocialFeatures::Initialize() {
    Game::Register(this);
}

void SocialFeatures::ShareViaShareSheet(const std::string& /*text*/, const std::string& /*url*/,
                                        const Bitmap* picture) {
    std::optional<std::string> jpeg;
    // With a null or empty picture the JPEG stays unset, and Share is still called without one.
    if (picture && !picture->isEmpty()) jpeg = picture->EncodeJpeg();
    Platform::system().Share(std::move(jpeg), [](const std::string&) { Log::Info(""); });
}
