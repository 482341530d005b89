#pragma once

#include <string>
#include <string_view>

#include "data/save/ISaveDataImplementation.h"

/// Keeps containers in files: as readable JSON, or as JSON that is scrambled, encoded as UTF-8 and compressed with
/// GZip.
class BaseSaveDataManager : public ISaveDataImplementation {
public:
    enum class SerializationMethod { JsonString, Binary, NumSerializationMethods };

    virtual SerializationMethod serializationMethod() const { return SerializationMethod::Binary; }
    virtual std::filesystem::path savesDirectory() const { return {}; }
    std::filesystem::path gameDataFilePath() const override { return {}; }
    std::filesystem::path userSettingsFilePath() const override { return {}; }

    /// Makes the saves folder, and clears the temporaries of saves that a game killed halfway left behind.
    void Initialize() override;
    bool HasFile(const std::filesystem::path& filePath) const override;
    void Save(SaveDataContainer& container, const std::filesystem::path& filePath) override;
    LoadResult Load(const std::filesystem::path& filePath, SaveDataContainer& container) override;

    /// Writes the bytes to the path, or to the path numbered when a file with other bytes, or one that cannot be read,
    /// has it, and returns where; empty, logged, when they could not be written.
    static std::filesystem::path KeepCopy(const std::filesystem::path& path, std::string_view bytes);
    /// "it is kept as <name>", or that it could not be.
    static std::string KeptAs(const std::filesystem::path& kept);

    static std::string SerializeToBytes(const SaveDataContainer& container);
    /// Throws a `std::exception` that says what is wrong with the bytes.
    static void DeserializeFromBytes(std::string_view bytes, SaveDataContainer& container);

    /// The scramble only discourages casual editing; it keeps nothing secret.
    static std::u16string Encrypt(std::u16string text);
    static std::u16string Decrypt(std::u16string text);

private:
    void RemoveLeftoverTemporaries() const;
};
