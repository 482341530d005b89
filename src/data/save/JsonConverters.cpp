/*
 * Turns single values into JSON and back, with each Read undoing the matching Write. Vectors,
 * rotations and colours go through the float versions component by component, and floats through
 * the double ones. Expect throws on a mismatch, which stops the read, and the caller must not rely
 * on what the target then holds.
 */
#include "data/save/JsonConverters.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

namespace JsonConverters {

static Json WriteNumbers(std::initializer_list<float> numbers) {
    Json json = Json::array();
    for (const float number : numbers) json.push_back(Write(number));
    return json;
}

static void ReadNumbers(const Json& json, std::initializer_list<float*> numbers) {
    // Checked before a component is stored, so an array of the wrong length changes nothing.
    Expect(json.is_array() && json.size() == numbers.size(), json, "one number for each component");
    for (size_t i = 0; float* number : numbers) Read(json[i++], *number);
}

template <class Integer>
static void ReadInteger(const Json& json, Integer& value) {
    // The library counts unsigned numbers as integers too, so they are tested first:
    // 18446744073709551615 taken as int64_t would become -1 and pass. 3.0 is held as a
    // floating-point number and refused.
    const bool fits = json.is_number_unsigned()
                          ? std::in_range<Integer>(json.get<uint64_t>())
                          : json.is_number_integer() && std::in_range<Integer>(json.get<int64_t>());
    Expect(fits, json, "a whole number in range");
    value = json.get<Integer>();
}

Json Write(bool value) {
    return value;
}
Json Write(int value) {
    return value;
}
Json Write(int64_t value) {
    return value;
}

Json Write(double value) {
    // The library prints numbers that are not finite as null, which Read would refuse.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

/// By way of its shortest text, so that 0.7 is not written as 0.699999988079071.
Json Write(float value) {
    // NaN and infinity survive the detour, as fmt prints nan and inf and strtod understands both.
    return Write(std::strtod(fmt::to_string(value).c_str(), nullptr));
}

Json Write(const std::string& value) {
    return value.empty() ? Json() : Json(value);
}
Json Write(const DateTime& value) {
    return value.ToString();
}
Json Write(const Vec2& value) {
    return WriteNumbers({value.x, value.y});
}
Json Write(const Vec3& value) {
    return WriteNumbers({value.x, value.y, value.z});
}
Json Write(const Vec4& value) {
    return WriteNumbers({value.x, value.y, value.z, value.w});
}
Json Write(const Quat& value) {
    return WriteNumbers({value.x, value.y, value.z, value.w});
}
Json Write(const Color& value) {
    return WriteNumbers({value.r, value.g, value.b, value.a});
}

void Read(const Json& json, bool& value) {
    Expect(json.is_boolean(), json, "true or false");
    value = json.get<bool>();
}

void Read(const Json& json, int& value) {
    ReadInteger(json, value);
}
void Read(const Json& json, int64_t& value) {
    ReadInteger(json, value);
}

void Read(const Json& json, double& value) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    // JSON texts are compared here, because NaN does not equal itself. The candidate is stored
    // first, so an ordinary number passes through all three before its own value replaces them.
    for (const double special : {std::nan(""), kInfinity, -kInfinity}) {
        value = special;
        if (json == Write(special)) return;
    }
    Expect(json.is_number(), json, "a number");
    value = json.get<double>();
}

void Read(const Json& json, float& value) {
    double wide = 0;
    Read(json, wide);
    // Narrowing the double read from the shortest text gives back the float that was written.
    value = static_cast<float>(wide);
}

void Read(const Json& json, std::string& value) {
    Expect(json.is_string() || json.is_null(), json, "a text");
    value = json.is_null() ? "" : json.get<std::string>();
}

void Read(const Json& json, DateTime& value) {
    // Anything but a text skips the parser and fails the same check as a text that is no date.
    const auto time = json.is_string() ? DateTime::Parse(json.get<std::string>()) : std::nullopt;
    Expect(time.has_value(), json, "a date");
    value = *time;
}

void Read(const Json& json, Vec2& value) {
    ReadNumbers(json, {&value.x, &value.y});
}
void Read(const Json& json, Vec3& value) {
    ReadNumbers(json, {&value.x, &value.y, &value.z});
}
void Read(const Json& json, Vec4& value) {
    ReadNumbers(json, {&value.x, &value.y, &value.z, &value.w});
}
void Read(const Json& json, Quat& value) {
    ReadNumbers(json, {&value.x, &value.y, &value.z, &value.w});
}
void Read(const Json& json, Color& value) {
    ReadNumbers(json, {&value.r, &value.g, &value.b, &value.a});
}

void Expect(bool holds, const Json& json, const char* expected) {
    // The JSON is printed only on failure and cut to 40 characters, so a large value cannot flood
    // the message.
    if (!holds) throw std::runtime_error(fmt::format("expected {}, found {:.40}", expected, PrintJson(json)));
}

}  // namespace JsonConverters
