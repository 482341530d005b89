/*
 * Opens a recording through libsndfile, refuses what cannot be played whole, and reads it as
 * floats.
 */
#include "engine/audio/AudioFile.h"

#include <sndfile.h>

AudioFile::AudioFile(const std::filesystem::path& path) {
    SF_INFO info{};
    file.reset(sf_open(path.c_str(), SFM_READ, &info));
    // With no file to ask, a null handle gives the error of the last failed open.
    if (!file) throw ContentError(Format("{0}: {1}", path.string(), sf_strerror(nullptr)));
    // A stream that was cut short has no known length.
    if (info.frames <= 0 || info.frames == SF_COUNT_MAX || info.channels > 2) {
        throw ContentError(path.string() + ": expected a whole recording in mono or stereo");
    }
    channelCount = info.channels;
    framesPerSecond = info.samplerate;
    frameCount = info.frames;
    if (const char* text = sf_get_string(file.get(), SF_STR_COMMENT)) comment = Node::Parse(text, path.string());
}

void AudioFile::Seek(int64_t frame) {
    sf_seek(file.get(), frame, SEEK_SET);
}

int64_t AudioFile::Read(std::span<float> samples) {
    // Counted in frames, not samples: a span of 1024 floats holds 512 stereo frames.
    return sf_readf_float(file.get(), samples.data(), samples.size() / channelCount);
}

std::vector<float> AudioFile::ReadAll() {
    std::vector<float> samples(frameCount * channelCount);
    Seek(0);
    // A read that ends early shortens the result, so no silent tail is left behind.
    samples.resize(Read(samples) * channelCount);
    return samples;
}

void AudioFile::Closer::operator()(SNDFILE* file) const {
    sf_close(file);
}
