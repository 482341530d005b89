#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/Text.h"

/// Values by text that keep the order in which their keys first came, as the save file lists them.
template <class Value>
class OrderedMap {
public:
    const Value* Find(std::string_view key) const {
        const auto found = positions.find(key);
        return found == positions.end() ? nullptr : &entries[found->second].second;
    }
    Value* Find(std::string_view key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

    /// Appends a default value when the key is new. References to other values stay valid.
    Value& operator[](std::string_view key) {
        if (Value* value = Find(key)) return *value;
        positions.emplace(key, entries.size());
        return entries.emplace_back(key, Value{}).second;
    }

    size_t size() const { return entries.size(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::deque<std::pair<std::string, Value>> entries;
    TextMap<size_t> positions;
};
