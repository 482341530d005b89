#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

/// A JSON value whose objects keep their order. Only source files include <nlohmann/json.hpp>, which is slow to
/// compile.
using Json = nlohmann::ordered_json;

/// Parses text from outside the program, refusing what is nested or numerous enough to exhaust memory or time.
/// Throws a `std::exception` that says what is wrong.
Json ParseJson(std::string_view text);

/// Plain ASCII, compact unless `indent` is given. Never throws: bytes that are not UTF-8 become U+FFFD.
std::string PrintJson(const Json& value, int indent = -1);
