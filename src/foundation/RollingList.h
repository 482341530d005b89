#pragma once

#include <algorithm>
#include <vector>

/// Remembers the latest `limit` items: once it is full, each new one replaces the oldest. A limit of 0 keeps them all.
/// It reads in the order of its slots, not of age.
template <class T>
class RollingList {
public:
    explicit RollingList(int limit) : limit(limit) { items.reserve(std::max(limit, 0)); }

    void Add(T item) {
        if (index < static_cast<int>(items.size())) {
            items[index] = std::move(item);
        } else {
            items.push_back(std::move(item));
        }
        index = limit == 0 ? index + 1 : (index + 1) % limit;
    }

    void Clear() {
        items.clear();
        index = 0;
    }

    bool Contains(const T& item) const { return std::find(begin(), end(), item) != end(); }
    const T& operator[](size_t slot) const { return items[slot]; }
    size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }

    int limit;

private:
    std::vector<T> items;
    int index = 0;
};
