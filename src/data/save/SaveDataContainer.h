#pragma once

#include "engine/base/Json.h"

/// The contents of one save file.
class SaveDataContainer {
public:
    virtual ~SaveDataContainer() = default;

    virtual int version() const = 0;
    virtual Json WriteJson() const = 0;
    /// Replaces the members that the JSON has. Throws a `std::exception` on a value of the wrong kind.
    virtual void ReadJson(const Json& json) = 0;

    int savedVersion = 0;  ///< `version` at the last save. Nothing depends on it.

protected:
    SaveDataContainer() = default;
    SaveDataContainer(const SaveDataContainer&) = default;
    SaveDataContainer& operator=(const SaveDataContainer&) = default;
};
