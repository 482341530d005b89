#include "data/save/BaseSaveDataManager.h"

#include "data/save/JsonDataUtility.h"
#include "data/save/Utility.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"

namespace {

// Changing either makes every existing save unreadable. The JSON is plain ASCII, which these keep clear of the
// surrogate range that UTF-8 could not carry.
constexpr char16_t kScrambleOffset = 0x17;
constexpr char16_t kScrambleMask = 0x5A;

constexpr size_t kSaveSizeLimit = size_t(2) << 20;  ///< Some thirty times a finished game's JSON.

}  // namespace

void BaseSaveDataManager::Initialize() {
    std::error_code error;
    std::filesystem::create_directories(savesDirectory(), error);
    if (error) Log::Error("cannot create {0}: {1}", savesDirectory().string(), error.message());
}

bool BaseSaveDataManager::HasFile(const std::filesystem::path& filePath) const {
    return Files::Exists(filePath);
}

void BaseSaveDataManager::Save(SaveDataContainer& container, const std::filesystem::path& filePath) {
    container.savedVersion = container.version();
    const bool isBinary = serializationMethod() == SerializationMethod::Binary;
    const Files::Result written =
        Files::Write(filePath, isBinary ? SerializeToBytes(container) : JsonDataUtility::ToPrettyJson(container));
    if (!written) Log::Error("{0}; the previous save is kept", written.error);
}

bool BaseSaveDataManager::Load(const std::filesystem::path& filePath, SaveDataContainer& container) {
    try {
        const Files::Contents contents = Files::Read(filePath, kSaveSizeLimit);
        if (!contents) throw std::runtime_error(contents.error);
        if (serializationMethod() == SerializationMethod::Binary) {
            DeserializeFromBytes(contents.bytes, container);
        } else {
            JsonDataUtility::FromJson(contents.bytes, container);
        }
        return true;
    } catch (const std::exception& error) {
        const std::filesystem::path aside = Files::SetAside(filePath);
        Log::Error("{0} is damaged ({1}); it is kept as {2}", filePath.string(), error.what(),
                   (aside.empty() ? filePath : aside).filename().string());
        return false;
    }
}

std::string BaseSaveDataManager::SerializeToBytes(const SaveDataContainer& container) {
    return Utility::CompressString(Encrypt(Utility::ToUtf16(JsonDataUtility::ToJson(container))));
}

void BaseSaveDataManager::DeserializeFromBytes(std::string_view bytes, SaveDataContainer& container) {
    JsonDataUtility::FromJson(Utility::ToUtf8(Decrypt(Utility::DecompressString(bytes, kSaveSizeLimit))), container);
}

std::u16string BaseSaveDataManager::Encrypt(std::u16string text) {
    for (char16_t& unit : text) unit = static_cast<char16_t>((unit - kScrambleOffset) ^ kScrambleMask);
    return text;
}

std::u16string BaseSaveDataManager::Decrypt(std::u16string text) {
    for (char16_t& unit : text) unit = static_cast<char16_t>((unit ^ kScrambleMask) + kScrambleOffset);
    return text;
}
