#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Math.h"

/// The JSON form of each kind of single value that a saved container may hold.
/// `Read` throws a `std::exception` when the JSON holds something else.
namespace JsonConverters {

Json Write(bool value);
Json Write(int value);
Json Write(int64_t value);
/// Numbers that JSON lacks are the texts "NaN", "Infinity" and "-Infinity".
Json Write(double value);
Json Write(float value);
/// An empty text stands for none and is written as null.
Json Write(const std::string& value);
Json Write(const DateTime& value);
/// Vectors, rotations and colours are arrays: x, y, z, w or r, g, b, a.
Json Write(const Vec2& value);
Json Write(const Vec3& value);
Json Write(const Vec4& value);
Json Write(const Quat& value);
Json Write(const Color& value);

void Read(const Json& json, bool& value);
void Read(const Json& json, int& value);
void Read(const Json& json, int64_t& value);
void Read(const Json& json, double& value);
void Read(const Json& json, float& value);
void Read(const Json& json, std::string& value);
void Read(const Json& json, DateTime& value);
void Read(const Json& json, Vec2& value);
void Read(const Json& json, Vec3& value);
void Read(const Json& json, Vec4& value);
void Read(const Json& json, Quat& value);
void Read(const Json& json, Color& value);

void Expect(bool holds, const Json& json, const char* expected);

}  // namespace JsonConverters
