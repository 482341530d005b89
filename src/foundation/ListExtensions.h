#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Random.h"

// A seed must repeat a run, so the number and the order of the draws made here are part of the behaviour.

/// Where there is no element to give, these give a default-constructed one: null for pointers and references.
namespace Tavrin::ListExtensions {

template <class List>
using Element = std::remove_cvref_t<decltype(*std::begin(std::declval<List&>()))>;

inline constexpr int kDefaultMaxTries = 10;

template <class List>
int GetLastIndex(const List& list) {
    return static_cast<int>(std::size(list)) - 1;
}

template <class List>
Element<List> GetFirstOrDefault(const List& list) {
    return std::empty(list) ? Element<List>{} : *std::begin(list);
}

template <class List>
Element<List> GetLast(const List& list) {
    return std::empty(list) ? Element<List>{} : *std::prev(std::end(list));
}

template <class List>
Element<List> RemoveFirst(List& list) {
    if (list.empty()) return {};
    Element<List> first = std::move(list.front());
    list.erase(list.begin());
    return first;
}

template <class List>
Element<List> RemoveLast(List& list) {
    if (list.empty()) return {};
    Element<List> last = std::move(list.back());
    list.pop_back();
    return last;
}

/// The last element takes the removed one's place.
template <class List>
void FastRemoveAt(List& list, size_t index) {
    if (index + 1 < list.size()) list[index] = std::move(list.back());
    list.pop_back();
}

template <class List, class T>
bool Contains(const List& list, const T& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

template <class List>
std::string ToCSVString(const List& list, bool addSpace = true, bool removeLastComma = true) {
    const std::string_view separator = addSpace ? ", " : ",";
    std::string text;
    for (const auto& element : list) AppendFormat(text, "{0}{1}", {element, separator});
    if (removeLastComma && text.size() > separator.size()) text.resize(text.size() - separator.size());
    return text;
}

/// Draws once, and up to `maxTries` times more while the element is unwanted; then warns and settles for the last.
template <class List>
Element<List> DrawAvoiding(const List& list, auto isUnwanted, int maxTries = kDefaultMaxTries) {
    for (int draws = 1;; ++draws) {
        const auto& drawn = std::begin(list)[Random::Range(0, static_cast<int>(std::size(list)))];
        if (!isUnwanted(drawn)) return drawn;
        if (draws > maxTries) {
            Log::Warning("GetRandom: max tries reached");
            return drawn;
        }
    }
}

/// A list of one element gives it without a draw, here and below, even when it is excluded.
template <class List>
Element<List> GetRandom(const List& list) {
    if (std::size(list) < 2) return GetFirstOrDefault(list);
    return DrawAvoiding(list, [](const auto&) { return false; });
}

template <class List>
Element<List> GetRandom(const List& list, const Element<List>& exclude) {
    if (std::size(list) < 2) return GetFirstOrDefault(list);
    return DrawAvoiding(list, [&](const auto& drawn) { return drawn == exclude; });
}

template <class List, class Excluded>
requires(!std::is_convertible_v<Excluded, Element<List>>) Element<List> GetRandom(const List& list,
                                                                                  const Excluded& exclude,
                                                                                  int maxTries = kDefaultMaxTries) {
    if (std::size(list) < 2) return GetFirstOrDefault(list);
    return DrawAvoiding(
        list, [&](const auto& drawn) { return Contains(exclude, drawn); }, maxTries);
}

/// The weight of an item, or of what it points to: its field or getter `chance`.
int ChanceOf(const auto& item) {
    if constexpr (
        requires { item->chance(); } || requires { item->chance; }) {
        return ChanceOf(*item);
    } else if constexpr (requires { item.chance(); }) {
        return item.chance();
    } else {
        return item.chance;
    }
}

/// The index of an item picked by its `chance`, drawn from `source`; -1 when none has any.
template <class List>
int GetRandomWeightedIndex(const List& list, RandomSource& source) {
    const int last = GetLastIndex(list);
    if (last < 1) return last;

    int64_t sum = 0;
    for (const auto& item : list) sum += ChanceOf(item);
    if (!std::in_range<int>(sum)) {
        Log::Error("GetRandomWeighted: the sum of the chances overflows");
        return -1;
    }

    int64_t draw = source.Range(0, static_cast<int>(sum));
    for (int i = last; i >= 0; --i) {
        const int chance = ChanceOf(std::begin(list)[i]);
        if (draw < chance) return i;
        draw -= chance;
    }
    return -1;
}

/// The index of an item picked by its `chance`, from the stream that can change a run; -1 when none has any.
template <class List>
int GetRandomWeightedIndex(const List& list) {
    return GetRandomWeightedIndex(list, Random::play);
}

template <class List>
Element<List> GetRandomWeighted(const List& list) {
    const int index = GetRandomWeightedIndex(list);
    return index < 0 ? Element<List>{} : std::begin(list)[index];
}

}  // namespace Tavrin::ListExtensions

namespace ArrayExtensions {

using Tavrin::ListExtensions::Contains;
using Tavrin::ListExtensions::GetLast;

/// Unlike the pick from a list, it draws even from a single element. The array must not be empty.
template <class Array>
auto GetRandom(const Array& array, const Tavrin::ListExtensions::Element<Array>& exclude) {
    return Tavrin::ListExtensions::DrawAvoiding(array, [&](const auto& drawn) { return drawn == exclude; });
}

template <class List>
void Shuffle(List& list) {
    for (int count = static_cast<int>(std::size(list)); count > 1; --count) {
        std::swap(list[Random::Range(0, count)], list[count - 1]);
    }
}

}  // namespace ArrayExtensions

namespace EnumExtensions {

template <FlagEnum E>
constexpr int GetSetBitCount(E flags) {
    return std::popcount(static_cast<uint32_t>(flags));
}

}  // namespace EnumExtensions
