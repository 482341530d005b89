/*
 * Stores a container as a file and reads it back. Saving turns the container into JSON and, in
 * binary form, scrambles and compresses it; loading undoes those steps in reverse. Load tells its
 * troubles apart: a file that cannot be read stays where it is, one that cannot be understood is
 * set aside, and one from a newer game is copied and still used. Initialize belongs before the
 * first save, since it makes the folder.
 */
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

// The same limit of 2,097,152 bytes is given to the reading of a file and to its decompression, so
// that a small file cannot unpack into a huge one.
constexpr size_t kSaveSizeLimit = size_t(2) << 20;  ///< Some thirty times a finished game's JSON.

}  // namespace

void BaseSaveDataManager::Initialize() {
    std::error_code error;
    std::filesystem::create_directories(savesDirectory(), error);
    if (error) Log::Error("cannot create {0}: {1}", savesDirectory().string(), error.message());
    RemoveLeftoverTemporaries();
}

void BaseSaveDataManager::RemoveLeftoverTemporaries() const {
    for (const std::filesystem::path& file : {gameDataFilePath(), userSettingsFilePath()}) {
        for (const std::string& name : Files::RemoveLeftoverTemporaries(file)) {
            Log::Info("removed {0}, left by a game that ended while saving", name);
        }
    }
}

bool BaseSaveDataManager::HasFile(const std::filesystem::path& filePath) const {
    return Files::Exists(filePath);
}

void BaseSaveDataManager::Save(SaveDataContainer& container, const std::filesystem::path& filePath) {
    // Set before the container becomes JSON, so that the file carries the version that Load
    // compares.
    container.savedVersion = container.version();
    const bool isBinary = serializationMethod() == SerializationMethod::Binary;
    const Files::Result written =
        Files::Write(filePath, isBinary ? SerializeToBytes(container) : JsonDataUtility::ToPrettyJson(container));
    if (!written) Log::Error("{0}; the previous save is kept", written.error);
}

ISaveDataImplementation::LoadResult BaseSaveDataManager::Load(const std::filesystem::path& filePath,
                                                              SaveDataContainer& container) {
    try {
        const Files::Contents contents = Files::Read(filePath, kSaveSizeLimit);
        // This has to come before the throw below, whose handler would move the file away.
        if (contents.isUnreadable) {
            Log::Error("{0}; nothing is saved over it until a start of the game can read it", contents.error);
            return LoadResult::Unreadable;
        }
        if (!contents) throw std::runtime_error(contents.error);
        if (serializationMethod() == SerializationMethod::Binary) {
            DeserializeFromBytes(contents.bytes, container);
        } else {
            JsonDataUtility::FromJson(contents.bytes, container);
        }
        // GameData writes version 7: a file marked 8 is still used, but its bytes are first kept
        // exactly as read.
        if (container.savedVersion > container.version()) {
            // A newer game may have written what this one drops on its next save.
            Log::Warning(
                "{0} was written by a newer version of the game ({1}, this one writes {2}); {3}, and this game goes "
                "on with what it understands of it",
                filePath.string(), container.savedVersion, container.version(),
                KeptAs(KeepCopy(filePath.string() + ".newer", contents.bytes)));
        }
        return LoadResult::Loaded;
    } catch (const std::exception& error) {
        // An empty result means that the file was not moved, so the message gives its present
        // name.
        const std::filesystem::path aside = Files::SetAside(filePath);
        Log::Error("{0} is damaged ({1}); it is kept as {2}", filePath.string(), error.what(),
                   (aside.empty() ? filePath : aside).filename().string());
        return LoadResult::Damaged;
    }
}

std::filesystem::path BaseSaveDataManager::KeepCopy(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path kept = path;
    std::error_code unknown;  // A name that cannot be looked up is left to the write, which says why it fails.
    // With save.newer taken, save.newer2 and save.newer3 follow, as the number is added to the
    // first path and not to the last one tried. The link itself is looked at, so a dangling one
    // counts as taken. A copy with the same bytes ends the search, which keeps repeated loads from
    // piling up copies.
    for (int number = 2; std::filesystem::exists(std::filesystem::symlink_status(kept, unknown)); ++number) {
        // A file that cannot be read may hold what was kept before, so it is never written over.
        if (const Files::Contents there = Files::Read(kept, kSaveSizeLimit); there && there.bytes == bytes) return kept;
        // By now the name ending in 9999 has been tried and is taken as well.
        if (number == 10000) {
            Log::Error("cannot keep {0}: the names up to {1} are taken", path.string(), kept.filename().string());
            return {};
        }
        kept = path.string() + std::to_string(number);
    }
    if (const Files::Result written = Files::Write(kept, bytes); !written) {
        Log::Error("{0}", written.error);
        return {};
    }
    return kept;
}

std::string BaseSaveDataManager::KeptAs(const std::filesystem::path& kept) {
    return kept.empty() ? "it could not be kept" : "it is kept as " + kept.filename().string();
}

std::string BaseSaveDataManager::SerializeToBytes(const SaveDataContainer& container) {
    // Scrambling swaps each character for a fixed other one, so repeated text stays repeated and
    // still compresses.
    return Utility::CompressString(Encrypt(Utility::ToUtf16(JsonDataUtility::ToJson(container))));
}

void BaseSaveDataManager::DeserializeFromBytes(std::string_view bytes, SaveDataContainer& container) {
    // Unpacking finishes before the container is touched, so bytes that fail there leave it as it
    // was.
    JsonDataUtility::FromJson(Utility::ToUtf8(Decrypt(Utility::DecompressString(bytes, kSaveSizeLimit))), container);
}

std::u16string BaseSaveDataManager::Encrypt(std::u16string text) {
    // 'A' is 0x41: less 0x17 it is 0x2A, and the mask makes that 0x70. A unit below 0x17 wraps
    // round in 16 bits, and the cast in Decrypt wraps it back.
    for (char16_t& unit : text) unit = static_cast<char16_t>((unit - kScrambleOffset) ^ kScrambleMask);
    return text;
}

std::u16string BaseSaveDataManager::Decrypt(std::u16string text) {
    // The mask has to come off before the offset goes back on.
    for (char16_t& unit : text) unit = static_cast<char16_t>((unit ^ kScrambleMask) + kScrambleOffset);
    return text;
}
