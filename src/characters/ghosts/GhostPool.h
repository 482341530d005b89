#pragma once

#include <algorithm>
#include <functional>
#include <vector>

/// Ghosts of one kind, kept between runs so that none is made or destroyed while one is under way. `active` holds
/// those handed out, in the order in which they were taken.
template <class T>
class GhostPool {
public:
    using Create = std::function<T*()>;
    using Action = std::function<void(T*)>;

    static constexpr int kMaxKept = 10000;

    GhostPool(Create create, Action onTake, Action onGiveBack, Action onDestroy)
        : create(std::move(create)),
          onTake(std::move(onTake)),
          onGiveBack(std::move(onGiveBack)),
          onDestroy(std::move(onDestroy)) {
        active.reserve(1);
    }

    /// A kept one, or a new one when none is kept. Null only when none could be made.
    T* Get() {
        T* item = nullptr;
        if (!kept.empty()) {
            item = kept.back();
            kept.pop_back();
        } else {
            item = create();
        }
        if (!item) return nullptr;
        onTake(item);
        active.push_back(item);
        return item;
    }

    /// Ignores what is not handed out, so that nothing is ever kept twice.
    void Release(T* item) {
        const auto found = std::ranges::find(active, item);
        if (found == active.end()) return;
        active.erase(found);
        Keep(item);
    }

    void ReleaseAll() {
        std::vector<T*> giving = std::move(active);
        active.clear();
        for (T* item : giving) Keep(item);
    }

    /// Destroys what is kept, and forgets what is handed out without taking it back.
    void Clear() {
        for (T* item : kept) onDestroy(item);
        kept.clear();
        active.clear();
    }

    int keptCount() const { return static_cast<int>(kept.size()); }

    std::vector<T*> active;

private:
    void Keep(T* item) {
        onGiveBack(item);
        if (static_cast<int>(kept.size()) < kMaxKept) {
            kept.push_back(item);
        } else {
            onDestroy(item);
        }
    }

    Create create;
    Action onTake, onGiveBack, onDestroy;
    std::vector<T*> kept;
};
