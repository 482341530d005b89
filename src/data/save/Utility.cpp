/*
 * Converts text between UTF-8 and UTF-16 and packs it as GZip. Compressing encodes to UTF-8 and
 * then deflates; decompressing inflates and then decodes, so unpacked bytes that are not UTF-8
 * also throw. Each zlib stream has a guard that ends it on every way out.
 */
#include "data/save/Utility.h"

#include <zlib.h>

#include <array>
#include <locale>
#include <memory>
#include <stdexcept>

namespace Utility {

// Adding 16 makes zlib use a GZip header and trailer in place of its own: 15 + 16 = 31.
constexpr int kGZipWindowBits = MAX_WBITS + 16;
constexpr int kDefaultMemoryLevel = 8;
// One unit up to U+FFFF takes at most 3 bytes; a surrogate pair takes 4 for its 2 units, within
// the 6 reserved.
constexpr size_t kMostBytesPerUnit = 3;

using Utf16Codec = std::codecvt<char16_t, char8_t, std::mbstate_t>;

static const Utf16Codec& Codec() {
    return std::use_facet<Utf16Codec>(std::locale::classic());
}

// Points into the bytes without copying, so they must outlive the stream.
static z_stream StreamOver(std::string_view bytes) {
    return {.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data())),
            .avail_in = static_cast<uInt>(bytes.size())};
}

std::u16string ToUtf16(std::string_view utf8) {
    const std::u8string bytes(utf8.begin(), utf8.end());
    // No UTF-8 sequence gives more units than it has bytes (4 bytes give 2), so this is room
    // enough.
    std::u16string text(bytes.size(), 0);
    std::mbstate_t state{};
    const char8_t* read = nullptr;
    char16_t* written = nullptr;
    Codec().in(state, bytes.data(), bytes.data() + bytes.size(), read, text.data(), text.data() + text.size(), written);
    if (read != bytes.data() + bytes.size()) throw std::runtime_error("the text is not UTF-8");
    text.resize(written - text.data());
    return text;
}

std::string ToUtf8(std::u16string_view text) {
    std::u8string bytes(text.size() * kMostBytesPerUnit, 0);
    std::mbstate_t state{};
    const char16_t* read = nullptr;
    char8_t* written = nullptr;
    Codec().out(state, text.begin(), text.end(), read, bytes.data(), bytes.data() + bytes.size(), written);
    if (read != text.end()) throw std::runtime_error("the text is not UTF-16");
    return {bytes.data(), written};
}

std::string CompressString(std::u16string_view text) {
    const std::string plain = ToUtf8(text);
    z_stream stream = StreamOver(plain);
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGZipWindowBits, kDefaultMemoryLevel, Z_DEFAULT_STRATEGY);
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> closer(&stream, deflateEnd);

    // Room for the worst case, so a single `deflate` call can finish.
    std::string packed(deflateBound(&stream, plain.size()), 0);
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("compression failed");
    packed.resize(stream.total_out);
    return packed;
}

std::u16string DecompressString(std::string_view bytes, size_t sizeLimit) {
    z_stream stream = StreamOver(bytes);
    inflateInit2(&stream, kGZipWindowBits);
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> closer(&stream, inflateEnd);

    std::string plain;
    std::array<Bytef, 1 << 14> chunk;
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = chunk.data();
        stream.avail_out = chunk.size();
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) {
            // When the input ends early, `inflate` can make no progress and returns Z_BUF_ERROR
            // without a message.
            throw std::runtime_error(stream.msg ? stream.msg : "the GZip stream is cut short");
        }
        plain.append(chunk.data(), stream.next_out);
        // Checked after each chunk, so `plain` never passes the limit by more than 16384 bytes.
        if (plain.size() > sizeLimit) throw std::runtime_error("the GZip stream expands too far");
    }
    return ToUtf16(plain);
}

}  // namespace Utility
