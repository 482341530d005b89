#pragma once

#include <string>
#include <string_view>

/// Text encoding and compression. Each throws a `std::exception` on malformed input.
namespace Utility {

std::u16string ToUtf16(std::string_view utf8);
std::string ToUtf8(std::u16string_view text);

/// The text's UTF-8 bytes as a GZip stream.
std::string CompressString(std::u16string_view text);
/// Gives up on a stream that expands beyond `sizeLimit` bytes.
std::u16string DecompressString(std::string_view bytes, size_t sizeLimit);

}  // namespace Utility
