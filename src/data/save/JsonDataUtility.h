#pragma once

#include <concepts>
#include <string>
#include <string_view>

#include "data/save/SaveDataContainer.h"

/// Saved containers as JSON text.
namespace JsonDataUtility {

std::string ToJson(const SaveDataContainer& container);
std::string ToPrettyJson(const SaveDataContainer& container);

/// Throws a `std::exception` that says what is wrong with the text, and may then have changed some members.
void FromJson(std::string_view json, SaveDataContainer& container);

template <std::derived_from<SaveDataContainer> T>
T FromJson(std::string_view json) {
    T container;
    FromJson(json, container);
    return container;
}

}  // namespace JsonDataUtility
