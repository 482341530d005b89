#pragma once

#include <algorithm>
#include <vector>

/// The enabled components of one kind, in the order of their enabling. They may come and go during a visit.
template <class T>
class LiveList {
public:
    void Add(T* item) { items.push_back(item); }
    void Remove(T* item) { std::ranges::replace(items, item, static_cast<T*>(nullptr)); }

    void ForEach(auto&& visit) {
        std::erase(items, nullptr);
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i]) visit(*items[i]);
        }
    }

private:
    std::vector<T*> items;
};
