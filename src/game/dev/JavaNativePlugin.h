#pragma once

#include <cstdint>

#include "foundation/AlwaysAvailableSingleton.h"

/// The machine's memory, for the developers to watch: it logs the figures once when it starts, and answers in bytes
/// whenever asked, or 0 when the system will not say.
class JavaNativePlugin : public Tavrin::AlwaysAvailableSingleton<JavaNativePlugin> {
public:
    int64_t GetAvailableMemory() const;
    int64_t GetTotalMemory() const;

    bool isInitialized() const { return _isInitialized; }

private:
    void Start() override;

    bool _isInitialized = false;
};
