#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/ListExtensions.h"

namespace Tavrin {

namespace ObjectPools {

/// How many instances all pools together have made.
inline int createdObjects = 0;

/// The size, or 1 with a warning when it is less.
int AtLeastOne(int size, std::string_view what);

}  // namespace ObjectPools

/// Keeps instances for reuse, so that a run creates nothing. `T` is what is handed out, usually a `Ref`; the pool
/// forgets an instance until it is returned, and each must be returned at most once.
template <class T>
class ObjectPool {
public:
    /// Starts with `reserveCount + startCapacity` instances and adds `reserveCount` whenever it runs dry. The name is
    /// for the warning that it then gives.
    ObjectPool(std::string name, std::function<T()> constructor, int reserveCount = 2, int startCapacity = 2)
        : name(std::move(name)),
          reserveCount(ObjectPools::AtLeastOne(reserveCount, "reserved count")),
          startCapacity(ObjectPools::AtLeastOne(startCapacity, "start capacity")) {
        if (constructor) ConfigureManually(std::move(constructor));
    }

    /// For a pool that was made without a constructor.
    void ConfigureManually(std::function<T()> newConstructor) {
        constructor = std::move(newConstructor);
        Fill(maxSize());
    }

    T Request() {
        if (storedInstances.empty()) {
            FillReserves();
            Log::Warning(
                "Filling ObjectPool reserves, pool: 'ObjectPool<{0}>', object type: '{0}'\n"
                "Consider allocating more start elements",
                name);
        }
        T instance = std::move(storedInstances.front());
        ListExtensions::FastRemoveAt(storedInstances, 0);
        return instance;
    }

    /// Stores it as it is; resetting it is the caller's business.
    void Return(T instance) { storedInstances.push_back(std::move(instance)); }

    void Fill(int amount) {
        for (int i = 0; i < amount; ++i) {
            storedInstances.push_back(constructor());
            ++ObjectPools::createdObjects;
        }
    }

    void FillReserves() { Fill(reserveCount - freeCount()); }

    /// Drops or adds free instances until there are as many as at the start.
    void Reset() {
        while (freeCount() > maxSize()) storedInstances.pop_back();
        Fill(maxSize() - freeCount());
    }

    int maxSize() const { return reserveCount + startCapacity; }
    int freeCount() const { return static_cast<int>(storedInstances.size()); }

private:
    std::string name;
    int reserveCount;
    int startCapacity;
    std::function<T()> constructor;
    std::vector<T> storedInstances;
};

}  // namespace Tavrin
