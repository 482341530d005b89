/*
 * Encodes channels of samples as Ogg Vorbis in memory, with libsndfile writing through callbacks
 * that append to a string.
 */
#include "bake/sound/Ogg.h"

#include <sndfile.h>

#include <algorithm>
#include <stdexcept>

namespace bake {
namespace {

// The encoder keeps what it is handed on the stack.
constexpr size_t kFramesPerWrite = 4096;

/// An Ogg stream is only ever appended to, so a string can stand in for the file.
SF_VIRTUAL_IO AppendToString() {
    // The library hands back the pointer given at opening, here the string, so the callbacks need
    // no captures and can be plain function pointers.
    const auto size = [](void* bytes) -> sf_count_t { return static_cast<std::string*>(bytes)->size(); };
    return {
        .get_filelen = size,
        .seek = [](sf_count_t, int, void* bytes) -> sf_count_t { return static_cast<std::string*>(bytes)->size(); },
        .read = [](void*, sf_count_t, void*) -> sf_count_t { return 0; },
        .write =
            [](const void* data, sf_count_t count, void* bytes) {
                static_cast<std::string*>(bytes)->append(static_cast<const char*>(data), count);
                return count;
            },
        .tell = size,
    };
}

}  // namespace

std::string EncodeOgg(std::span<const Samples> channels, const std::string& comment, double quality) {
    std::string bytes;
    SF_VIRTUAL_IO output = AppendToString();
    SF_INFO info{.samplerate = kSampleRate,
                 .channels = static_cast<int>(channels.size()),
                 .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
    // The library keeps using `bytes` through the callbacks until the file is closed, so the
    // string must stay in place.
    SNDFILE* file = sf_open_virtual(&output, SFM_WRITE, &info, &bytes);
    if (!file) throw std::runtime_error(std::string("cannot encode Ogg Vorbis: ") + sf_strerror(nullptr));
    // Quality and comment are set before the first samples, because they go into the stream's
    // headers.
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    sf_set_string(file, SF_STR_COMMENT, comment.c_str());

    // The first channel sets the length, so there must be one, and the others must be at least as
    // long.
    const size_t length = channels.front().size();
    Samples frames;
    for (size_t start = 0; start < length; start += kFramesPerWrite) {
        frames.clear();
        for (size_t i = start; i < std::min(start + kFramesPerWrite, length); ++i) {
            for (const Samples& channel : channels) frames.push_back(channel[i]);
        }
        // Counts single values rather than frames: a full block of two channels is 8192.
        sf_write_float(file, frames.data(), frames.size());
    }
    // Closing writes out what the encoder still holds, so `bytes` is complete only after this.
    sf_close(file);
    return bytes;
}

}  // namespace bake
