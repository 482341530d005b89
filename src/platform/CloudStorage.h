#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Enum.h"

/// A few values by key that follow the player from one device to another.
class CloudStorage {
public:
    NESTED_ENUM(ChangeReason, ServerChange, InitialSyncChange, QuotaViolationChange, AccountChange);

    /// This device's storage.
    static std::unique_ptr<CloudStorage> Open();
    virtual ~CloudStorage() = default;

    virtual bool isAvailable() const = 0;
    /// Answered in a later frame: first by `onSavedDataChange`, if anything is stored, then by `onSynchronizeComplete`.
    virtual void Synchronize() = 0;

    virtual void SetLong(std::string_view key, int64_t value) = 0;
    virtual void SetString(std::string_view key, std::string value) = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;

    /// Once a frame. The notices below come from inside this call and at no other time.
    virtual void Update() = 0;

    std::function<void(bool success)> onSynchronizeComplete;
    std::function<void(ChangeReason reason, const std::vector<std::string>& changedKeys)> onSavedDataChange;
    /// The id is empty when nobody is signed in.
    std::function<void(std::string_view userId)> onUserChange;
};
